// Screen modes through vdu_write: the mode table, the EGA remapping, user-defined modes, colour
// masks, graphics actions, and the scaled bold font of a wide-cell mode.
#include "vdu_fixture.h"

#include "core/errors.h"
#include "vdu/system_font_glyphs.h"

using namespace zorb;
using namespace zorb::test;

namespace {

using Modes = VduTest;

// Sends the bytes one at a time and returns the number of the first BasicError thrown, or -1 if
// all are accepted; bytes after the one that throws are never sent.
int bad_mode_error(std::initializer_list<int> bytes) {
    try {
        for (int b : bytes)
            vdu_write(uint8_t(b));
    } catch (const BasicError &e) {
        return e.number;
    }
    return -1;
}

TEST_F(Modes, ModeSetsGeometryColoursAndClearsTheScreen) {
    out("text");
    // Mode byte 135 must land on mode 7, as the next check requires.
    out({22, 135});
    EXPECT_EQ(v().mode, 7);
    struct Case {
        int mode, width, height, cw, ch, mask;
    } cases[] = {{0, 640, 512, 8, 16, 1},  {1, 640, 512, 16, 16, 3},  {3, 640, 500, 8, 20, 15},
                 {7, 640, 500, 16, 20, 7}, {20, 800, 600, 8, 20, 15}, {31, 1600, 1200, 16, 16, 15},
                 {33, 640, 400, 16, 16, 3}};
    // dot_width is the cell width over 8, so mode 1 gives 16 / 8 = 2, and the text foreground is
    // white masked by the mode, so mode 1 gives 7 & 3 = 3.
    for (const Case &c : cases) {
        out({22, c.mode});
        EXPECT_EQ(v().mode, c.mode);
        EXPECT_EQ(sa().screen_width, c.width) << c.mode;
        EXPECT_EQ(sa().screen_height, c.height) << c.mode;
        EXPECT_EQ(sa().char_width, c.cw) << c.mode;
        EXPECT_EQ(sa().char_height, c.ch) << c.mode;
        EXPECT_EQ(v().colour_mask, c.mask) << c.mode;
        EXPECT_EQ(v().dot_width, c.cw / 8);
        EXPECT_EQ(v().text_right, c.width);
        EXPECT_EQ(v().text_bottom, c.height);
        EXPECT_EQ(v().text_fg, 7 & c.mask);
        EXPECT_EQ(v().text_bg, 0);
    }
    // The text written before the first change is gone, and the far corner of the 1600 x 1200 mode
    // reads black.
    EXPECT_EQ(cells(0, 0, 4), "    ");
    EXPECT_EQ(pixel(1599, 1199), 0u);
    // Mode 34 is refused, and the variables must stay byte for byte as they were.
    VduVariables before = v();
    EXPECT_EQ(bad_mode_error({22, 34}), kErrBadMode);
    EXPECT_EQ(std::memcmp(&before, &v(), sizeof before), 0);
}

// With flags 0x06, modes 0 and 7 become 16 and 3; with 0x04, mode 0 becomes 32 and 7 stays; no
// flags, or a mode such as 20, leaves the number alone.
TEST_F(Modes, EgaFlagsRemapTheLowModes) {
    struct Case {
        uint8_t flags;
        int asked, got;
    } cases[] = {{0x06, 0, 16}, {0x06, 7, 3}, {0x04, 0, 32},
                 {0x04, 7, 7},  {0x00, 0, 0}, {0x06, 20, 20}};
    for (const Case &c : cases) {
        v().vdu_flags = c.flags;
        out({22, c.asked});
        EXPECT_EQ(v().mode, c.got) << int(c.flags) << " " << c.asked;
        EXPECT_EQ(v().vdu_flags & 0x06, c.flags); // MODE keeps the EGA flags
    }
}

TEST_F(Modes, ColourNumbersAreMaskedByTheMode) {
    // With mask 3, foreground 5 is 5 & 3 = 1, and 130 sets the background to 130 & 3 = 2.
    out({22, 1, 17, 5, 17, 130});
    EXPECT_EQ(v().text_fg, 1);
    EXPECT_EQ(v().text_bg, 2);
    out({18, 4, 0});
    EXPECT_EQ(v().gfx_fg_rop, kRopXor);
    EXPECT_EQ(v().gfx_fg_colour, 3);
    out({18, 5, 1, 18, 2, 129});
    EXPECT_EQ(v().gfx_fg_rop, kRopNop);
    EXPECT_EQ(v().gfx_fg_colour, 1);
    EXPECT_EQ(v().gfx_bg_rop, kRopMask);
    EXPECT_EQ(v().gfx_bg_colour, 1);
}

TEST_F(Modes, UserDefinedMode) {
    // The width is 0x41 + 6 * 256 = 1601, and after the refusal the mode still reads 255.
    EXPECT_EQ(bad_mode_error({23, 22, 0x41, 6, 100, 0, 8, 16, 16, 0}), kErrBadMode); // 1601 wide
    EXPECT_EQ(v().mode, 255);
    EXPECT_EQ(bad_mode_error({23, 22, 32, 3, 0xFF, 0xFF, 8, 16, 16, 0}), kErrBadMode); // height -1
    EXPECT_EQ(sa().screen_width, 800); // taken before the height was refused
    EXPECT_EQ(bad_mode_error({23, 22, 32, 3, 88, 2, 0, 16, 16, 0}), kErrBadMode); // no cell width
    // The width is 32 + 3 * 256 = 800 and the height 88 + 2 * 256 = 600, with cells of 8 x 16.
    out({23, 22, 32, 3, 88, 2, 8, 16, 0, 0});                                     // 800 x 600
    EXPECT_EQ(sa().screen_height, 600);
    EXPECT_EQ(v().colour_mask, 255);
    // 800 / 8 gives 100 columns, so 99 is the last, and 600 / 16 = 37.5 rows lets row 37 in but
    // leaves 38 ignored.
    out({31, 99, 36});
    EXPECT_EQ(vdu_pos(), 99);
    EXPECT_EQ(vdu_vpos(), 36);
    out({31, 0, 37}); // 37 rows and the edge
    EXPECT_EQ(vdu_vpos(), 37);
    out({31, 0, 38});
    EXPECT_EQ(vdu_vpos(), 37);
}

// Mode 1 cells are 16 wide: pixel x is lit if source bit x / 2 or (x - 1) / 2 is set, so each dot
// fills three pixels unless its neighbour is set too.
TEST_F(Modes, WideCellModeDrawsTheGlyphScaledAndBold) {
    out({22, 1});
    out("H");
    Rgb ink = rgb(200, 200, 200), paper = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            auto src = [&](int sx) {
                return sx >= 0 && (kSystemFixedGlyphs['H'][y] & (0x80 >> sx));
            };
            bool on = src(x / 2) || (x > 0 && src((x - 1) / 2));
            ASSERT_EQ(pixel(x, y), on ? ink : paper) << x << "," << y;
        }
    EXPECT_EQ(v().text_x, 16);
}

} // namespace
