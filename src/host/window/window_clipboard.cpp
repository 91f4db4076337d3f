// Ctrl+Tab: the screen's text to the clipboard, built from the CharMap without allocating.
#include "host/window/window_clipboard.h"

#include <mutex>

#include "core/code_page.h"
#include "host/window/window_state.h"
#include "vdu/canvas.h"

namespace zorb {

size_t screen_text(const uint8_t *map, char *out) {
    int last = kCharMapSize - 1;
    while (last >= 0 && map[last] == ' ')
        --last;
    size_t n = 0;
    for (int row = 0; last >= 0 && row <= last / kCharMapColumns; ++row) {
        const uint8_t *cells = map + row * kCharMapColumns;
        int length = kCharMapColumns;
        while (length > 0 && cells[length - 1] == ' ')
            --length;
        for (int i = 0; i < length; ++i)
            n += code_page_to_utf8(cells[i], out + n);
        out[n++] = '\r';
        out[n++] = '\n';
    }
    out[n] = 0;
    return n;
}

void copy_screen_text(WindowState &w) {
    static char text[kScreenTextRoom];
    {
        std::lock_guard hold(shadow_screen().lock); // the CharMap changes with the picture
        screen_text(char_map(), text);
    }
    if (sdl.SDL_SetClipboardText(text) != 0)
        show_message_box(w.window, "ZorbWin", "Could not open clipboard");
}

} // namespace zorb
