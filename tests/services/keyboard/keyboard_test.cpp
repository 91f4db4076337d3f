// The key reader: key scans through the host, the pause keys, function-key strings on their way
// out of the KeyBuffer, *EXEC before the keyboard, ADVAL's key buffer count, MOUSE, and TIME$.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "core/arena.h"
#include "core/stack.h"
#include "core/text.h"
#include "core/tokens.h"
#include "host/keys.h"
#include "services/files/files_fixture.h"
#include "services/keyboard/keyboard.h"
#include "services/keyboard/mouse.h"
#include "services/keyboard/time_string.h"
#include "values/eval.h"
#include "vdu/pause.h"

using namespace zorb;

namespace {

// Keys held down and a pointer position, as a window would report them.
struct HeldKeysHost : Host {
    // Virtual key codes key_down reports as held.
    std::set<int> down;
    // Every code key_down was asked about, so a test can show that no host call was made at all.
    std::set<int> asked;
    Point at{0, 0};
    int run(const WindowSettings &) override { return 0; }
    bool key_down(int vk) override {
        asked.insert(vk);
        return down.count(vk) != 0;
    }
    Point pointer() override { return at; }
};

class Keyboard : public ::testing::Test {
  protected:
    HeldKeysHost keys;
    void SetUp() override {
        ASSERT_EQ(arena_reserve(), nullptr);
        StaticArea &s = sa();
        s.key_buffer = kKeyBuffer;
        s.key_read = s.key_write = 0;
        s.key_expansion_count = 0;
        s.io_redirect = 0;
        s.exec_channel = 0;
        s.signal_flags = 0;
        // With all 256 bytes zero, every function key's record has length 0 and so defines
        // nothing.
        std::memset(host(kKeyStrings), 0, 256);
        s.heap_top = kInitialPage;
        g_sp = g_stack_base = kInitialPage + 0x10000;
        g_host = &keys;
    }
    void TearDown() override { g_host = nullptr; }

    // *KEY n's record written into the page, after records 1 to n-1 of length 0.
    static void define_key(int n, const std::string &text) {
        uint8_t *page = host(kKeyStrings);
        page[n - 1] = uint8_t(text.size());
        std::memcpy(page + n, text.data(), text.size());
    }
    // Reads poll_key until kNoKey, writing each code in decimal with a trailing space, e.g. "65 66
    // ".
    static std::string drain() {
        std::string got;
        for (int k; (k = poll_key()) != kNoKey;)
            got += std::to_string(k) + " ";
        return got;
    }
    // Runs the text as the evaluator would read it after a statement's keyword.
    static void at_text(const char *text) {
        static uint8_t buffer[64];
        std::strcpy(reinterpret_cast<char *>(buffer), text);
        buffer[std::strlen(text)] = 13;
        g_p = buffer;
    }
};

} // namespace

TEST_F(Keyboard, KeyScansAskTheHostForTheNumbersKey) {
    struct Case {
        int32_t n;
        int vk; // the virtual key the number names
    } cases[] = {
        {-1, 16},   {-2, 17},   {-4, 160},  {-10, 1},  {-11, 4},  {-12, 2},   {-17, 81},
        {-26, 37},  {-42, 40},  {-58, 38},  {-74, 13}, {-99, 32}, {-113, 27}, {-114, 112},
        {-122, 39}, {-257, 16}, {-355, 32}, {-66, 65}, {-98, 90}, {-48, 8},   {-45, 19},
    };
    // Each number must read -1 while its virtual key alone is held and 0 once nothing is; -1 and
    // -257 both name key 16.
    for (const Case &c : cases) {
        keys.down = {c.vk};
        EXPECT_EQ(inkey(c.n), -1) << c.n;
        keys.down.clear();
        EXPECT_EQ(inkey(c.n), 0) << c.n;
    }
}

TEST_F(Keyboard, NumbersWithoutAKeyAreNeverDownAndLowBytesBelow128Give87) {
    for (int vk = 0; vk < 256; ++vk)
        keys.down.insert(vk);
    // Even with all 256 keys held, these numbers give 0 and never reach the host.
    for (int32_t n : {-13, -16, -76, -81, -93, -96, -110, -126, -128}) {
        keys.asked.clear();
        EXPECT_EQ(inkey(n), 0) << n;
        EXPECT_TRUE(keys.asked.empty()) << n;
    }
    // Each of these has a low byte below 128: -129 is 0xFFFFFF7F, low byte 127, and -256 and -512
    // have low byte 0.
    for (int32_t n : {-129, -200, -256, -400, -512})
        EXPECT_EQ(inkey(n), 87) << n;
}

TEST_F(Keyboard, OutputIsHeldByPauseOrByShiftWithCtrl) {
    EXPECT_FALSE(output_hold_keys_down());
    // Shift (16) alone does not hold output, Shift with Ctrl (16 and 17) does, and 19 alone does.
    keys.down = {16};
    EXPECT_FALSE(output_hold_keys_down());
    keys.down = {16, 17};
    EXPECT_TRUE(output_hold_keys_down());
    keys.down = {19};
    EXPECT_TRUE(output_hold_keys_down());
    keys.down = {16};
    // A held key's code comes back; with nothing held and escape signalled, -1 does.
    EXPECT_EQ(read_key_for_pause(), 16);
    keys.down.clear();
    set_signal(kSignalEscape);
    EXPECT_EQ(read_key_for_pause(), -1);
}

TEST_F(Keyboard, FunctionKeyStringsReplaceTheirKeys) {
    define_key(1, "AB");
    uint8_t *page = host(kKeyStrings);
    // Key 16 "Q" after key 1's two bytes: Ctrl+Left (128) and the wheel towards the user (140)
    // both select it.
    page[3 + 14] = 1;
    page[3 + 15] = 'Q';
    // Key 24, Backspace's, last of all.
    page[3 + 23] = 1;
    page[3 + 24] = 'Z';
    for (int code : {145, 128, 140, 8, 146, 144, 156, 155, 65})
        key_insert(uint8_t(code));
    // 145 gives key 1's "AB" (65 66), 128 and 140 each give key 16's Q (81), 8 gives key 24's Z
    // (90); 146 would select key 2, whose length is 0, so it passes through as 146 along with the
    // rest.
    EXPECT_EQ(drain(), "65 66 81 81 90 146 144 156 155 65 ");
}

TEST_F(Keyboard, AChainOfRecordsPastThePageDefinesNoKey) {
    define_key(1, "AB");
    // Key 2's text would run from byte 4 for 253 bytes, to 257, one past the page.
    host(kKeyStrings)[3] = 253; // key 2 claims more than the page holds
    key_insert(145);
    key_insert(8);
    // Even key 1's well-formed record is not used: 145 comes out unexpanded.
    EXPECT_EQ(drain(), "145 8 ");
}

TEST_F(Keyboard, AnExpansionInProgressComesBeforeTheBuffer) {
    define_key(1, "XYZ");
    key_insert(145);
    key_insert('a');
    // poll_key, inkey(0) and read_key all take the rest of the expansion before the buffered 'a'.
    EXPECT_EQ(poll_key(), 'X');
    EXPECT_EQ(inkey(0), 'Y');
    EXPECT_EQ(read_key(), 'Z');
    EXPECT_EQ(read_key(), 'a');
}

TEST_F(Keyboard, AdvalCountsTheKeyBuffersFreeSpace) {
    // Parses n as ADVAL's argument and returns the low word of the result.
    auto adval = [](const char *n) {
        at_text(n);
        return function_entry(kTokAdval)().num().lo;
    };
    // The empty buffer has 255 free slots; five inserts leave 250, and the key polled back frees
    // one, giving 251.
    EXPECT_EQ(adval("-1"), 255u);
    for (int i = 0; i < 5; ++i)
        key_insert('k');
    EXPECT_EQ(adval("-2"), 250u);
    poll_key();
    EXPECT_EQ(adval("-4"), 251u);
    EXPECT_EQ(adval("-5"), 16u);
    EXPECT_EQ(adval("1"), 0u);
}

TEST_F(Keyboard, MouseGivesGraphicsUnitsFromTheBottomLeftAndTheButtons) {
    StaticArea &s = sa();
    s.screen_height = 512;
    s.vdu.origin_x = s.vdu.origin_y = 0;
    // Pixel row 511 is the bottom row, which maps to Y 0 with the origin at 0.
    keys.at = {0, 511};
    at_text("X%,Y%,B%");
    statement_mouse();
    EXPECT_EQ(s.static_int['X' - 'A'], 0);
    EXPECT_EQ(s.static_int['Y' - 'A'], 0);
    EXPECT_EQ(s.static_int['B' - 'A'], 0);

    keys.at = {10, 100};
    keys.down = {1, 2};
    s.vdu.origin_x = 100;
    s.vdu.origin_y = -4;
    at_text("X%, Y%, B%");
    statement_mouse();
    // Two graphics units per pixel, less the origin: 2 * 10 - 100 gives -80, and 2 * (511 - 100) -
    // (-4) gives 826.
    EXPECT_EQ(s.static_int['X' - 'A'], 2 * 10 - 100);
    EXPECT_EQ(s.static_int['Y' - 'A'], 2 * (511 - 100) + 4);
    // Virtual key 1 counts 4 and key 2 counts 1, so both held give 5; key 4 alone gives 2.
    EXPECT_EQ(s.static_int['B' - 'A'], 4 + 1);
    keys.down = {4};
    at_text("X%,Y%,B%");
    statement_mouse();
    EXPECT_EQ(s.static_int['B' - 'A'], 2);
}

TEST_F(Keyboard, MouseRefusesStringTargetsAndWantsCommas) {
    auto error = [](const char *text) {
        at_text(text);
        try {
            statement_mouse();
        } catch (const BasicError &e) {
            return e.number;
        }
        return -1;
    };
    // A string target, a number in place of a variable, and a missing comma between targets each
    // raise their own error.
    EXPECT_EQ(error("X%,$P%,B%"), kErrBadMouseVariable);
    EXPECT_EQ(error("X% Y%,B%"), kErrMissingComma);
    EXPECT_EQ(error("1,Y%,B%"), kErrBadMouseVariable);
}

TEST(TimeString, TheTwentyFourCharacters) {
    char out[kTimeStringLength + 1] = {};
    // Fields run year, month, day of week, day, hour, minute, second, then one more; day of week 0
    // prints Sun and 6 prints Sat, and each field is zero-padded.
    format_time_string(LocalTime{2003, 12, 0, 7, 14, 5, 9, 0}, out);
    EXPECT_STREQ(out, "Sun.07 Dec 2003,14:05:09");
    format_time_string(LocalTime{1999, 1, 6, 31, 0, 0, 0, 0}, out);
    EXPECT_STREQ(out, "Sat.31 Jan 1999,00:00:00");
}

TEST(TimeString, AssignmentsSetTheFieldsTheirTextGives) {
    const LocalTime start{2010, 6, 2, 15, 8, 9, 10, 500};
    struct Case {
        const char *text;
        LocalTime want;
    } cases[] = {
        {"12:30", {2010, 6, 2, 15, 12, 9, 10, 500}},
        {"12:30:45", {2010, 6, 2, 15, 12, 30, 45, 0}},
        {" 12 : 30 : 45 ", {2010, 6, 2, 15, 12, 30, 45, 0}},
        {"12:30:45 later", {2010, 6, 2, 15, 12, 30, 10, 500}},
        {"07 Dec 2003", {2003, 12, 2, 7, 8, 9, 10, 500}},
        {"7 dEC 1999", {1999, 12, 2, 7, 8, 9, 10, 500}},
        {"Sun.07 Dec 2003,14:05:09", {2003, 12, 2, 7, 14, 5, 9, 0}},
        {"date 1 Feb 2001 time 01:02:03", {2001, 2, 2, 1, 1, 2, 3, 0}},
        {"5", {2010, 6, 2, 5, 8, 9, 10, 500}},
        {"7 Sun 2000", {2000, 13, 2, 7, 8, 9, 10, 500}},
        {"no digits", start},
    };
    for (const Case &c : cases) {
        LocalTime t = start;
        parse_time_assignment(reinterpret_cast<const uint8_t *>(c.text), uint32_t(strlen(c.text)),
                              t);
        EXPECT_EQ(std::memcmp(&t, &c.want, sizeof t), 0) << c.text;
    }
}

TEST(TimeString, OnlyValidTimesAreSet) {
    // 2024 is a leap year, so 29 February is valid; in 2023 it is not.
    EXPECT_TRUE(valid_local_time({2024, 2, 0, 29, 23, 59, 59, 999}));
    EXPECT_FALSE(valid_local_time({2023, 2, 0, 29, 0, 0, 0, 0}));
    EXPECT_FALSE(valid_local_time({2000, 13, 0, 7, 0, 0, 0, 0}));
    EXPECT_FALSE(valid_local_time({2000, 1, 0, 7, 24, 0, 0, 0}));
    EXPECT_FALSE(valid_local_time({3, 12, 0, 7, 0, 0, 0, 0}));

    const char text[] = "Sun.07 Dec 2003,14:05:09";
    assign_time_string(reinterpret_cast<const uint8_t *>(text), sizeof text - 1);
    LocalTime now = local_time_now();
    EXPECT_EQ(now.year, 2003);
    EXPECT_EQ(now.month, 12);
    EXPECT_EQ(now.day, 7);
    EXPECT_EQ(now.day_of_week, 0); // a Sunday
    EXPECT_EQ(now.hour, 14);
    EXPECT_EQ(now.minute, 5);
    // The clock keeps running after the assignment, so seconds may have moved on from 9.
    EXPECT_LE(now.second, 10);
    // Month 13 fails validation, so the clock keeps December.
    set_local_time({2003, 13, 0, 7, 14, 5, 9, 0});
    EXPECT_EQ(local_time_now().month, 12);
}

// Built on FilesTest so the file lands in the temporary directory and every channel starts closed.
class ExecChannel : public FilesTest {};

// *EXEC feeds read_key before the keyboard and closes at its end; INKEY never reads it.
TEST_F(ExecChannel, ReadKeyTakesTheFileFirstAndClosesItAtItsEnd) {
    write_file("keys.txt", "ab");
    int c = open(kOpenIn, "keys.txt");
    ASSERT_NE(c, 0);
    sa().exec_channel = uint32_t(c);
    sa().key_buffer = kKeyBuffer;
    sa().key_read = sa().key_write = 0;
    sa().key_expansion_count = 0;
    key_insert('k');
    // inkey(0) takes the buffered 'k' rather than the exec file.
    EXPECT_EQ(inkey(0), 'k');
    key_insert('z');
    EXPECT_EQ(read_key(), 'a');
    EXPECT_EQ(sa().exec_channel, uint32_t(c));
    EXPECT_EQ(read_key(), 'b');
    // The channel is cleared as soon as its last byte is read, not at a later read past the end,
    // so the next read_key falls through to the buffer's 'z'.
    EXPECT_EQ(sa().exec_channel, 0u);
    EXPECT_EQ(read_key(), 'z');
}
