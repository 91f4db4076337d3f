// The channel side of output redirection, spooling, *EXEC and *INPUT.
#include "services/files/channels_redirect.h"

#include "core/static_area.h"
#include "services/files/channels.h"

namespace zorb {

bool redirect_output(uint8_t b) {
    int c = sa().io_redirect >> 4;
    if (c == 0) return false;
    bput(c, b);
    return true;
}

// While the copy is written the spool channel reads as 0, so an error raised by the write does not
// spool its own report; after such an error spooling stays off.
void spool_output(uint8_t b) {
    StaticArea &s = sa();
    uint32_t c = s.spool_channel;
    if (c == 0) return;
    s.spool_channel = 0;
    bput(int(c), b);
    s.spool_channel = c;
}

void close_exec_channel() {
    StaticArea &s = sa();
    int c = int(s.exec_channel);
    if (c == 0) return;
    s.exec_channel = 0;
    close_channel(c);
}

int redirected_input_key() {
    StaticArea &s = sa();
    if (s.exec_channel != 0) {
        int b = bget(int(s.exec_channel));
        if (eof(int(s.exec_channel))) close_exec_channel();
        return b;
    }
    int in = s.io_redirect & 15;
    return in ? bget(in) : kNotRedirected;
}

int polled_input_key() {
    int in = sa().io_redirect & 15;
    if (in == 0) return kNotRedirected;
    return ext(in) != 0 ? bget(in) : kNoRedirectedKey;
}

} // namespace zorb
