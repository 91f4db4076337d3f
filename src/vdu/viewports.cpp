// The viewports: clearing the text viewport (12), resetting both viewports and the cursors (26),
// setting the text viewport (28), and the graphics viewport's region.
#include <algorithm>

#include "vdu/canvas.h"
#include "vdu/charmap.h"
#include "vdu/driver.h"
#include "vdu/teletext/teletext.h"
#include "vdu/vdu.h"

namespace zorb {

namespace {
// The region object that `gfx_clip` names: programs see only its handle.
constexpr int32_t kGraphicsRegion = 1;
Rect g_graphics_region{0, 0, 0, 0};

// The window's client area, as the host last reported it.
int32_t g_client_width = 0, g_client_height = 0;
} // namespace

Rect graphics_viewport() { return g_graphics_region; }
void set_graphics_viewport(const Rect &r) { g_graphics_region = r; }

void vdu_client_size(int width, int height) {
    g_client_width = std::min(width, ShadowScreen::kWidth);
    g_client_height = std::min(height, ShadowScreen::kHeight);
}

void vdu_cls(const uint8_t *) { // 12
    VduVariables &v = vdu();
    text_cursor_to(v.text_left, v.text_top);
    Rect r = text_viewport();
    char_map_fill(r, ' ');
    if (teletext_active()) {
        teletext_redraw_page();
        return;
    }
    ShadowScreen &screen = shadow_screen();
    {
        std::lock_guard hold(screen.lock);
        screen.fill_rect(r, screen.bk_colour);
    }
    host_invalidate(r);
}

void reset_viewports(int32_t width, int32_t height) {
    VduVariables &v = vdu();
    sa().screen_width = width;
    sa().screen_height = height;
    v.text_left = v.text_top = 0;
    v.text_right = width;
    v.text_bottom = height;
    v.origin_x = v.origin_y = 0;
    v.gfx_x = v.prev_gfx_x = 0;
    v.gfx_y = v.prev_gfx_y = plus(height, -1);
    g_graphics_region = Rect{0, 0, width, height};
    v.gfx_clip = kGraphicsRegion;
    text_cursor_to(v.text_left, v.text_top);
}

void vdu_reset_viewports(const uint8_t *) { // 26
    const StaticArea &s = sa();
    if (g_client_height != 0)
        reset_viewports(g_client_width, g_client_height);
    else
        reset_viewports(s.screen_width, s.screen_height);
}

// Left column, bottom row, right column, top row; refused unless it fits the screen.
void vdu_text_viewport(const uint8_t *p) { // 28
    const StaticArea &s = sa();
    int64_t left = int64_t(p[0]) * s.char_width, right = int64_t(uint8_t(p[2] + 1)) * s.char_width;
    int64_t top = int64_t(p[3]) * s.char_height,
            bottom = int64_t(uint8_t(p[1] + 1)) * s.char_height;
    if (!(left < right && right <= s.screen_width && top < bottom && bottom <= s.screen_height))
        return;
    VduVariables &v = vdu();
    v.text_left = int32_t(left);
    v.text_right = int32_t(right);
    v.text_top = int32_t(top);
    v.text_bottom = int32_t(bottom);
    if (v.text_x < left || v.text_x >= right || v.text_y < top || v.text_y >= bottom)
        text_cursor_to(v.text_left, v.text_top);
}

} // namespace zorb
