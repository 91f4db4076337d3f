// What the VDU driver's files share: the control-code handlers the dispatch table names, and the
// steps they have in common. All state is in the StaticArea; nothing here keeps a copy.
#pragma once
#include <cstdint>

#include "core/static_area.h"
#include "host/host.h"

namespace zorb {

inline VduVariables &vdu() { return sa().vdu; }

// Positions and sizes come from memory a program may write: sums wrap instead of overflowing.
inline int32_t plus(int32_t a, int64_t b) { return int32_t(int64_t(a) + b); }
inline uint32_t cells(int32_t pixels, int32_t size) {
    return size == 0 ? 0 : uint32_t(pixels) / uint32_t(size);
}
inline bool at_graphics() { return vdu().vdu_flags & kVduAtGraphics; }

// The host, which unit tests may leave out.
inline void host_drew_char(uint8_t c) {
    if (g_host) g_host->drew_char(c);
}
inline void host_invalidate(const Rect &r) {
    if (g_host) g_host->invalidate(r);
}
inline void host_refresh_caret() {
    if (g_host) g_host->refresh_caret();
}
inline void host_resize_for_mode(int width, int height) {
    if (g_host) g_host->resize_for_mode(width, height);
}

// A control code's handler gets its parameters in arrival order.
using VduHandler = void (*)(const uint8_t *p);

// Text cursor and graphics cursor movement (cursor.cpp).
void vdu_left(const uint8_t *);   // 8
void vdu_right(const uint8_t *);  // 9
void vdu_down(const uint8_t *);   // 10
void vdu_up(const uint8_t *);     // 11
void vdu_return(const uint8_t *); // 13
void vdu_home(const uint8_t *);   // 30
void vdu_tab(const uint8_t *p);   // 31
void keep_cursor_inside();        // scrolls when the cursor rests below the viewport
void output_pause();              // the hold at each line feed and wrap
void text_cursor_to(int32_t x, int32_t y);

// Characters (characters.cpp).
void draw_at_text_cursor(uint8_t c);
void draw_at_graphics_cursor(uint8_t c);
void delete_at_graphics_cursor();
void vdu_escape_char(const uint8_t *p); // 27

// Scrolling and paged mode (scroll.cpp).
enum class Scroll { Right, Left, Down, Up }; // the way the contents move
void scroll_rect(const Rect &r, Scroll way);
Rect text_viewport();
void paged_before_scroll();
void vdu_paged_on(const uint8_t *);  // 14
void vdu_paged_off(const uint8_t *); // 15

// Viewports and clearing (viewports.cpp).
void vdu_cls(const uint8_t *);             // 12
void vdu_reset_viewports(const uint8_t *); // 26
void vdu_text_viewport(const uint8_t *p);  // 28
Rect graphics_viewport();
void set_graphics_viewport(const Rect &r);
void reset_viewports(int32_t width, int32_t height);

// Graphics (graphics/).
void vdu_clg(const uint8_t *);                // 16
void vdu_graphics_viewport(const uint8_t *p); // 24
void vdu_plot(const uint8_t *p);              // 25
void vdu_origin(const uint8_t *p);            // 29

// Colours and palette (colours.cpp).
void vdu_colour(const uint8_t *p);         // 17
void vdu_gcol(const uint8_t *p);           // 18
void vdu_palette(const uint8_t *p);        // 19
void vdu_default_colours(const uint8_t *); // 20
void apply_text_colours();

// Screen modes (mode.cpp).
void vdu_mode(const uint8_t *p);  // 22
void user_mode(const uint8_t *p); // 23,22

// VDU 23 and the caret (vdu23.cpp).
void vdu_23(const uint8_t *p);
void reset_caret_shape();
bool redefined(uint8_t c);
const uint8_t *user_pattern(uint8_t c);

} // namespace zorb
