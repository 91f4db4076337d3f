// Scrolling a rectangle by one character cell (CharMap and pixels), and paged mode: codes 14 and
// 15 and the pause that paged mode takes before a scroll.
#include <algorithm>

#include "vdu/canvas.h"
#include "vdu/charmap.h"
#include "vdu/driver.h"
#include "vdu/pause.h"
#include "vdu/teletext/teletext.h"

namespace zorb {

Rect text_viewport() {
    const VduVariables &v = vdu();
    return Rect{v.text_left, v.text_top, v.text_right, v.text_bottom};
}

// A shift of one cell of `size` pixels; the canvas cuts it to the rectangle.
static int by(int cellsteps, int32_t size) {
    return int(std::clamp<int64_t>(int64_t(cellsteps) * size, -ShadowScreen::kWidth,
                                   ShadowScreen::kWidth));
}

void scroll_rect(const Rect &r, Scroll way) {
    static constexpr int kDx[] = {1, -1, 0, 0}, kDy[] = {0, 0, 1, -1};
    int dx = kDx[int(way)], dy = kDy[int(way)];
    char_map_scroll(r, dx, dy);
    if (teletext_active()) {
        teletext_redraw_page();
        return;
    }
    ShadowScreen &screen = shadow_screen();
    {
        std::lock_guard hold(screen.lock);
        screen.scroll(r, by(dx, sa().char_width), by(dy, sa().char_height), screen.bk_colour);
    }
    host_invalidate(r);
}

// 0x80 plus the rows left below the cursor's row, less the six that stay on view.
static uint8_t page_count_here() {
    const VduVariables &v = vdu();
    uint32_t row = cells(plus(v.text_y, -int64_t(v.text_top)), sa().char_height);
    return uint8_t(0x80 | (row > 6 ? row - 6 : 0));
}

void vdu_paged_on(const uint8_t *) { vdu().page_count = page_count_here(); } // 14

void vdu_paged_off(const uint8_t *) { vdu().page_count = 0; } // 15

void paged_before_scroll() {
    VduVariables &v = vdu();
    if (v.page_count == 0 || --v.page_count >= 0x80) return;
    v.page_count = page_count_here();
    if (!signal_set(kSignalEscape | kSignalQuit)) read_key_for_pause();
}

} // namespace zorb
