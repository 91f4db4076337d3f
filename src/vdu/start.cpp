// The driver's two beginnings: the screen the window creates, and the state at interpreter start.
#include <cstring>

#include "core/arena.h"
#include "vdu/canvas.h"
#include "vdu/charmap.h"
#include "vdu/driver.h"
#include "vdu/font.h"
#include "vdu/printer/printer.h"
#include "vdu/vdu.h"

namespace zorb {

void vdu_create_screen(int width, int height) {
    const Font &font = system_fixed_font();
    StaticArea &s = sa();
    s.screen_width = width;
    s.screen_height = height;
    s.char_width = font.width;
    s.char_height = font.height;
    vdu_client_size(width, height);
    ShadowScreen &screen = shadow_screen();
    {
        std::lock_guard hold(screen.lock);
        screen.text_colour = rgb(0, 0, 0);
        screen.bk_colour = rgb(255, 255, 255);
        screen.opaque = true;
        screen.rop = kRopCopy;
        screen.clip = ShadowScreen::kBounds;
        screen.font = &font;
        screen.default_palette();
        screen.fill_rect(ShadowScreen::kBounds, rgb(255, 255, 255));
    }
    std::memset(char_map(), ' ', kCharMapSize);
    printer_start();
}

// The device context keeps its own colours, black on white, until the program sets some.
void vdu_init() {
    StaticArea &s = sa();
    VduVariables &v = vdu();
    std::memset(&v, 0, sizeof v);
    s.bytes_needed = 0;
    v.caret_bottom = uint8_t(s.char_height);
    v.gfx_fg_rop = v.gfx_bg_rop = kRopCopy;
    v.gfx_fg_colour = 0;
    v.gfx_bg_colour = 15;
    v.text_fg = 0;
    v.text_bg = 15;
    v.colour_mask = 15;
    v.dot_width = v.dot_height = 1;
    v.screen_font = kSystemFixedFontHandle;
    std::memset(host(kUserCharacters), 0, 256);
    reset_caret_shape(); // caret on (the flags are clear), VDU 4 in force
    vdu_reset_viewports(nullptr);
    // A clear screen, as VDU 12 leaves it, but with no repaint: the host has shown nothing yet, and
    // a window host opens its window only for the first drawing.
    ShadowScreen &screen = shadow_screen();
    {
        std::lock_guard hold(screen.lock);
        screen.fill_rect(text_viewport(), screen.bk_colour);
    }
    std::memset(char_map(), ' ', kCharMapSize);
}

} // namespace zorb
