// Warning message boxes, and standard error where the display can show none (no fonts, no
// display): the message is never lost.
#include <cstdio>

#include "host/code_page.h"
#include "host/window_state.h"

namespace zorb {

void show_message_box(SDL_Window *parent, const char *caption, const char *text) {
    char utf8[3 * 256 + 1];
    size_t n = 0;
    for (const char *p = text; *p && n + 3 < sizeof utf8; ++p)
        n += code_page_to_utf8(uint8_t(*p), utf8 + n);
    utf8[n] = 0;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, utf8, parent) != 0)
        std::fprintf(stderr, "%s\n", text);
}

} // namespace zorb
