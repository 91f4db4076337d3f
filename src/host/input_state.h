// What the interpreter may ask of the keyboard and the mouse at any moment: which keys are held
// down (INKEY with a negative number), where the pointer is and which buttons are down (MOUSE),
// and the pointer shapes MOUSE ON can select. The window host keeps the state current; the other
// hosts leave it at rest (no key down, the pointer at 0,0).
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

// MOUSE ON n: the @hcsr% value for system cursor 32512 + (n AND 255), or 0 when that number names
// no system cursor (the pointer is then hidden). After changing @hcsr%, send the PointerShape
// request so that the window applies it at once.
inline constexpr uint32_t kArrowCursor = 32512;
uint32_t system_cursor_handle(int n);

// Window thread: the state as the window's events report it.
void set_key_down(int virtual_key, bool down);
void release_all_keys();
void set_pointer(int32_t x, int32_t y);

} // namespace zorb
