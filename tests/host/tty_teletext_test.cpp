// The terminal's view of a MODE 7 page: the teletext colours as ANSI colours, the symbols as
// their characters, the mosaics as block sextants, or as spaces for terminals without them.
#include <gtest/gtest.h>

#include <string>

#include "core/arena.h"
#include "host/tty/tty_screen.h"
#include "vdu/teletext/teletext.h"
#include "vdu/vdu.h"

using namespace zorb;

namespace {

// The sextants in Unicode's order: every six-block pattern but the empty, the two half blocks
// and the full one, counting up from U+1FB00.
uint32_t sextant(int blocks) {
    uint32_t cp = 0x1FB00;
    for (int v = 1; v < blocks; v++)
        if (v != 21 && v != 42) cp++;
    return cp;
}

std::string utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) return std::string(1, char(cp));
    if (cp < 0x800) return {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
    if (cp < 0x10000)
        return {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
    return {char(0xF0 | (cp >> 18)), char(0x80 | ((cp >> 12) & 0x3F)),
            char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
}

class TtyTeletext : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(arena_reserve(), nullptr);
        vdu_create_screen(640, 512);
        vdu_init();
        for (int b : {22, 7})
            vdu_write(uint8_t(b));
    }
    static std::string shown(const std::initializer_list<int> &bytes, bool sextants) {
        for (int b : bytes)
            vdu_write(uint8_t(b));
        TtyScreen screen;
        screen.sextants = sextants;
        screen.resize(80, 30);
        std::string out;
        screen.render(out, Rect{0, 0, 0, 0}, true);
        return out;
    }
};

TEST_F(TtyTeletext, ColoursSymbolsAndMosaics) {
    // Red text on a blue background; a green mosaic of blocks 1, 2 and 64 (a sextant), and the
    // full block; the pound sign and the one-half sign.
    std::string out = shown({132, 157, 129, 'R', 146, 'c', 255, 135, '`', '\\'}, true);
    EXPECT_NE(out.find("\x1b[31;44mR"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[32;44m" + utf8(sextant(1 + 2 + 32)) + utf8(0x2588)),
              std::string::npos);
    EXPECT_NE(out.find("\x1b[37;44m" + utf8(0xA3) + utf8(0xBD)), std::string::npos) << out;
}

TEST_F(TtyTeletext, ConcealedTextIsNotThere) {
    std::string out = shown({131, 152, 'S', 'E', 'C', 130, '<'}, true);
    EXPECT_EQ(out.find("SEC"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[32;40m<"), std::string::npos) << out;
}

TEST_F(TtyTeletext, WithoutSextantsMosaicsOtherThanBlocksAreSpaces) {
    std::string out = shown({145, 'c', '5', 255}, false);
    EXPECT_EQ(out.find(utf8(sextant(35))), std::string::npos);
    EXPECT_NE(out.find("\x1b[31;40m " + utf8(0x258C) + utf8(0x2588)), std::string::npos) << out;
}

TEST(TeletextUnicode, EveryMosaicAsItsSextantOrBlock) {
    for (int code = 32; code < 128; code++) {
        if (code >= 64 && code < 96) continue;
        int blocks = (code & 31) | ((code & 64) >> 1);
        TeletextCell cell{uint8_t(code), true, false, false, false, false, false, 7, 0};
        uint32_t want = blocks == 0    ? ' '
                        : blocks == 21 ? 0x258C
                        : blocks == 42 ? 0x2590
                        : blocks == 63 ? 0x2588
                                       : sextant(blocks);
        EXPECT_EQ(teletext_unicode(cell, false, true), want) << "code " << code;
    }
}

} // namespace
