// Named fonts on the canvas: glyphs blended between the text colours with an opaque background,
// drawn in the foreground colour alone (no blending) at the graphics cursor, advancing by their
// own widths; a family with no such face is refused and leaves the font as it was.
#include "../vdu_fixture.h"

#include <algorithm>

#include "core/errors.h"
#include "services/files/files_errors.h"
#include "services/star/star_hooks.h"
#include "vdu/canvas.h"

using namespace zorb;
using namespace zorb::test;

namespace {

using NamedFonts = VduTest;

// Whether colour c lies between a and b component by component (a blend of the two).
bool between(Rgb c, Rgb a, Rgb b) {
    for (int shift = 0; shift <= 16; shift += 8) {
        int v = (c >> shift) & 255, x = (a >> shift) & 255, y = (b >> shift) & 255;
        if (v < std::min(x, y) || v > std::max(x, y)) return false;
    }
    return true;
}

TEST_F(NamedFonts, OpaqueGlyphsBlendWithTheBackgroundAndAdvanceByTheirWidths) {
    select_screen_font("Arial", 20, 0);
    out({17, 1, 17, 132}); // red on blue
    out("W");
    int32_t w_advance = v().text_x;
    out("i");
    int32_t i_advance = v().text_x - w_advance;
    EXPECT_GT(w_advance, 2 * i_advance);
    Rgb fg = default_colour(1), bg = default_colour(4);
    int inked = 0, grey = 0;
    for (int y = 0; y < sa().char_height; y++)
        for (int x = 0; x < w_advance; x++) {
            Rgb p = pixel(x, y);
            ASSERT_TRUE(between(p, fg, bg)) << x << "," << y << " " << std::hex << p;
            inked += p == fg;
            grey += p != fg && p != bg;
        }
    EXPECT_GT(inked, 10);
    EXPECT_GT(grey, 10);
}

TEST_F(NamedFonts, TransparentGlyphsTakeTheForegroundOnly) {
    select_screen_font("Arial", 20, 0);
    out({18, 0, 2, 5}); // graphics colour green, text at the graphics cursor (0, 511)
    v().gfx_y = 100;
    out("W");
    Rgb white = rgb(255, 255, 255), ink = default_colour(2);
    int inked = 0;
    for (int y = 100; y < 100 + sa().char_height; y++)
        for (int x = 0; x < 30; x++) {
            Rgb p = pixel(x, y);
            ASSERT_TRUE(p == white || p == ink) << x << "," << y << " " << std::hex << p;
            inked += p == ink;
        }
    EXPECT_GT(inked, 10);
}

TEST_F(NamedFonts, UnknownFamilyIsRefusedAndTheFontStays) {
    select_screen_font("Courier New", 12, 0);
    int32_t width = sa().char_width, height = sa().char_height;
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 18);
    try {
        select_screen_font("Zorb Nonexistent Family", 12, 0);
        ADD_FAILURE() << "an unknown family was accepted";
    } catch (const BasicError &e) {
        EXPECT_EQ(e.number, kErrNoSuchFont);
    }
    EXPECT_EQ(sa().char_width, width);
    EXPECT_EQ(sa().char_height, height);
    out("ABC");
    EXPECT_EQ(v().text_x, 3 * width); // still Liberation Mono's advance
}

} // namespace
