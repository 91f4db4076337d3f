// oswrch and the counted output path.
#include "core/output.h"

#include "core/static_area.h"
#include "services/files/channels_redirect.h"
#include "vdu/vdu.h"

namespace zorb {

void oswrch(uint8_t b) {
    // A redirected byte skips the VDU driver but is still spooled.
    if (!redirect_output(b)) vdu_write(b);
    spool_output(b);
}

void print_char(uint8_t b) {
    oswrch(b);
    StaticArea &s = sa();
    // CR resets COUNT; bytes 0-13 never count. With WIDTH 40, the 40th counted byte triggers a
    // newline, whose CR resets COUNT to 0.
    if (b == 13) s.count = 0;
    if (b <= 13) return;
    s.count++;
    if (s.width != 0 && uint8_t(s.count) == s.width) print_newline();
}

void print_newline() {
    print_char(13);
    print_char(10);
}

void print_text(std::string_view s) {
    for (char c : s) print_char(static_cast<uint8_t>(c));
}

} // namespace zorb
