// One table, indexed by SDL scancode, gives each key its virtual-key code and the rule by which
// it becomes a key code; the rules apply Shift, Ctrl and Alt as the runtime's key codes require.
#include "host/window/window_keys.h"

#include <SDL.h>

#include <array>

namespace zorb {

namespace {

enum class Rule : uint8_t {
    None,
    Function, // F1-F16: +16 with Shift, +32 with Ctrl; with Alt 193-208
    Edge,     // Home, End, Page Up, Page Down: `ctrl` with Ctrl
    Side,     // Left, Right: `ctrl` with Ctrl
    Plain,    // Insert, Delete, Up, Down: the same with Shift and Ctrl
    Tab,      // 9, 155 with Shift; Ctrl alone copies the screen
    Char,     // Return, Backspace, Escape: characters SDL sends no text for; `ctrl` with Ctrl
    Control,  // letters, brackets and Space: `ctrl` with Ctrl, else their text
};

struct KeyRow {
    uint8_t vk;
    Rule rule;
    uint8_t code, ctrl;
    bool keypad; // a keypad key that acts only while Num Lock is off
};

constexpr KeyRow row(uint8_t vk, Rule rule = Rule::None, uint8_t code = 0, uint8_t ctrl = 0,
                     bool keypad = false) {
    return {vk, rule, code, ctrl, keypad};
}

constexpr std::array<KeyRow, SDL_NUM_SCANCODES> make_table() {
    std::array<KeyRow, SDL_NUM_SCANCODES> t{};
    for (int i = 0; i < 26; ++i)
        t[SDL_SCANCODE_A + i] = row(uint8_t('A' + i), Rule::Control, 0, uint8_t(1 + i));
    for (int i = 0; i < 9; ++i)
        t[SDL_SCANCODE_1 + i] = row(uint8_t('1' + i));
    t[SDL_SCANCODE_2] = row('2', Rule::Control, 0, 0); // Ctrl+@: character code 0
    t[SDL_SCANCODE_0] = row('0');
    for (int i = 0; i < 12; ++i) {
        t[SDL_SCANCODE_F1 + i] = row(uint8_t(112 + i), Rule::Function, uint8_t(145 + i));
        t[SDL_SCANCODE_F13 + i] =
            row(uint8_t(124 + i), i < 4 ? Rule::Function : Rule::None, uint8_t(157 + i));
    }
    t[SDL_SCANCODE_RETURN] = row(13, Rule::Char, 13, 10);
    t[SDL_SCANCODE_KP_ENTER] = row(13, Rule::Char, 13, 10);
    t[SDL_SCANCODE_ESCAPE] = row(27, Rule::Char, 27, 27);
    t[SDL_SCANCODE_BACKSPACE] = row(8, Rule::Char, 8, 127);
    t[SDL_SCANCODE_TAB] = row(9, Rule::Tab, 9);
    t[SDL_SCANCODE_SPACE] = row(32, Rule::Control, 0, 32);
    t[SDL_SCANCODE_MINUS] = row(189);
    t[SDL_SCANCODE_EQUALS] = row(187);
    t[SDL_SCANCODE_LEFTBRACKET] = row(219, Rule::Control, 0, 27);
    t[SDL_SCANCODE_RIGHTBRACKET] = row(221, Rule::Control, 0, 29);
    t[SDL_SCANCODE_BACKSLASH] = row(220, Rule::Control, 0, 28);
    t[SDL_SCANCODE_NONUSHASH] = row(220);
    t[SDL_SCANCODE_SEMICOLON] = row(186);
    t[SDL_SCANCODE_APOSTROPHE] = row(222);
    t[SDL_SCANCODE_GRAVE] = row(192);
    t[SDL_SCANCODE_COMMA] = row(188);
    t[SDL_SCANCODE_PERIOD] = row(190);
    t[SDL_SCANCODE_SLASH] = row(191);
    t[SDL_SCANCODE_NONUSBACKSLASH] = row(226);
    t[SDL_SCANCODE_CAPSLOCK] = row(20);
    t[SDL_SCANCODE_PRINTSCREEN] = row(44);
    t[SDL_SCANCODE_SCROLLLOCK] = row(145);
    t[SDL_SCANCODE_PAUSE] = row(19);
    t[SDL_SCANCODE_APPLICATION] = row(93);
    t[SDL_SCANCODE_HOME] = row(36, Rule::Edge, 130, 156);
    t[SDL_SCANCODE_END] = row(35, Rule::Edge, 131, 157);
    t[SDL_SCANCODE_PAGEUP] = row(33, Rule::Edge, 132, 158);
    t[SDL_SCANCODE_PAGEDOWN] = row(34, Rule::Edge, 133, 159);
    t[SDL_SCANCODE_INSERT] = row(45, Rule::Plain, 134);
    t[SDL_SCANCODE_DELETE] = row(46, Rule::Plain, 135);
    t[SDL_SCANCODE_LEFT] = row(37, Rule::Side, 136, 128);
    t[SDL_SCANCODE_RIGHT] = row(39, Rule::Side, 137, 129);
    t[SDL_SCANCODE_DOWN] = row(40, Rule::Plain, 138);
    t[SDL_SCANCODE_UP] = row(38, Rule::Plain, 139);
    // With Num Lock off the keypad is a second set of cursor keys.
    t[SDL_SCANCODE_KP_7] = row(103, Rule::Edge, 130, 156, true);
    t[SDL_SCANCODE_KP_1] = row(97, Rule::Edge, 131, 157, true);
    t[SDL_SCANCODE_KP_9] = row(105, Rule::Edge, 132, 158, true);
    t[SDL_SCANCODE_KP_3] = row(99, Rule::Edge, 133, 159, true);
    t[SDL_SCANCODE_KP_0] = row(96, Rule::Plain, 134, 0, true);
    t[SDL_SCANCODE_KP_PERIOD] = row(110, Rule::Plain, 135, 0, true);
    t[SDL_SCANCODE_KP_4] = row(100, Rule::Side, 136, 128, true);
    t[SDL_SCANCODE_KP_6] = row(102, Rule::Side, 137, 129, true);
    t[SDL_SCANCODE_KP_2] = row(98, Rule::Plain, 138, 0, true);
    t[SDL_SCANCODE_KP_8] = row(104, Rule::Plain, 139, 0, true);
    t[SDL_SCANCODE_KP_5] = row(101);
    t[SDL_SCANCODE_NUMLOCKCLEAR] = row(144);
    t[SDL_SCANCODE_KP_DIVIDE] = row(111);
    t[SDL_SCANCODE_KP_MULTIPLY] = row(106);
    t[SDL_SCANCODE_KP_MINUS] = row(109);
    t[SDL_SCANCODE_KP_PLUS] = row(107);
    t[SDL_SCANCODE_KP_COMMA] = row(108);
    t[SDL_SCANCODE_LSHIFT] = row(160);
    t[SDL_SCANCODE_RSHIFT] = row(161);
    t[SDL_SCANCODE_LCTRL] = row(162);
    t[SDL_SCANCODE_RCTRL] = row(163);
    t[SDL_SCANCODE_LALT] = row(164);
    t[SDL_SCANCODE_RALT] = row(165);
    t[SDL_SCANCODE_LGUI] = row(91);
    t[SDL_SCANCODE_RGUI] = row(92);
    return t;
}

constexpr auto kKeys = make_table();

// F10 is a system key even without Alt, so Shift wins over Ctrl for it.
KeyAction function_key(const KeyRow &k, bool shift, bool ctrl, bool alt) {
    int index = k.code - 145; // 0 for F1
    if (alt) return {193 + index, false, index == 3};
    if (index == 9) return {shift ? 170 : ctrl ? 186 : 154};
    return {k.code + (shift ? 16 : 0) + (ctrl ? 32 : 0)};
}

} // namespace

KeyAction translate_key(int scancode, uint16_t mod) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return {};
    const KeyRow &k = kKeys[scancode];
    if (k.keypad && (mod & KMOD_NUM)) return {};
    bool shift = mod & KMOD_SHIFT, ctrl = mod & KMOD_CTRL, alt = mod & KMOD_ALT;
    if (k.rule == Rule::Function) return function_key(k, shift, ctrl, alt);
    if (alt) return {}; // system keys other than the function keys do nothing
    switch (k.rule) {
    case Rule::Edge:
    case Rule::Side:
    case Rule::Char: return {ctrl ? k.ctrl : k.code};
    case Rule::Plain: return {k.code};
    case Rule::Tab:
        if (ctrl && !shift) return {-1, true};
        return {shift ? 155 : 9};
    case Rule::Control: return {ctrl ? k.ctrl : -1};
    default: return {};
    }
}

bool drops_text(uint16_t mod) {
    if (mod & KMOD_LALT) return true;
    return (mod & KMOD_CTRL) && !(mod & KMOD_RALT);
}

int virtual_key(int scancode) {
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? kKeys[scancode].vk : 0;
}

} // namespace zorb
