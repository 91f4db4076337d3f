// Cursor movement: codes 8, 9, 10, 11, 13, 30 and 31. With VDU 4 they move the text cursor, which
// scrolls the text viewport at its edges; with VDU 5 the graphics cursor, which wraps inside the
// graphics viewport and never scrolls. Also the output pause taken at each line.
#include <chrono>
#include <thread>

#include "vdu/driver.h"
#include "vdu/pause.h"

namespace zorb {

namespace {
int32_t cw() { return sa().char_width; }
int32_t ch() { return sa().char_height; }

// The graphics cursor's wrap inside the graphics viewport.
void graphics_wrap_down(VduVariables &v, const Rect &box) {
    if (v.gfx_y >= box.bottom) v.gfx_y = box.top;
}
void graphics_wrap_up(VduVariables &v, const Rect &box) {
    if (v.gfx_y < box.top) v.gfx_y = plus(box.bottom, -int64_t(ch()));
}
} // namespace

void text_cursor_to(int32_t x, int32_t y) {
    vdu().text_x = x;
    vdu().text_y = y;
}

void output_pause() {
    while (output_hold_keys_down() && !signal_set(kSignalEscape | kSignalQuit))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// A wrap past the bottom leaves the cursor one row below the viewport; the scroll happens only
// when something is next drawn there.
void keep_cursor_inside() {
    VduVariables &v = vdu();
    if (int64_t(v.text_y) + ch() <= v.text_bottom) return;
    v.text_y = plus(v.text_y, -int64_t(ch()));
    paged_before_scroll();
    scroll_rect(text_viewport(), Scroll::Up);
}

void vdu_left(const uint8_t *) { // 8
    VduVariables &v = vdu();
    if (at_graphics()) {
        Rect box = graphics_viewport();
        v.gfx_x = plus(v.gfx_x, -int64_t(cw()));
        if (v.gfx_x >= box.left) return;
        v.gfx_x = plus(box.right, -int64_t(cw()));
        v.gfx_y = plus(v.gfx_y, -int64_t(ch()));
        graphics_wrap_up(v, box);
        return;
    }
    v.text_x = plus(v.text_x, -int64_t(cw()));
    if (v.text_x >= v.text_left) return;
    v.text_x = int32_t((int64_t(cells(v.text_right, cw())) - 1) * cw());
    vdu_up(nullptr);
}

void vdu_right(const uint8_t *) { // 9
    VduVariables &v = vdu();
    if (at_graphics()) {
        Rect box = graphics_viewport();
        v.gfx_x = plus(v.gfx_x, cw());
        if (v.gfx_x < box.right) return;
        v.gfx_x = box.left;
        v.gfx_y = plus(v.gfx_y, ch());
        graphics_wrap_down(v, box);
        return;
    }
    keep_cursor_inside();
    v.text_x = plus(v.text_x, cw());
    if (int64_t(v.text_x) + cw() <= v.text_right) return;
    v.text_x = v.text_left;
    output_pause();
    v.text_y = plus(v.text_y, ch());
    keep_cursor_inside();
}

void vdu_down(const uint8_t *) { // 10
    VduVariables &v = vdu();
    if (g_host) g_host->drew_newline();
    if (at_graphics()) {
        v.gfx_y = plus(v.gfx_y, ch());
        graphics_wrap_down(v, graphics_viewport());
        return;
    }
    output_pause();
    v.text_y = plus(v.text_y, ch());
    keep_cursor_inside();
}

void vdu_up(const uint8_t *) { // 11
    VduVariables &v = vdu();
    if (at_graphics()) {
        v.gfx_y = plus(v.gfx_y, -int64_t(ch()));
        graphics_wrap_up(v, graphics_viewport());
        return;
    }
    if (int64_t(v.text_y) - ch() >= v.text_top) {
        v.text_y = plus(v.text_y, -int64_t(ch()));
        return;
    }
    scroll_rect(text_viewport(), Scroll::Down);
}

void vdu_return(const uint8_t *) { // 13
    if (at_graphics())
        vdu().gfx_x = graphics_viewport().left;
    else
        vdu().text_x = vdu().text_left;
}

void vdu_home(const uint8_t *) { // 30
    VduVariables &v = vdu();
    if (at_graphics()) {
        Rect box = graphics_viewport();
        v.gfx_x = box.left;
        v.gfx_y = box.top;
    } else {
        text_cursor_to(v.text_left, v.text_top);
    }
}

// Always the text cursor. A target exactly on the right or bottom edge is accepted.
void vdu_tab(const uint8_t *p) { // 31
    VduVariables &v = vdu();
    if (p[0] >= 128 || p[1] >= 128) return;
    int64_t x = v.text_left + int64_t(p[0]) * cw(), y = v.text_top + int64_t(p[1]) * ch();
    if (x > v.text_right || y > v.text_bottom) return;
    text_cursor_to(int32_t(x), int32_t(y));
}

} // namespace zorb
