// The teletext renderer against pictures of cells computed here from the rules of the mode: the
// colours of the codes, the six-block mosaic geometry, the symbol patterns, the glyphs of the
// screen font placed and stretched; and the cost and correctness of redrawing after each store.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "core/arena.h"
#include "core/static_area.h"
#include "vdu/canvas.h"
#include "vdu/charmap.h"
#include "vdu/teletext/teletext.h"
#include "vdu/vdu.h"

using namespace zorb;

namespace {

enum Colour { Black, Blue, Green, Cyan, Red, Magenta, Yellow, White };
constexpr Rgb kRgb[8] = {0x000000, 0x0000C8, 0x00C800, 0x00C8C8,
                         0xC80000, 0xC800C8, 0xC8C800, 0xC8C8C8};

constexpr int kW = 16, kH = 20;
using Picture = std::array<std::array<Rgb, kW>, kH>;

enum Half { Whole, Upper, Lower };

// A cell of one colour.
Picture blank(Colour bg) {
    Picture p;
    for (auto &row : p)
        row.fill(kRgb[bg]);
    return p;
}

// Pixel (x, y) of a cell whose set dots `dot(x, y)` gives, stretched for double height.
template <class Dot> Picture drawn(Dot dot, Colour fg, Colour bg, Half half = Whole) {
    Picture p;
    for (int y = 0; y < kH; y++) {
        int from = half == Whole ? y : half == Upper ? y / 2 : 10 + y / 2;
        for (int x = 0; x < kW; x++)
            p[y][x] = kRgb[dot(x, from) ? fg : bg];
    }
    return p;
}

// The six blocks: 1 2 / 4 8 / 16 64; contiguous 8 wide and 7, 7, 6 high, separated 4 x 4 at
// 2 and 10 across, 2, 9 and 16 down.
Picture mosaic(int code, bool separated, Colour fg, Colour bg, Half half = Whole) {
    auto dot = [=](int x, int y) {
        static const int bits[3][2] = {{1, 2}, {4, 8}, {16, 64}};
        int side = x < 8 ? 0 : 1, band = y < 7 ? 0 : y < 14 ? 1 : 2;
        if (separated) {
            int across = x % 8, down = y - (band == 0 ? 2 : band == 1 ? 9 : 16);
            if (across < 2 || across >= 6 || down < 0 || down >= 4) return false;
        }
        return (code & bits[band][side]) != 0;
    };
    return drawn(dot, fg, bg, half);
}

// A glyph of the screen font at the cell's top-left.
Picture glyph(uint8_t c, Colour fg, Colour bg, Half half = Whole) {
    const Font *font = shadow_screen().font;
    auto dot = [=](int x, int y) {
        return y < font->height && x < font->width && (font->glyph(c)[y] & (0x80000000u >> x));
    };
    return drawn(dot, fg, bg, half);
}

// An 8 x 8 pattern of 2 x 2 dots, starting 2 pixels down.
Picture pattern(std::array<int, 8> rows, Colour fg, Colour bg) {
    auto dot = [=](int x, int y) {
        return y >= 2 && y < 18 && (rows[size_t(y - 2) / 2] & (0x80 >> (x / 2)));
    };
    return drawn(dot, fg, bg);
}

Picture shot(int column, int row) {
    Picture p;
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            p[y][x] = shadow_screen().pixel(column * kW + x, row * kH + y);
    return p;
}

::testing::AssertionResult shows(int column, int row, const Picture &want) {
    Picture got = shot(column, row);
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            if (got[y][x] != want[y][x]) {
                char text[160];
                std::snprintf(text, sizeof text, "cell (%d, %d): pixel (%d, %d) is %06X, not %06X",
                              column, row, x, y, got[y][x], want[y][x]);
                return ::testing::AssertionFailure() << text;
            }
    return ::testing::AssertionSuccess();
}

class Teletext : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(arena_reserve(), nullptr);
        vdu_create_screen(640, 512);
        vdu_init();
        put({22, 7});
    }
    static void put(std::initializer_list<int> bytes) {
        for (int b : bytes)
            vdu_write(uint8_t(b));
    }
    static void put(const std::string &text) {
        for (char c : text)
            vdu_write(uint8_t(c));
    }
    static void at(int column, int row) { put({31, column, row}); }
};

TEST_F(Teletext, AlphanumericColourFromTheNextCellAndWhiteAgainOnTheNextRow) {
    put({129, 'R', 'E', 'D', 13, 10, 'X'});
    EXPECT_TRUE(shows(0, 0, blank(Black)));
    EXPECT_TRUE(shows(1, 0, glyph('R', Red, Black)));
    EXPECT_TRUE(shows(2, 0, glyph('E', Red, Black)));
    EXPECT_TRUE(shows(3, 0, glyph('D', Red, Black)));
    EXPECT_TRUE(shows(4, 0, blank(Black)));
    EXPECT_TRUE(shows(0, 1, glyph('X', White, Black)));
}

TEST_F(Teletext, ContiguousAndSeparatedMosaics) {
    put({145, 255});
    at(0, 1);
    put({145, 154, 255});
    at(0, 2);
    put({146, 'c', '5', 154, 'c'});
    EXPECT_TRUE(shows(0, 0, blank(Black)));
    EXPECT_TRUE(shows(1, 0, mosaic(127, false, Red, Black)));
    EXPECT_TRUE(shows(2, 1, mosaic(127, true, Red, Black)));
    EXPECT_TRUE(shows(1, 2, mosaic('c', false, Green, Black))); // 1 + 2 + 64
    EXPECT_TRUE(shows(2, 2, mosaic('5', false, Green, Black))); // 1 + 4 + 16
    EXPECT_TRUE(shows(4, 2, mosaic('c', true, Green, Black)));
}

TEST_F(Teletext, CapitalsAndTheirSymbolsStayCharactersInGraphicsMode) {
    put({151, 'A', '[', 'a'});
    EXPECT_TRUE(shows(1, 0, glyph('A', White, Black)));
    EXPECT_TRUE(shows(2, 0, pattern({0, 0, 16, 32, 126, 32, 16, 0}, White, Black)));
    EXPECT_TRUE(shows(3, 0, mosaic('a', false, White, Black)));
}

TEST_F(Teletext, SymbolsFromTheFontAndFromDotPatterns) {
    struct Case {
        uint8_t code;
        Picture want;
    };
    const Case cases[] = {
        {91, pattern({0, 0, 16, 32, 126, 32, 16, 0}, White, Black)},
        {93, pattern({0, 0, 8, 4, 126, 4, 8, 0}, White, Black)},
        {94, pattern({0, 16, 56, 84, 16, 16, 16, 0}, White, Black)},
        {124, pattern({0, 102, 102, 102, 102, 102, 102, 0}, White, Black)},
        {92, glyph(189, White, Black)},
        {123, glyph(188, White, Black)},
        {125, glyph(190, White, Black)},
        {126, glyph(247, White, Black)},
        {'A' + 128, glyph('A', White, Black)}, // only the low 7 bits count
    };
    for (const Case &c : cases) {
        at(0, 0);
        put({c.code});
        EXPECT_TRUE(shows(0, 0, c.want)) << "code " << int(c.code);
    }
    at(0, 0);
    put({27, 127}); // the solid block can only be stored with VDU 27: 127 alone deletes
    EXPECT_TRUE(shows(0, 0, pattern({0, 126, 126, 126, 126, 126, 126, 0}, White, Black)));
}

TEST_F(Teletext, NumberSignUnderscoreAndGraveAreMovedAndReadBack) {
    put("#_`");
    const uint8_t *row = char_map();
    EXPECT_EQ(row[0], 95);
    EXPECT_EQ(row[1], 96);
    EXPECT_EQ(row[2], 35);
    EXPECT_TRUE(shows(0, 0, glyph('#', White, Black)));
    EXPECT_TRUE(shows(1, 0, glyph(151, White, Black))); // the long dash
    EXPECT_TRUE(shows(2, 0, glyph(163, White, Black))); // the pound sign
    for (int column = 0; column < 3; column++) {
        at(column, 0);
        EXPECT_EQ(osbyte(), uint32_t("#_`"[column]) << 8) << "column " << column;
    }
}

TEST_F(Teletext, FlashingCellsShowOnlyInThePhaseWithTheBitClear) {
    put({136, 'A', 137, 'B'});
    uint8_t &flags = sa().vdu.vdu_flags;
    ASSERT_FALSE(flags & kVduFlashPhase);
    EXPECT_TRUE(shows(1, 0, glyph('A', White, Black)));
    teletext_flash_tick();
    ASSERT_TRUE(flags & kVduFlashPhase);
    EXPECT_TRUE(shows(0, 0, blank(Black)));
    EXPECT_TRUE(shows(1, 0, blank(Black)));
    EXPECT_TRUE(shows(3, 0, glyph('B', White, Black))); // steady from its own cell
    teletext_flash_tick();
    ASSERT_FALSE(flags & kVduFlashPhase);
    EXPECT_TRUE(shows(1, 0, glyph('A', White, Black)));
}

TEST_F(Teletext, DoubleHeightUpperAndLowerHalvesOverTwoRows) {
    at(0, 3);
    put({141, 'A', 'Q'});
    at(0, 4);
    put({'B', 141, 'A'});
    at(0, 5);
    put("C");
    at(0, 8);
    put({141, 'D'});
    at(0, 9);
    put("E");
    EXPECT_TRUE(shows(1, 3, glyph('A', White, Black, Upper)));
    EXPECT_TRUE(shows(2, 3, glyph('Q', White, Black, Upper)));
    EXPECT_TRUE(shows(0, 4, blank(Black))); // before the code, a lower-half row shows spaces
    EXPECT_TRUE(shows(2, 4, glyph('A', White, Black, Lower)));
    EXPECT_TRUE(shows(0, 5, glyph('C', White, Black)));
    EXPECT_TRUE(shows(1, 8, glyph('D', White, Black, Upper)));
    EXPECT_TRUE(shows(0, 9, blank(Black))); // text without the code on the lower row is blank
}

TEST_F(Teletext, HoldRepeatsTheHeldMosaicInControlCells) {
    put({145, 'c', 158, 146, 147, 159, 148});
    at(0, 1);
    put({145, 'c', 146});
    EXPECT_TRUE(shows(1, 0, mosaic('c', false, Red, Black)));
    EXPECT_TRUE(shows(2, 0, mosaic('c', false, Red, Black)));    // hold, from its own cell
    EXPECT_TRUE(shows(3, 0, mosaic('c', false, Red, Black)));    // green from the next cell
    EXPECT_TRUE(shows(4, 0, mosaic('c', false, Green, Black)));  // yellow from the next cell
    EXPECT_TRUE(shows(5, 0, mosaic('c', false, Yellow, Black))); // release, from the next cell
    EXPECT_TRUE(shows(6, 0, blank(Black)));
    EXPECT_TRUE(shows(2, 1, blank(Black))); // without hold a control cell is a space
}

TEST_F(Teletext, ConcealAndTheBackgroundCodes) {
    put({131, 152, 'A', 135, 'B'});
    at(0, 1);
    put({132, 157, 131, 'Y', 156, 'K'});
    EXPECT_TRUE(shows(2, 0, blank(Black))); // concealed: yellow turned to the background
    EXPECT_TRUE(shows(4, 0, glyph('B', White, Black)));
    EXPECT_TRUE(shows(0, 1, blank(Black)));
    EXPECT_TRUE(shows(1, 1, blank(Blue))); // new background, from its own cell
    EXPECT_TRUE(shows(2, 1, blank(Blue)));
    EXPECT_TRUE(shows(3, 1, glyph('Y', Yellow, Blue)));
    EXPECT_TRUE(shows(4, 1, blank(Black))); // black background, from its own cell
    EXPECT_TRUE(shows(5, 1, glyph('K', Yellow, Black)));
}

TEST_F(Teletext, ScrollingAndClearingRedrawThePage) {
    at(0, 0);
    put({141, 'X'});
    at(0, 1);
    put({141, 'Y'});
    at(0, 2);
    put({141, 'Z'});
    at(0, 24);
    put({129, 'R', 10}); // the line feed on the last row scrolls the page up
    EXPECT_TRUE(shows(1, 0, glyph('Y', White, Black, Upper)));
    EXPECT_TRUE(shows(1, 1, glyph('Z', White, Black, Lower)));
    EXPECT_TRUE(shows(1, 23, glyph('R', Red, Black)));
    EXPECT_TRUE(shows(1, 24, blank(Black)));
    put({12});
    for (int row = 0; row < kTeletextRows; row += 12)
        for (int column = 0; column < kTeletextColumns; column += 13)
            EXPECT_TRUE(shows(column, row, blank(Black)));
}

TEST_F(Teletext, VduFiveAndGraphicsAreRefused) {
    EXPECT_TRUE(teletext_active());
    put({5, 'A'});
    EXPECT_FALSE(sa().vdu.vdu_flags & kVduAtGraphics);
    EXPECT_TRUE(shows(0, 0, glyph('A', White, Black)));
    put({22, 0});
    EXPECT_FALSE(teletext_active());
}

// Paints the page one colour no cell can have, so that the cells a store draws can be counted.
constexpr Rgb kUnpainted = 0x010203;
void unpaint_page() {
    ShadowScreen &screen = shadow_screen();
    screen.fill_rect(Rect{0, 0, 640, 500}, kUnpainted);
}
// The cells drawn since the page was unpainted; a cell drawn in part fails the test.
int cells_drawn() {
    int drawn = 0;
    for (int row = 0; row < kTeletextRows; row++)
        for (int column = 0; column < kTeletextColumns; column++) {
            int left = 0;
            for (int y = 0; y < kH; y++)
                for (int x = 0; x < kW; x++)
                    left += shadow_screen().pixel(column * kW + x, row * kH + y) == kUnpainted;
            EXPECT_TRUE(left == 0 || left == kW * kH) << "cell (" << column << ", " << row << ")";
            drawn += left == 0;
        }
    return drawn;
}

TEST_F(Teletext, AStoreDrawsOnlyTheCellsItsChangeCanAffect) {
    struct Case {
        const char *what;
        std::initializer_list<int> page; // written from the top-left, rows ended by CR LF
        int column, row, code, drawn;
    };
    const Case cases[] = {
        {"a letter over a letter", {'H', 'E', 'L', 'L', 'O'}, 0, 0, 'J', 1},
        {"the same code again", {'H', 'E', 'L', 'L', 'O'}, 1, 0, 'E', 0},
        {"a control code: the rest of the row", {'H', 'E', 'L', 'L', 'O'}, 5, 0, 129, 35},
        {"a mosaic under hold: the cells showing it",
         {145, 'c', 158, 146, 147, 159, 148, 'x'},
         1,
         0,
         'f',
         5},
        {"a mosaic without hold", {145, 'c', 146, 147}, 1, 0, 'f', 1},
        {"a letter in a lower-half row", {141, 'A', 13, 10, 141, 'A'}, 1, 1, 'B', 1},
        // Row 0 becomes double: row 1 becomes its lower half, and row 2, the lower half of
        // row 1 until now, becomes an ordinary row again.
        {"double height added", {'A', 13, 10, 141, 'A', 13, 10, 'C'}, 0, 0, 141, 120},
        {"double height removed", {141, 'A', 13, 10, 141, 'A', 13, 10, 'C'}, 0, 0, ' ', 120},
        {"double height again in the row", {141, 'A', 141, 13, 10, 'B'}, 2, 0, 'A', 38},
    };
    for (const Case &c : cases) {
        put({12});
        for (int b : c.page)
            put({b});
        unpaint_page();
        at(c.column, c.row);
        put({27, c.code});
        EXPECT_EQ(cells_drawn(), c.drawn) << c.what;
    }
}

TEST_F(Teletext, AfterEveryStoreThePageIsAsDrawnAfresh) {
    // Codes weighted towards those that change more than their own cell.
    static const uint8_t kCodes[] = {141, 141, 140, 13,  129, 145, 146, 158, 159, 154, 153,
                                     136, 137, 152, 157, 156, 'A', 'c', 127, ' ', 255, 96};
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    static uint32_t stored[640 * 500];
    for (int i = 0; i < 300; i++) {
        at(int(next(6)), int(next(8)));
        put({27, kCodes[next(sizeof kCodes)]});
        for (int y = 0; y < 500; y++)
            for (int x = 0; x < 640; x++)
                stored[y * 640 + x] = shadow_screen().pixel(x, y);
        teletext_redraw_page();
        int differ = 0;
        for (int y = 0; y < 500; y++)
            for (int x = 0; x < 640; x++)
                differ += stored[y * 640 + x] != shadow_screen().pixel(x, y);
        ASSERT_EQ(differ, 0) << "after store " << i;
    }
}

TEST_F(Teletext, AFlashTickDrawsOnlyTheFlashingCells) {
    put({136, 'A', 'B', 137, 'C'});
    at(0, 2);
    put({136, 'D'});
    unpaint_page();
    teletext_flash_tick();
    EXPECT_EQ(cells_drawn(), 3);
}

TEST_F(Teletext, RandomBytesNeverDrawOutsideThePage) {
    ShadowScreen &screen = shadow_screen();
    screen.fill_rect(Rect{640, 0, 1600, 1200}, kUnpainted);
    screen.fill_rect(Rect{0, 500, 640, 1200}, kUnpainted);
    uint32_t seed = 99;
    StaticArea &s = sa();
    for (int i = 0; i < 200000; i++) {
        seed = seed * 1103515245u + 12345u;
        uint8_t b = uint8_t(seed >> 16);
        // Every mode change stays in MODE 7.
        if (s.bytes_needed == 0 && b == 22) b = 0;
        if (s.bytes_needed == 9 && s.pending_code == 23 && b == 22) b = 0;
        vdu_write(b);
    }
    ASSERT_TRUE(teletext_active());
    int outside = 0;
    for (int y = 0; y < 1200; y++)
        for (int x = 0; x < 1600; x++)
            outside += (x >= 640 || y >= 500) && screen.pixel(x, y) != kUnpainted;
    EXPECT_EQ(outside, 0);
}

} // namespace
