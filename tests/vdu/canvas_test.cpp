// The ShadowScreen on its own: glyphs, fills, mixes, scrolling, clipping, and positions far off
// the image. Expected pixels are computed here from the font bits and colour definitions.
#include <gtest/gtest.h>

#include <memory>

#include "vdu/canvas.h"
#include "vdu/font.h"
#include "vdu/system_font_glyphs.h"

using namespace zorb;

namespace {

struct Canvas : ::testing::Test {
    // A fresh canvas per test, so the white image and palette checks see the defaults.
    std::unique_ptr<ShadowScreen> s = std::make_unique<ShadowScreen>();
    void SetUp() override { s->font = &system_fixed_font(); }
};

// Each glyph is 16 rows of one byte each. Bit 7 is column 0, so x runs from 0 to 7 and y from 0 to
// 15.
bool glyph_bit(uint8_t c, int x, int y) { return kSystemFixedGlyphs[c][y] & (0x80 >> x); }

TEST_F(Canvas, StartsWhiteWithTheWindowPalette) {
    // The image is 1600 by 1200, and the far corner is still white.
    EXPECT_EQ(s->pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s->pixel(1599, 1199), 0xFFFFFFu);
    EXPECT_EQ(s->palette[0], 0x000000u);
    EXPECT_EQ(s->palette[7], rgb(200, 200, 200));
    EXPECT_EQ(s->palette[8], rgb(56, 56, 56));
    EXPECT_EQ(s->palette[9], rgb(248, 56, 56));
    EXPECT_EQ(s->palette[15], rgb(248, 248, 248));
}

TEST_F(Canvas, OpaqueGlyphFillsItsBoxAndTransparentLeavesTheRest) {
    s->fill_rect({0, 0, 40, 40}, rgb(1, 2, 3));
    s->text_colour = rgb(10, 20, 30);
    s->bk_colour = palette_ref(4);
    // An opaque glyph paints its whole 8 by 16 box. Ink takes text_colour and the rest takes the
    // background, palette entry 4, which resolves to rgb(0, 0, 200).
    s->text_out(8, 16, 'A');
    s->opaque = false;
    s->text_out(24, 16, 'A');
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 8; x++) {
            Rgb ink = glyph_bit('A', x, y) ? rgb(10, 20, 30) : rgb(0, 0, 200);
            ASSERT_EQ(s->pixel(8 + x, 16 + y), ink) << x << "," << y;
            ASSERT_EQ(s->pixel(24 + x, 16 + y),
                      glyph_bit('A', x, y) ? rgb(10, 20, 30) : rgb(1, 2, 3));
        }
    }
    // Column 7 is just left of the first box. Column 16 lies between the first box (8 to 15) and
    // the second (24 to 31).
    EXPECT_EQ(s->pixel(7, 16), rgb(1, 2, 3)); // nothing outside the box
    EXPECT_EQ(s->pixel(16, 16), rgb(1, 2, 3));
}

TEST_F(Canvas, MixesCombineThePenWithThePixel) {
    // For example, merge is OR (F0|3C = FC, 0F|3C = 3F), mask is AND (F0&3C = 30, 55&FF = 55), and
    // xor gives CC, 33 and AA.
    Rgb dst = rgb(0xF0, 0x0F, 0x55), pen = rgb(0x3C, 0x3C, 0xFF);
    struct Case {
        uint8_t rop;
        Rgb want;
    } cases[] = {{kRopCopy, pen},
                 {kRopMerge, rgb(0xFC, 0x3F, 0xFF)},
                 {kRopMask, rgb(0x30, 0x0C, 0x55)},
                 {kRopXor, rgb(0xCC, 0x33, 0xAA)},
                 {kRopNop, dst}};
    for (const Case &c : cases) {
        s->fill_rect({0, 0, 4, 4}, dst);
        s->rop = c.rop;
        // The rectangle is half-open and covers pixels 1 to 2. Pixel 3,3 is set separately so
        // set_pixel is shown to apply the mix too.
        s->mix_rect({1, 1, 3, 3}, pen);
        s->set_pixel(3, 3, pen);
        EXPECT_EQ(s->pixel(1, 1), c.want) << int(c.rop);
        EXPECT_EQ(s->pixel(2, 2), c.want) << int(c.rop);
        EXPECT_EQ(s->pixel(3, 3), c.want) << int(c.rop);
        EXPECT_EQ(s->pixel(0, 0), dst);
    }
    // The rop is still the last case's no-op here, yet the fill writes.
    s->fill_rect({0, 0, 2, 1}, rgb(1, 2, 3)); // a plain fill ignores the mix
    EXPECT_EQ(s->pixel(0, 0), rgb(1, 2, 3));
}

TEST_F(Canvas, XorGlyphTwiceRestoresThePixels) {
    s->fill_rect({0, 0, 16, 16}, rgb(9, 99, 199));
    s->rop = kRopXor;
    s->opaque = false;
    s->text_colour = rgb(255, 0, 255);
    s->text_out(4, 0, 'W');
    EXPECT_NE(s->pixel(4 + 1, 5), rgb(9, 99, 199)); // 'W' has ink there
    ASSERT_TRUE(glyph_bit('W', 1, 5));
    // Transparent xor touches only inked bits, so a second identical glyph cancels the first
    // everywhere in the box.
    s->text_out(4, 0, 'W');
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            ASSERT_EQ(s->pixel(x, y), rgb(9, 99, 199));
}

TEST_F(Canvas, ScrollMovesPixelsInsideTheRectangleAndFillsTheUncoveredStrip) {
    const Rect r{100, 100, 200, 164};
    // Each pixel's colour is its own coordinates, rgb(x, y, 7), so after a scroll the source of
    // any pixel can be read from its value.
    for (int y = 90; y < 170; y++)
        for (int x = 90; x < 210; x++)
            s->fill_rect({x, y, x + 1, y + 1}, rgb(x, y, 7));
    // Moving up 16 inside rows 100 to 163 puts row 116 at row 100 and leaves rows 148 to 163
    // uncovered.
    s->scroll(r, 0, -16, rgb(1, 1, 1));
    EXPECT_EQ(s->pixel(150, 100), rgb(150, 116, 7));
    EXPECT_EQ(s->pixel(199, 147), rgb(199, 163, 7));
    EXPECT_EQ(s->pixel(150, 148), rgb(1, 1, 1));
    EXPECT_EQ(s->pixel(150, 163), rgb(1, 1, 1));
    EXPECT_EQ(s->pixel(150, 164), rgb(150, 164, 7)); // outside: untouched
    EXPECT_EQ(s->pixel(99, 120), rgb(99, 120, 7));
    s->scroll(r, 8, 0, rgb(2, 2, 2));
    // Column 108 now holds what column 100 held after the first scroll, which is row 116's
    // content.
    EXPECT_EQ(s->pixel(108, 100), rgb(100, 116, 7));
    EXPECT_EQ(s->pixel(107, 100), rgb(2, 2, 2));
    EXPECT_EQ(s->pixel(200, 100), rgb(200, 100, 7));
    s->scroll(r, 0, 16, rgb(3, 3, 3));
    EXPECT_EQ(s->pixel(108, 116), rgb(100, 116, 7));
    EXPECT_EQ(s->pixel(108, 115), rgb(3, 3, 3));
    s->scroll(r, -8, 0, rgb(4, 4, 4));
    EXPECT_EQ(s->pixel(100, 116), rgb(100, 116, 7));
    EXPECT_EQ(s->pixel(192, 116), rgb(4, 4, 4));
}

TEST_F(Canvas, ClipAndImageEdgesBoundEveryPrimitive) {
    s->clip = {10, 10, 20, 20};
    s->fill_rect({0, 0, 100, 100}, rgb(5, 5, 5));
    EXPECT_EQ(s->pixel(9, 15), 0xFFFFFFu);
    EXPECT_EQ(s->pixel(10, 10), rgb(5, 5, 5));
    EXPECT_EQ(s->pixel(20, 15), 0xFFFFFFu);
    s->clip = ShadowScreen::kBounds;
    // These values straddle the image edges or sit near the int32 limits, where a coordinate plus
    // 30 passes INT32_MAX. Nothing is asserted for these draws: the loop must simply finish
    // without writing out of bounds.
    const int far[] = {INT32_MIN, -20, -7, 1595, 1599, 1600, INT32_MAX - 3, INT32_MAX};
    for (int x : far) {
        for (int y : far) {
            s->text_out(x, y, 'M');
            s->fill_rect(rect_at(x, y, 30, 30), rgb(6, 6, 6));
            s->scroll(rect_at(x, y, 30, 30), 0, -16, rgb(6, 6, 6));
            s->invert_rect(rect_at(x, y, 30, 30));
            s->set_pixel(x, y, rgb(6, 6, 6));
        }
    }
    s->invert_rect({0, 0, 1600, 1200}); // lands inside the image: ASan checks the rest
    // No far draw reached the centre, which was still white. With the clip back at full bounds,
    // the invert turns it to 0.
    EXPECT_EQ(s->pixel(800, 600), 0u);
}

} // namespace
