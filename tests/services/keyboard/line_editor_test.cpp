// What the copy key shows while it waits for a key: the caret at the copy cursor and the cell at
// the edit position inverted, both put back before the key is acted on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/arena.h"
#include "core/output.h"
#include "host/keys.h"
#include "services/keyboard/line_editor.h"
#include "vdu/canvas.h"
#include "vdu/vdu.h"

using namespace zorb;

namespace {

// Types the scripted keys one at a time when the editor waits, noting where the caret was and
// the top-left pixels of the input row's columns 3 and 4.
struct ScriptedHost : Host {
    std::vector<uint8_t> keys;
    size_t next = 0;
    struct Seen {
        int32_t caret_x, caret_y;
        Rgb column3, column4;
    };
    std::vector<Seen> seen;
    int run(const WindowSettings &) override { return 0; }
    void want_key(bool) override {
        const ShadowScreen &screen = shadow_screen();
        seen.push_back(
            {sa().vdu.text_x, sa().vdu.text_y, screen.pixel(24, 16), screen.pixel(32, 16)});
        if (next < keys.size()) key_insert(keys[next++]);
    }
};

class CopyKey : public ::testing::Test {
  protected:
    ScriptedHost script;
    void SetUp() override {
        ASSERT_EQ(arena_reserve(), nullptr);
        vdu_create_screen(640, 512);
        vdu_init();
        StaticArea &s = sa();
        s.key_buffer = kKeyBuffer;
        s.key_read = s.key_write = 0;
        s.key_expansion_count = 0;
        s.io_redirect = 0;
        s.exec_channel = 0;
        s.signal_flags = 0;
        g_host = &script;
    }
    void TearDown() override { g_host = nullptr; }
    static void print(const char *text) {
        for (const char *c = text; *c; ++c)
            oswrch(uint8_t(*c));
    }
};

} // namespace

// The input row is row 1 with "ab" before the line. Typing x puts the edit position at column 3;
// Tab starts copying there, Up and Left Left reach the O of the row above, Tab copies it, Shift+Tab
// ends copy mode.
TEST_F(CopyKey, CaretAtTheCopyCursorAndTheEditCellInvertedWhileWaiting) {
    print("COPY ME\r\nab");
    const Rgb paper = shadow_screen().pixel(24, 16);
    script.keys = {'x', 9, 139, 136, 136, 9, 155, 13};
    uint8_t line[256];
    ASSERT_EQ(read_line(line), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(line), 3), "xO\r");

    ASSERT_EQ(script.seen.size(), 8u);
    const struct {
        int32_t x, y;
        bool column3_inverted, column4_inverted;
    } expected[] = {
        {16, 16, false, false}, {24, 16, false, false}, // editing
        {24, 16, true, false},  {24, 0, true, false},   // copying from the edit position, up
        {16, 0, true, false},   {8, 0, true, false},    // left, left
        {16, 0, false, true},                           // O copied: the edit position moved on
        {32, 16, false, false},                         // copy mode over
    };
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(script.seen[i].caret_x, expected[i].x) << i;
        EXPECT_EQ(script.seen[i].caret_y, expected[i].y) << i;
        if (i < 6) { // then column 3 holds the O
            EXPECT_EQ(script.seen[i].column3 != paper, expected[i].column3_inverted) << i;
        }
        EXPECT_EQ(script.seen[i].column4 != paper, expected[i].column4_inverted) << i;
    }
    EXPECT_EQ(shadow_screen().pixel(32, 16), paper);
    EXPECT_EQ(sa().vdu.text_y, 32); // after the line's CR LF
}
