// The text side of the VDU driver seen through vdu_write: the transcript, the CharMap, the text
// cursor, wrapping and scrolling, viewports, and the codes that read or steer them.
#include "vdu_fixture.h"

#include <cstring>
#include <string>
#include <vector>

using namespace zorb;
using namespace zorb::test;

namespace {
const std::string kBlank80(80, ' ');

using TextOutput = VduTest;

TEST_F(TextOutput, TranscriptHasDrawnCharactersAndActedLineFeedsOnly) {
    out("AB\r\nC");
    out({9, 8, 11, 7, 30, 17, 10, 31, 1, 2}); // the 10 after 17 is a colour, not a line feed
    out({27, 200});
    EXPECT_EQ(recorder.transcript, "AB\nC\xC8");
    EXPECT_EQ(recorder.beeps, 1);
    EXPECT_EQ(v().text_fg, 10);
    EXPECT_EQ(cells(0, 0, 2), "AB");
    EXPECT_EQ(cells(1, 0, 2), "C ");
    EXPECT_EQ(cells(2, 1, 1), "\xC8"); // VDU 27 drew at the tab position
}

TEST_F(TextOutput, FullRowOnLastLineDefersTheScrollToTheNextCharacter) {
    out({31, 0, 30});
    out("top");
    out({31, 0, 31});
    out(std::string(80, 'x'));
    EXPECT_EQ(v().text_x, 0);
    EXPECT_EQ(v().text_y, 512); // one row below the viewport, nothing scrolled yet
    EXPECT_EQ(cells(30, 0, 3), "top");
    EXPECT_EQ(recorder.transcript, "top" + std::string(80, 'x')); // no newline for a wrap
    out("Y");
    EXPECT_EQ(cells(29, 0, 3), "top");
    EXPECT_EQ(cells(30, 0, 80), std::string(80, 'x'));
    EXPECT_EQ(cells(31, 0, 2), "Y ");
    EXPECT_EQ(v().text_y, 496);
}

TEST_F(TextOutput, LineFeedAfterAFullLastRowScrollsAndTheNextCharacterScrollsAgain) {
    out({31, 0, 31});
    out(std::string(80, 'x'));
    out("\n");
    EXPECT_EQ(cells(30, 0, 80), std::string(80, 'x'));
    EXPECT_EQ(cells(31, 0, 80), kBlank80);
    EXPECT_EQ(v().text_y, 512);
    out("Y");
    EXPECT_EQ(cells(29, 0, 80), std::string(80, 'x'));
    EXPECT_EQ(cells(30, 0, 80), kBlank80);
    EXPECT_EQ(cells(31, 0, 1), "Y");
}

TEST_F(TextOutput, BackspaceAtTopLeftScrollsDownAndGoesToTheLastColumn) {
    out("AB");
    out({30, 8});
    EXPECT_EQ(v().text_x, 79 * 8);
    EXPECT_EQ(v().text_y, 0);
    EXPECT_EQ(cells(0, 0, 2), "  ");
    EXPECT_EQ(cells(1, 0, 2), "AB");
    out({28, 10, 20, 29, 5}); // the same inside a viewport: its own last column
    out({8});
    EXPECT_EQ(v().text_x, 29 * 8);
    EXPECT_EQ(v().text_y, 5 * 16);
}

TEST_F(TextOutput, DeleteIsBackspaceSpaceBackspace) {
    out("AB\x7F");
    EXPECT_EQ(cells(0, 0, 2), "A ");
    EXPECT_EQ(vdu_pos(), 1);
    EXPECT_EQ(recorder.transcript, "AB ");
}

TEST_F(TextOutput, TextViewportConfinesWrappingScrollingAndClearing) {
    out("outside");
    out({28, 10, 20, 29, 5}); // columns 10-29, rows 5-20
    EXPECT_EQ(v().text_left, 80);
    EXPECT_EQ(v().text_right, 240);
    EXPECT_EQ(v().text_top, 80);
    EXPECT_EQ(v().text_bottom, 336);
    EXPECT_EQ(v().text_x, 80); // the cursor was outside: homed to the viewport
    EXPECT_EQ(v().text_y, 80);
    out(std::string(25, 'a'));
    EXPECT_EQ(cells(5, 10, 20), std::string(20, 'a'));
    EXPECT_EQ(cells(6, 9, 7), " aaaaa ");
    EXPECT_EQ(vdu_pos(), 5);
    EXPECT_EQ(vdu_vpos(), 1);
    for (int i = 0; i < 15; i++)
        out("\r\n");
    EXPECT_EQ(cells(5, 10, 5), "aaaaa"); // scrolled up one row inside the viewport
    EXPECT_EQ(cells(5, 0, 10), std::string(10, ' '));
    EXPECT_EQ(cells(0, 0, 7), "outside");
    out({12});
    EXPECT_EQ(cells(5, 10, 20), std::string(20, ' '));
    EXPECT_EQ(cells(0, 0, 7), "outside");
    EXPECT_EQ(v().text_x, 80);
    EXPECT_EQ(v().text_y, 80);
    out({26});
    EXPECT_EQ(v().text_right, 640);
    EXPECT_EQ(v().text_bottom, 512);
    EXPECT_EQ(v().text_x, 0);
}

TEST_F(TextOutput, TextViewportThatDoesNotFitChangesNothing) {
    out({31, 3, 4});
    struct Case {
        int l, b, r, t;
    } bad[] = {{10, 20, 5, 5}, {0, 31, 80, 0}, {0, 32, 79, 0}, {0, 31, 255, 0}, {0, 5, 10, 6}};
    for (const Case &c : bad) {
        out({28, c.l, c.b, c.r, c.t});
        EXPECT_EQ(v().text_right, 640) << c.l << "," << c.b << "," << c.r << "," << c.t;
        EXPECT_EQ(v().text_bottom, 512);
        EXPECT_EQ(vdu_pos(), 3);
        EXPECT_EQ(vdu_vpos(), 4);
    }
    out({28, 0, 31, 79, 0}); // the whole screen is accepted and leaves the cursor where it is
    EXPECT_EQ(vdu_pos(), 3);
}

TEST_F(TextOutput, TabAcceptsTheViewportEdgesAndIgnoresWhatLiesBeyond) {
    out({28, 10, 20, 29, 5});
    struct Case {
        int x, y;
        bool moves;
    } cases[] = {{20, 0, true},   {0, 16, true},   {21, 0, false}, {0, 17, false},
                 {128, 0, false}, {0, 128, false}, {19, 15, true}};
    for (const Case &c : cases) {
        out({31, 1, 1});
        out({31, c.x, c.y});
        EXPECT_EQ(vdu_pos(), c.moves ? c.x : 1) << c.x << "," << c.y;
        EXPECT_EQ(vdu_vpos(), c.moves ? c.y : 1) << c.x << "," << c.y;
    }
}

TEST_F(TextOutput, DisabledOutputDropsCharactersAndCodesUntilVdu6) {
    out({21});
    out("hidden\r\n");
    out({17, 65, 31, 5, 5}); // parameters still taken: 65 is not drawn
    out({6});
    out("ok");
    EXPECT_EQ(recorder.transcript, "ok");
    EXPECT_EQ(v().text_fg, 0);
    EXPECT_EQ(cells(0, 0, 8), "ok      ");
}

TEST_F(TextOutput, Vdu23SetsTheCaretAndIgnoresUnusedFunctions) {
    out({23, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(v().caret_top & 0x20);
    out({23, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(v().caret_top & 0x20);
    out({23, 0, 10, 3, 0, 0, 0, 0, 0, 0, 23, 0, 11, 9, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(v().caret_top, 3);
    EXPECT_EQ(v().caret_bottom, 9);
    VduVariables before = v();
    out({23, 10, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(std::memcmp(&before, &v(), sizeof before), 0);
    EXPECT_EQ(recorder.transcript, "");
    uint8_t block[9] = {10};
    osword(block);
    EXPECT_EQ(block[1], 0); // 10 was not redefined
}

TEST_F(TextOutput, OswordReturnsDefinitionsAndTheBuiltInPatterns) {
    struct Case {
        uint8_t c;
        uint8_t pattern[8];
    } builtin[] = {{32, {0, 0, 0, 0, 0, 0, 0, 0}},
                   {48, {0x78, 0xCC, 0xDC, 0xFC, 0xEC, 0xCC, 0x78, 0}},
                   {65, {0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0xCC, 0}},
                   {97, {0, 0, 0x78, 0x0C, 0x7C, 0xCC, 0x7C, 0}},
                   {127, {0, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0}},
                   {200, {0, 0, 0, 0, 0, 0, 0, 0}}};
    for (const Case &c : builtin) {
        uint8_t block[9] = {c.c};
        osword(block);
        EXPECT_EQ(std::memcmp(block + 1, c.pattern, 8), 0) << int(c.c);
    }
    out({23, 65, 1, 2, 3, 4, 5, 6, 7, 8, 23, 200, 8, 7, 6, 5, 4, 3, 2, 1});
    uint8_t a[9] = {65}, e[9] = {200};
    osword(a);
    osword(e);
    EXPECT_EQ(std::vector<uint8_t>(a + 1, a + 9), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(std::vector<uint8_t>(e + 1, e + 9), (std::vector<uint8_t>{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(TextOutput, OsbyteReadsTheCellUnderTheCursor) {
    out("Hi");
    out({31, 1, 0});
    EXPECT_EQ(osbyte(), uint32_t('i') << 8);
    out({31, 5, 0});
    EXPECT_EQ(osbyte(), uint32_t(' ') << 8);
}

TEST_F(TextOutput, PagedModeCountsScrollsFromTheCursorRow) {
    out({31, 0, 31, 14});
    EXPECT_EQ(v().page_count, 0x80 + 25);
    for (int i = 0; i < 25; i++)
        out("\n");
    EXPECT_EQ(v().page_count, 0x80); // 25 scrolls taken
    out("\n");                       // the 26th pauses and starts counting again
    EXPECT_EQ(v().page_count, 0x80 + 25);
    out({30, 14});
    EXPECT_EQ(v().page_count, 0x80); // near the top: a pause at every scroll
    out({15});
    EXPECT_EQ(v().page_count, 0);
}

TEST_F(TextOutput, CursorMovesWithinTheViewport) {
    out({28, 10, 20, 29, 5});
    out({11}); // up at the top row scrolls the viewport down, the cursor stays
    EXPECT_EQ(vdu_vpos(), 0);
    out({31, 19, 3, 9}); // right from the last column goes to the start of the next row
    EXPECT_EQ(vdu_pos(), 0);
    EXPECT_EQ(vdu_vpos(), 4);
    out({31, 19, 15, 9}); // ... and on the last row scrolls
    EXPECT_EQ(vdu_pos(), 0);
    EXPECT_EQ(vdu_vpos(), 15);
    out({31, 7, 7, 13, 30});
    EXPECT_EQ(vdu_pos(), 0);
    EXPECT_EQ(vdu_vpos(), 0);
}

TEST_F(TextOutput, ScrollByOneCellMovesTextButNotTheCursor) {
    out("abc");
    out({23, 7, 1, 0, 0, 0, 0, 0, 0, 0}); // whole screen, contents right
    EXPECT_EQ(cells(0, 0, 4), " abc");
    out({23, 7, 1, 2, 0, 0, 0, 0, 0, 0}); // down
    EXPECT_EQ(cells(1, 0, 4), " abc");
    out({23, 7, 1, 3, 0, 0, 0, 0, 0, 0, 23, 7, 1, 1, 0, 0, 0, 0, 0, 0}); // up, then left
    EXPECT_EQ(cells(0, 0, 4), "abc ");
    EXPECT_EQ(vdu_pos(), 3);
    EXPECT_EQ(vdu_vpos(), 0);
    out({28, 1, 5, 10, 0, 23, 7, 0, 1, 0, 0, 0, 0, 0, 0, 0}); // inside the viewport only
    EXPECT_EQ(cells(0, 0, 4), "ac  ");
}

TEST_F(TextOutput, ParametersLandAtTheEndOfTheQueue) {
    out({25, 1, 2, 3, 4});
    EXPECT_EQ(sa().bytes_needed, 1);
    EXPECT_EQ(sa().pending_code, 25);
    out({5});
    EXPECT_EQ(sa().bytes_needed, 0);
    const uint8_t *q = sa().vdu_queue;
    EXPECT_EQ(std::vector<uint8_t>(q + 4, q + 9), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    out({17});
    vdu_abandon_sequence();
    out("A");
    EXPECT_EQ(cells(0, 0, 1), "A");
}

} // namespace
