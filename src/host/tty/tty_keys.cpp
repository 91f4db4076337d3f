// Terminal key decoding: a small state machine over ESC, CSI and SS3 sequences and UTF-8, with
// tables from the sequences' numbers and final bytes to the keys they stand for.
#include "host/tty/tty_keys.h"

#include <array>

#include "core/code_page.h"

namespace zorb {

namespace {

// The cursor and editing keys: their code, their code with Ctrl, their virtual-key code.
enum Special : uint8_t {
    kHome,
    kEnd,
    kPageUp,
    kPageDown,
    kInsert,
    kDelete,
    kLeft,
    kRight,
    kDown,
    kUp
};
struct SpecialKey {
    uint8_t code, ctrl_code, virtual_key;
};
constexpr SpecialKey kSpecial[] = {
    {130, 156, 36}, {131, 157, 35}, {132, 158, 33}, {133, 159, 34}, {134, 134, 45},
    {135, 135, 46}, {136, 128, 37}, {137, 129, 39}, {138, 138, 40}, {139, 139, 38},
};

// What a CSI sequence's number before "~" names: 1-6 a special key (with 7 and 8 for Home and
// End), 11-34 a function key.
constexpr int kFunction = 0x40;
constexpr int kNone = 0xFF;
constexpr std::array<uint8_t, 35> kTildeKey = [] {
    std::array<uint8_t, 35> t{};
    t.fill(kNone);
    t[1] = t[7] = kHome;
    t[4] = t[8] = kEnd;
    t[2] = kInsert;
    t[3] = kDelete;
    t[5] = kPageUp;
    t[6] = kPageDown;
    constexpr uint8_t kNumbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24, 25, 26, 28, 29};
    for (int i = 0; i < 16; ++i)
        t[kNumbers[i]] = uint8_t(kFunction + i + 1);
    return t;
}();

// Final bytes of CSI and SS3 sequences: the arrows, Home, End, F1-F4, Shift+Tab.
constexpr int kShiftTab = 0x80;
constexpr std::array<uint8_t, 128> kFinalKey = [] {
    std::array<uint8_t, 128> t{};
    t.fill(kNone);
    t['A'] = kUp;
    t['B'] = kDown;
    t['C'] = kRight;
    t['D'] = kLeft;
    t['H'] = kHome;
    t['F'] = kEnd;
    t['P'] = kFunction + 1;
    t['Q'] = kFunction + 2;
    t['R'] = kFunction + 3;
    t['S'] = kFunction + 4;
    t['Z'] = kShiftTab;
    return t;
}();

TtyKey special_key(int which, uint8_t mods) {
    const SpecialKey &k = kSpecial[which];
    int code = (mods & kTtyAlt) ? -1 : (mods & kTtyCtrl) ? k.ctrl_code : k.code;
    return TtyKey{int16_t(code), k.virtual_key, mods};
}

// F1-F16 as the window gives them: Shift adds 16, then Ctrl 32; with Alt 193-208; F10 is 154,
// 170 with Shift and 186 with Ctrl alone.
TtyKey function_key(int n, uint8_t mods) {
    int code;
    if (mods & kTtyAlt)
        code = 192 + n;
    else if (n == 10)
        code = (mods & kTtyShift) ? 170 : (mods & kTtyCtrl) ? 186 : 154;
    else
        code = 144 + n + ((mods & kTtyShift) ? 16 : 0) + ((mods & kTtyCtrl) ? 32 : 0);
    return TtyKey{int16_t(code), uint8_t(n <= 12 ? 111 + n : 0), mods};
}

TtyKey named_key(int which, uint8_t mods) {
    if (which == kShiftTab) return TtyKey{155, 9, uint8_t(mods | kTtyShift)};
    if (which >= kFunction) return function_key(which - kFunction, mods);
    return special_key(which, mods);
}

// A sequence's modifier parameter is 1 plus the bits Shift 1, Alt 2, Ctrl 4.
uint8_t modifiers_of(uint16_t param) {
    return param > 1 ? uint8_t((param - 1) & (kTtyShift | kTtyAlt | kTtyCtrl)) : 0;
}

// A character typed on its own: its virtual key where one follows from it.
TtyKey character(uint8_t c) {
    if (c == 127) return TtyKey{8, 8, 0}; // the terminal's Backspace
    if (c >= 'a' && c <= 'z') return TtyKey{c, uint8_t(c - 32), 0};
    if (c >= 'A' && c <= 'Z') return TtyKey{c, c, kTtyShift};
    if ((c >= '0' && c <= '9') || c == ' ' || c == 8 || c == 9 || c == 13 || c == 27)
        return TtyKey{c, c, 0};
    if (c >= 1 && c <= 26) return TtyKey{c, uint8_t(c + 64), kTtyCtrl};
    return TtyKey{c, 0, 0};
}

} // namespace

int TtyKeyDecoder::csi_final(uint8_t final, TtyKey out[2]) {
    state_ = State::Ground;
    if (private_ || final >= 128) return 0;
    uint16_t first = param_count_ > 0 ? params_[0] : 0;
    uint8_t mods = modifiers_of(param_count_ > 1 ? params_[1] : 0);
    int which =
        final == '~' ? (first < kTildeKey.size() ? kTildeKey[first] : kNone) : kFinalKey[final];
    if (which == kNone) return 0;
    out[0] = named_key(which, mods);
    return 1;
}

int TtyKeyDecoder::ss3_final(uint8_t final, TtyKey out[2]) {
    state_ = State::Ground;
    if (final == 'M') { // the keypad's Enter
        out[0] = TtyKey{13, 13, 0};
        return 1;
    }
    int which = final < 128 ? kFinalKey[final] : kNone;
    if (which == kNone || which == kShiftTab) return 0;
    out[0] = named_key(which, 0);
    return 1;
}

int TtyKeyDecoder::ground(uint8_t b, TtyKey out[2]) {
    if (b == 27) {
        state_ = State::Escape;
        return 0;
    }
    if (b >= 0xC0 && b < 0xF8) {
        utf8_left_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        code_point_ = b & (0x3F >> utf8_left_);
        state_ = State::Utf8;
        return 0;
    }
    if (b >= 0x80) return 0; // a stray continuation byte
    out[0] = character(b);
    return 1;
}

int TtyKeyDecoder::utf8(uint8_t b, TtyKey out[2]) {
    if ((b & 0xC0) != 0x80) { // cut short: the byte starts something new
        state_ = State::Ground;
        return ground(b, out);
    }
    code_point_ = (code_point_ << 6) | (b & 0x3F);
    if (--utf8_left_ > 0) return 0;
    state_ = State::Ground;
    out[0] = TtyKey{int16_t(code_page_byte_of(code_point_)), 0, 0};
    return 1;
}

int TtyKeyDecoder::escape(uint8_t b, TtyKey out[2]) {
    if (b == '[' || b == 'O') {
        state_ = b == '[' ? State::Csi : State::Ss3;
        param_count_ = 0;
        private_ = false;
        params_[0] = params_[1] = 0;
        return 0;
    }
    if (b == 27) { // the first ESC stood alone
        out[0] = character(27);
        return 1;
    }
    // Alt with a key: the window ignores system keys other than the function keys.
    state_ = State::Ground;
    out[0] = TtyKey{-1, 0, kTtyAlt};
    return 1;
}

// Parameters are numbers separated by ";"; only the first four are kept.
int TtyKeyDecoder::csi(uint8_t b, TtyKey out[2]) {
    if (b == '[' && param_count_ == 0 && !private_) {
        state_ = State::LinuxFunction;
        return 0;
    }
    if (b == '<' || b == '?' || b == '>') {
        private_ = true;
        return 0;
    }
    if (b >= '0' && b <= '9') {
        if (param_count_ == 0) param_count_ = 1;
        if (param_count_ <= 4 && params_[param_count_ - 1] < 1000)
            params_[param_count_ - 1] = uint16_t(params_[param_count_ - 1] * 10 + (b - '0'));
        return 0;
    }
    if (b == ';') {
        if (param_count_ == 0) param_count_ = 1;
        if (param_count_ < 4) params_[param_count_] = 0;
        if (param_count_ < 5) ++param_count_;
        return 0;
    }
    if (b >= 0x40 && b <= 0x7E) return csi_final(b, out);
    if (b < 0x20 || b > 0x7E) state_ = State::Ground; // not a sequence after all
    return 0;
}

int TtyKeyDecoder::feed(uint8_t b, TtyKey out[2]) {
    switch (state_) {
    case State::Ground: return ground(b, out);
    case State::Utf8: return utf8(b, out);
    case State::Escape: return escape(b, out);
    case State::Csi: return csi(b, out);
    case State::Ss3: return ss3_final(b, out);
    case State::LinuxFunction: // ESC [ [ A-E: F1-F5 on the Linux console
        state_ = State::Ground;
        if (b < 'A' || b > 'E') return 0;
        out[0] = function_key(b - 'A' + 1, 0);
        return 1;
    }
    return 0;
}

int TtyKeyDecoder::timeout(TtyKey out[2]) {
    State was = state_;
    state_ = State::Ground;
    if (was != State::Escape) return 0; // an unfinished sequence is dropped
    out[0] = character(27);
    return 1;
}

} // namespace zorb
