// Key translation and code-page conversion cases that the window tests cannot type: the keypad
// with Num Lock on and off, F13-F16 with every modifier, every byte of the code page.
#include <SDL.h>
#include <gtest/gtest.h>

#include "core/code_page.h"
#include "host/window/input_state.h"
#include "host/window/window_keys.h"

namespace zorb {
namespace {

TEST(WindowKeys, KeypadIsCursorKeysOnlyWithNumLockOff) {
    EXPECT_EQ(translate_key(SDL_SCANCODE_KP_7, KMOD_NONE).code, 130);
    EXPECT_EQ(translate_key(SDL_SCANCODE_KP_3, KMOD_LCTRL).code, 159);
    EXPECT_EQ(translate_key(SDL_SCANCODE_KP_PERIOD, KMOD_NONE).code, 135);
    EXPECT_EQ(translate_key(SDL_SCANCODE_KP_7, KMOD_NUM).code, -1); // its digit comes as text
    EXPECT_EQ(translate_key(SDL_SCANCODE_KP_ENTER, KMOD_NUM).code, 13);
}

TEST(WindowKeys, FunctionKeysThirteenToSixteen) {
    struct Case {
        int key;
        uint16_t mod;
        int code;
    } cases[] = {
        {SDL_SCANCODE_F13, KMOD_NONE, 157},
        {SDL_SCANCODE_F16, KMOD_NONE, 160},
        {SDL_SCANCODE_F16, KMOD_RSHIFT, 176},
        {SDL_SCANCODE_F16, KMOD_RCTRL, 192},
        {SDL_SCANCODE_F16, KMOD_SHIFT | KMOD_CTRL, 208},
        {SDL_SCANCODE_F14, KMOD_RALT, 206},
        {SDL_SCANCODE_F17, KMOD_NONE, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(translate_key(c.key, c.mod).code, c.code) << c.key << " with " << c.mod;
}

TEST(WindowKeys, AltF4ClosesAndCtrlTabCopies) {
    KeyAction alt_f4 = translate_key(SDL_SCANCODE_F4, KMOD_LALT);
    EXPECT_TRUE(alt_f4.close);
    EXPECT_EQ(alt_f4.code, 196);
    KeyAction ctrl_tab = translate_key(SDL_SCANCODE_TAB, KMOD_LCTRL);
    EXPECT_TRUE(ctrl_tab.copy);
    EXPECT_EQ(ctrl_tab.code, -1);
}

// Ctrl drops the text of a key, so Ctrl+@ (Shift+2 on the usual layout) gives code 0 itself; the
// digit alone still comes as text.
TEST(WindowKeys, CtrlAtIsCharacterCodeZero) {
    EXPECT_EQ(translate_key(SDL_SCANCODE_2, KMOD_LCTRL | KMOD_LSHIFT).code, 0);
    EXPECT_EQ(translate_key(SDL_SCANCODE_2, KMOD_RCTRL).code, 0);
    EXPECT_EQ(translate_key(SDL_SCANCODE_2, KMOD_LSHIFT).code, -1);
}

TEST(WindowKeys, TextWithCtrlOrAltIsDroppedButAltGrTypes) {
    EXPECT_TRUE(drops_text(KMOD_LALT));
    EXPECT_TRUE(drops_text(KMOD_LCTRL));
    EXPECT_FALSE(drops_text(KMOD_RALT));
    EXPECT_FALSE(drops_text(KMOD_LCTRL | KMOD_RALT));
    EXPECT_FALSE(drops_text(KMOD_SHIFT | KMOD_NUM | KMOD_CAPS));
}

TEST(KeyState, EitherSideHoldsTheSideNeutralKey) {
    int right_ctrl = virtual_key(SDL_SCANCODE_RCTRL), left_ctrl = virtual_key(SDL_SCANCODE_LCTRL);
    set_key_down(left_ctrl, true);
    set_key_down(right_ctrl, true);
    set_key_down(left_ctrl, false);
    EXPECT_TRUE(host_key_down(17)); // the right one is still down
    EXPECT_FALSE(host_key_down(16));
    set_key_down(right_ctrl, false);
    EXPECT_FALSE(host_key_down(17));
    set_key_down(virtual_key(SDL_SCANCODE_SPACE), true);
    EXPECT_TRUE(host_key_down(32));
    release_all_keys();
    EXPECT_FALSE(host_key_down(32));
}

TEST(CodePage, EveryByteSurvivesUtf8AndBack) {
    for (int b = 1; b < 256; ++b) {
        char utf8[4] = {};
        code_page_to_utf8(uint8_t(b), utf8);
        uint8_t back = 0;
        ASSERT_EQ(utf8_to_code_page(utf8, &back, 1), 1u) << b;
        EXPECT_EQ(back, b);
    }
}

TEST(CodePage, CharactersOutsideItBecomeQuestionMarks) {
    uint8_t out[8];
    size_t n = utf8_to_code_page("\xe2\x82\xac\xe4\xb8\x80\xff"
                                 "A",
                                 out, sizeof out);
    ASSERT_EQ(n, 4u);
    EXPECT_EQ(out[0], 0x80); // the euro sign
    EXPECT_EQ(out[1], '?');  // a CJK character
    EXPECT_EQ(out[2], '?');  // a byte that starts no UTF-8 sequence
    EXPECT_EQ(out[3], 'A');
}

} // namespace
} // namespace zorb
