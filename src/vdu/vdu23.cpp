// VDU 23 and its sub-functions: the caret's registers (0), caret on and off (1), scrolling by one
// cell (7), user-defined modes (22, in mode.cpp), and character definitions (32-255) in the
// UserCharacters table.
#include <cstring>

#include "core/arena.h"
#include "vdu/charmap.h"
#include "vdu/driver.h"

namespace zorb {

namespace {
constexpr uint8_t kCaretOff = 0x20, kCaretHidden = 0x40;

// Byte c is the flag of character c; bytes 8c to 8c+7 its pattern.
uint8_t *user_characters() { return host(kUserCharacters); }

void caret_register(uint8_t reg, uint8_t value) {
    if (reg == 10) vdu().caret_top = value;
    if (reg == 11) vdu().caret_bottom = value;
    host_refresh_caret();
}

void caret_on(bool on) {
    VduVariables &v = vdu();
    v.caret_top = on ? v.caret_top & uint8_t(~kCaretOff) : v.caret_top | kCaretOff;
    host_refresh_caret();
}

// The contents move right, left, down or up; the cursors stay.
void scroll_by_cell(bool whole_screen, uint8_t direction) {
    static constexpr Scroll kWays[4] = {Scroll::Right, Scroll::Left, Scroll::Down, Scroll::Up};
    Rect r = whole_screen ? Rect{0, 0, sa().screen_width, sa().screen_height} : text_viewport();
    scroll_rect(r, kWays[direction & 3]);
}

void define_character(uint8_t c, const uint8_t *pattern) {
    user_characters()[c] = 255;
    std::memcpy(user_characters() + 8 * c, pattern, 8);
}
} // namespace

void vdu_23(const uint8_t *p) {
    uint8_t n = p[0];
    switch (n) {
    case 0: caret_register(p[1], p[2]); break;
    case 1: caret_on(p[1] != 0); break;
    case 7: scroll_by_cell(p[1] != 0, p[2]); break;
    case 22: user_mode(p); break;
    default:
        if (n >= 32) define_character(n, p + 1);
    }
}

// The flags survive; the caret starts two rows above its bottom, or at the top for a block caret.
void reset_caret_shape() {
    VduVariables &v = vdu();
    uint8_t start = (v.vdu_flags & kVduBlockCaret) ? 0 : uint8_t(v.caret_bottom - 2);
    v.caret_top = uint8_t((v.caret_top & (kCaretOff | kCaretHidden)) + start);
    host_refresh_caret();
}

bool redefined(uint8_t c) { return user_characters()[c] != 0; }
const uint8_t *user_pattern(uint8_t c) { return user_characters() + 8 * c; }

} // namespace zorb
