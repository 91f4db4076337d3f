// The terminal's key sequences against the key codes the window gives for the same keys.
#include <gtest/gtest.h>

#include <string>

#include "host/tty/tty_keys.h"
#include "host/tty/tty_screen.h"

using namespace zorb;

namespace {

// The codes a run of bytes gives, then what a pause after them adds.
std::string decode(const std::string &bytes) {
    TtyKeyDecoder d;
    std::string got;
    TtyKey keys[2];
    auto note = [&](int n) {
        for (int i = 0; i < n; ++i)
            got += std::to_string(keys[i].code) + " ";
    };
    for (char b : bytes)
        note(d.feed(uint8_t(b), keys));
    note(d.timeout(keys));
    return got;
}

} // namespace

TEST(TtyKeys, SequencesGiveTheWindowsKeyCodes) {
    struct Case {
        const char *bytes, *codes;
    } cases[] = {
        {"aZ1 ", "97 90 49 32 "},
        {"\r\t\x7f\x08\x15", "13 9 8 8 21 "},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", "139 138 137 136 "},
        {"\x1bOA\x1bOD\x1bOH\x1bOF", "139 136 130 131 "},
        {"\x1b[1;5D\x1b[1;5C\x1b[1;5A\x1b[1;2D", "128 129 139 136 "},
        {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "130 131 130 131 130 131 "},
        {"\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~", "156 157 158 159 "},
        {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~\x1b[3;5~", "132 133 134 135 135 "},
        {"\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[23~\x1b[24~", "145 148 149 154 155 156 "},
        {"\x1b[1;2P\x1b[1;5P\x1b[1;6P\x1b[1;3P", "161 177 193 193 "},
        {"\x1b[21;2~\x1b[21;5~\x1b[21;6~\x1b[21;3~", "170 186 170 202 "},
        {"\x1b[[A\x1b[[E", "145 149 "},
        {"\x1b[Z\x1bOM", "155 13 "},
        {"\x1b[3;1;1;1;9;9~", "135 "}, // parameters past the fourth are dropped
        {"\x1b", "27 "},
        {"\x1b\x1b[A", "27 139 "},
        {"\x1bx", "-1 "},                                    // Alt with a letter gives no key
        {"\x1b[?1;2c\x1b[<0;3;4M\x1b[I", ""},                // terminal reports are not keys
        {"\xc3\xa9\xe2\x82\xac\xe2\x98\x83", "233 128 63 "}, // e acute, the euro, a snowman as ?
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.bytes), c.codes) << c.codes;
}

TEST(TtyKeys, HeldKeysAreReportedWithTheirModifiers) {
    TtyKeyDecoder d;
    TtyKey k[2];
    ASSERT_EQ(d.feed('Q', k), 1);
    EXPECT_EQ(k[0].virtual_key, 'Q');
    EXPECT_EQ(k[0].modifiers, kTtyShift);
    for (char b : std::string("\x1b[1;6D"))
        d.feed(uint8_t(b), k);
    EXPECT_EQ(k[0].virtual_key, 37);
    EXPECT_EQ(k[0].modifiers, kTtyShift | kTtyCtrl);
    ASSERT_EQ(d.feed(3, k), 1); // Ctrl+C arrives as a byte only when it is not the signal
    EXPECT_EQ(k[0].virtual_key, 'C');
    EXPECT_EQ(k[0].modifiers, kTtyCtrl);
}

TEST(TtyScreen, ColoursMapToTheNearestOfTheSixteen) {
    EXPECT_EQ(ansi_colour(0x000000), 0);
    EXPECT_EQ(ansi_colour(0xC80000), 1);
    EXPECT_EQ(ansi_colour(0x0000C8), 4);
    EXPECT_EQ(ansi_colour(0xC8C8C8), 7);
    EXPECT_EQ(ansi_colour(0x383838), 8);
    EXPECT_EQ(ansi_colour(0xFFFFFF), 15);
    EXPECT_EQ(ansi_colour(0xF83838), 9);
    EXPECT_EQ(ansi_colour(0xE0E000), 3); // nearer (200,200,0) than (248,248,56)
}
