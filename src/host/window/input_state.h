// The window's keys and pointer as its events last reported them: which keys are held down (key
// scans, the output pauses, MOUSE's buttons) and where the pointer is (MOUSE). The window thread
// writes them; the window host's key_down and pointer read them on the interpreter thread.
#pragma once
#include <cstdint>

namespace zorb {

// Keys are named by Windows virtual-key codes: 1 left button, 2 right button, 4 middle button,
// 16/17/18 Shift/Ctrl/Alt on either side, 160-165 the left and right Shift, Ctrl and Alt, 'A'-'Z',
// '0'-'9', 112-135 F1-F24, and so on. Any thread.
bool host_key_down(int virtual_key);

// The pointer in client-area pixels (x right, y down), as last seen over the window or while a
// button was held. Any thread.
struct PointerPosition {
    int32_t x, y;
};
PointerPosition host_pointer();

// @hcsr% of the standard arrow.
inline constexpr uint32_t kArrowCursor = 32512;

// Window thread: the state as the window's events report it.
void set_key_down(int virtual_key, bool down);
void release_all_keys();
void set_pointer(int32_t x, int32_t y);

} // namespace zorb
