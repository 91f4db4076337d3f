// Drawing characters: at the text cursor (VDU 4 and VDU 27; in MODE 7 the teletext renderer draws
// them), at the graphics cursor (VDU 5), code 127 at the graphics cursor, and redefined characters
// dot by dot.
#include <algorithm>

#include "vdu/canvas.h"
#include "vdu/charmap.h"
#include "vdu/driver.h"
#include "vdu/teletext/teletext.h"

namespace zorb {

namespace {

// Character c at (x, y) with the canvas's colours, mix and background mode: the font's glyph, or
// its own 8 x 8 pattern when redefined, each dot dot_width x dot_height pixels. Returns the
// rectangle it may have changed.
Rect draw_glyph(ShadowScreen &screen, int32_t x, int32_t y, uint8_t c) {
    if (!redefined(c)) return screen.text_out(x, y, c);
    const uint8_t *pattern = user_pattern(c);
    int32_t dw = vdu().dot_width, dh = vdu().dot_height;
    for (int row = 0; row < 8; row++) {
        for (int col = 0; col < 8; col++) {
            Rect dot = rect_at(x + int64_t(col) * dw, y + int64_t(row) * dh, dw, dh);
            if (pattern[row] & (0x80 >> col))
                screen.mix_rect(dot, screen.text_colour);
            else if (screen.opaque)
                screen.fill_rect(dot, screen.bk_colour);
        }
    }
    return rect_at(x, y, 8 * int64_t(dw), 8 * int64_t(dh));
}

Rect join(const Rect &a, const Rect &b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

Rect cell_at(int32_t x, int32_t y) { return rect_at(x, y, sa().char_width, sa().char_height); }

// How far character c moves the cursor: the cell's width, or with proportional advance (after
// *FONT) the glyph's own. Only this thread changes the font.
int32_t advance(uint8_t c) {
    const Font *font = shadow_screen().font;
    return (vdu().vdu_flags & kVduProportional) && font ? font->advance(c) : sa().char_width;
}

} // namespace

void draw_at_text_cursor(uint8_t c) {
    keep_cursor_inside();
    VduVariables &v = vdu();
    int32_t cw = sa().char_width, ch = sa().char_height, step = cw;
    uint8_t *cell = char_map_cell(v.text_x, v.text_y);
    if (teletext_active()) {
        if (cell) teletext_store(cell, c);
    } else {
        if (cell) *cell = c;
        step = advance(c);
        Rect r = rect_at(v.text_x, v.text_y, step, ch);
        ShadowScreen &screen = shadow_screen();
        {
            std::lock_guard hold(screen.lock);
            screen.fill_rect(r, screen.bk_colour);
            r = join(r, draw_glyph(screen, v.text_x, v.text_y, c));
        }
        host_invalidate(r);
    }
    host_drew_char(c);
    v.text_x = plus(v.text_x, step);
    if (int64_t(v.text_x) + cw <= v.text_right) return;
    v.text_x = v.text_left;
    output_pause();
    v.text_y = plus(v.text_y, ch);
}

void vdu_escape_char(const uint8_t *p) { draw_at_text_cursor(p[0]); } // 27

// Transparent, in the graphics foreground colour with its mix, clipped to the graphics viewport.
// A space leaves the CharMap alone: it draws nothing.
void draw_at_graphics_cursor(uint8_t c) {
    VduVariables &v = vdu();
    const StaticArea &s = sa();
    bool on_screen =
        v.gfx_x >= 0 && v.gfx_x < s.screen_width && v.gfx_y >= 0 && v.gfx_y < s.screen_height;
    if (c != ' ' && on_screen)
        if (uint8_t *cell = char_map_cell(v.gfx_x, v.gfx_y)) *cell = c;
    Rect box = graphics_viewport(), drawn;
    ShadowScreen &screen = shadow_screen();
    {
        std::lock_guard hold(screen.lock);
        ColourRef text = screen.text_colour;
        screen.clip = box;
        screen.opaque = false;
        screen.text_colour = palette_ref(v.gfx_fg_colour);
        screen.rop = v.gfx_fg_rop;
        drawn = draw_glyph(screen, v.gfx_x, v.gfx_y, c);
        screen.clip = ShadowScreen::kBounds;
        screen.opaque = true;
        screen.text_colour = text;
        screen.rop = kRopCopy;
    }
    host_invalidate(join(cell_at(v.gfx_x, v.gfx_y), drawn));
    host_drew_char(c);
    v.gfx_x = plus(v.gfx_x, advance(c));
    if (v.gfx_x < box.right) return;
    v.gfx_x = box.left;
    v.gfx_y = plus(v.gfx_y, s.char_height);
    if (v.gfx_y >= box.bottom) v.gfx_y = box.top;
}

// Code 127 with VDU 5: the cell left of the cursor in the graphics background colour and mix.
void delete_at_graphics_cursor() {
    VduVariables &v = vdu();
    v.gfx_x = plus(v.gfx_x, -int64_t(sa().char_width));
    Rect r = cell_at(v.gfx_x, v.gfx_y);
    ShadowScreen &screen = shadow_screen();
    {
        std::lock_guard hold(screen.lock);
        screen.clip = graphics_viewport();
        screen.rop = v.gfx_bg_rop;
        screen.mix_rect(r, palette_ref(v.gfx_bg_colour));
        screen.clip = ShadowScreen::kBounds;
        screen.rop = kRopCopy;
    }
    host_invalidate(r);
}

} // namespace zorb
