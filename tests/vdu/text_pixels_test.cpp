// What the text driver draws: characters in each text colour, the palette commands, redefined
// characters dot by dot, scrolling, clearing, and text at the graphics cursor. Expected RGB values
// come from the colour definitions, expected ink from the font bits.
#include "vdu_fixture.h"

#include "vdu/system_font_glyphs.h"

using namespace zorb;
using namespace zorb::test;

namespace {

using TextPixels = VduTest;

// Checks the 8 x 16 cell at (x, y) against c's glyph in ink on paper.
void expect_glyph(int x, int y, uint8_t c, Rgb ink, Rgb paper) {
    for (int row = 0; row < 16; row++)
        for (int col = 0; col < 8; col++) {
            bool on = kSystemFixedGlyphs[c][row] & (0x80 >> col);
            ASSERT_EQ(shadow_screen().pixel(x + col, y + row), on ? ink : paper)
                << "char " << int(c) << " at " << x << "," << y << " dot " << col << "," << row;
        }
}

TEST_F(TextPixels, FirstOutputIsBlackOnWhite) {
    out("A");
    expect_glyph(0, 0, 'A', rgb(0, 0, 0), rgb(255, 255, 255));
    EXPECT_EQ(recorder.invalidated.back().left, 0);
    EXPECT_EQ(recorder.invalidated.back().right, 8);
    EXPECT_EQ(recorder.invalidated.back().bottom, 16);
}

TEST_F(TextPixels, EachTextColourLandsInItsCell) {
    for (int c = 0; c < 16; c++) {
        out({17, c, 17, 128 + (15 - c), 31, c, 2});
        out("A");
    }
    for (int c = 0; c < 16; c++)
        expect_glyph(c * 8, 32, 'A', default_colour(c), default_colour(15 - c));
}

TEST_F(TextPixels, DefaultColoursAndPaletteEntries) {
    out({20});
    out("B");
    expect_glyph(0, 0, 'B', rgb(200, 200, 200), rgb(0, 0, 0));
    out({19, 1, 16, 255, 128, 0, 19, 2, 255, 63, 0, 0, 19, 3, 1, 0, 0, 0});
    out({19, 4, 255, 0, 65, 0}); // a component above 63 spills its top bits into the next
    const Rgb want[] = {rgb(255, 128, 0), rgb(252, 0, 0), rgb(200, 8, 0), rgb(0, 4, 1)};
    for (int c = 1; c <= 4; c++) {
        out({17, c});
        out("#");
        expect_glyph(c * 8, 0, '#', want[c - 1], rgb(0, 0, 0));
    }
    out({19, 0, 16, 9, 9, 9}); // later drawing only: the paper drawn so far stays black
    expect_glyph(0, 0, 'B', rgb(200, 200, 200), rgb(0, 0, 0));
    out("C");
    expect_glyph(5 * 8, 0, 'C', want[3], rgb(9, 9, 9));
}

TEST_F(TextPixels, RedefinedCharacterIsDrawnDotByDot) {
    const uint8_t pattern[8] = {0x81, 0x42, 0x24, 0x18, 0xFF, 0x00, 0xAA, 0x55};
    out({23, 200});
    for (uint8_t b : pattern)
        vdu_write(b);
    out({17, 1, 17, 132});
    out("\xC8");
    v().dot_width = 2; // as a mode with 16 x 32 cells would set them
    v().dot_height = 3;
    out({31, 4, 0});
    out("\xC8");
    for (int row = 0; row < 16; row++)
        for (int col = 0; col < 8; col++) {
            bool on = row < 8 && (pattern[row] & (0x80 >> col));
            ASSERT_EQ(pixel(col, row), on ? default_colour(1) : default_colour(4))
                << col << "," << row;
        }
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 16; x++) {
            bool on = pattern[y / 3] & (0x80 >> (x / 2));
            ASSERT_EQ(pixel(32 + x, y), on ? default_colour(1) : default_colour(4))
                << x << "," << y;
        }
    EXPECT_EQ(cells(0, 0, 1), "\xC8");
}

TEST_F(TextPixels, ScrollMovesTheViewportUpAndClearsTheNewRowInTheBackground) {
    out({31, 0, 31});
    out("Z");
    out({17, 129, 10}); // red paper, then a line feed on the last row scrolls
    expect_glyph(0, 480, 'Z', rgb(0, 0, 0), rgb(255, 255, 255));
    for (int x : {0, 320, 639})
        for (int y : {496, 511})
            EXPECT_EQ(pixel(x, y), default_colour(1)) << x << "," << y;
    EXPECT_EQ(pixel(640, 500), 0xFFFFFFu); // beyond the client area nothing moved
}

TEST_F(TextPixels, ClearFillsOnlyTheTextViewportWithThePaper) {
    out({28, 2, 3, 5, 1, 17, 130, 12});
    for (int y = 0; y < 80; y++)
        for (int x = 0; x < 64; x++) {
            bool inside = x >= 16 && x < 48 && y >= 16 && y < 64;
            ASSERT_EQ(pixel(x, y), inside ? default_colour(2) : 0xFFFFFFu) << x << "," << y;
        }
}

TEST_F(TextPixels, TextAtTheGraphicsCursorWithExclusiveOrRestoresOnTheSecondPass) {
    out({31, 0, 0});
    out("MMM");
    v().gfx_x = 4; // straddles two cells
    v().gfx_y = 0;
    out({18, 3, 9, 5});
    out("W");
    EXPECT_EQ(v().gfx_x, 12);
    EXPECT_EQ(cells(0, 0, 3), "WMM");
    int changed = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 4; x < 12; x++) {
            bool m = kSystemFixedGlyphs['M'][y] & (0x80 >> (x % 8));
            changed += pixel(x, y) != (m ? 0u : 0xFFFFFFu);
        }
    EXPECT_GT(changed, 10);
    out({8, 87}); // back one cell, the same character again
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 24; x++) {
            bool on = kSystemFixedGlyphs['M'][y] & (0x80 >> (x % 8));
            ASSERT_EQ(pixel(x, y), on ? 0u : 0xFFFFFFu) << x << "," << y;
        }
    EXPECT_EQ(recorder.transcript, "MMMWW");
}

} // namespace
