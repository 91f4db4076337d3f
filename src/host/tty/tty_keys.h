// The terminal's keyboard bytes decoded to the key codes the window host gives: characters (UTF-8
// turned into the Western code page), and the escape sequences of the cursor, editing and function
// keys with the modifiers the terminal reports.
#pragma once
#include <cstdint>

namespace zorb {

enum TtyModifier : uint8_t { kTtyShift = 1, kTtyAlt = 2, kTtyCtrl = 4 };

// One key press: the code for the KeyBuffer (-1 when the key gives none, as Alt with a letter),
// the virtual-key code of the key itself (0 when unknown), and the modifiers seen with it.
struct TtyKey {
    int16_t code;
    uint8_t virtual_key;
    uint8_t modifiers;
};

class TtyKeyDecoder {
  public:
    // Takes one byte; the keys it completes (at most two) go to `out`. Returns their number.
    int feed(uint8_t b, TtyKey out[2]);
    // Nothing followed an ESC soon enough: it was the Escape key. Returns the keys completed.
    int timeout(TtyKey out[2]);
    // An ESC or an unfinished sequence is waiting for its next byte.
    bool waiting() const { return state_ != State::Ground; }

  private:
    enum class State : uint8_t { Ground, Escape, Csi, Ss3, LinuxFunction, Utf8 };
    int ground(uint8_t b, TtyKey out[2]);
    int utf8(uint8_t b, TtyKey out[2]);
    int escape(uint8_t b, TtyKey out[2]);
    int csi(uint8_t b, TtyKey out[2]);
    int csi_final(uint8_t final, TtyKey out[2]);
    int ss3_final(uint8_t final, TtyKey out[2]);

    State state_ = State::Ground;
    uint16_t params_[4] = {};
    uint8_t param_count_ = 0;
    bool private_ = false; // a sequence with a "<", "?" or ">" prefix: not a key
    uint32_t code_point_ = 0;
    uint8_t utf8_left_ = 0;
};

} // namespace zorb
