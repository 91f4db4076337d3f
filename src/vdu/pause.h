// What the VDU driver's pauses ask of the keyboard; services/keyboard/keyboard.cpp answers, through the
// host's key state.
#pragma once

namespace zorb {

// Paged mode's pause: waits until the user lets output go on (Shift held down) or an escape or
// quit is signalled. Returns the key that released it, or -1 for escape or quit. The driver calls
// it only while neither is pending.
int read_key_for_pause();

// True while the keys that hold output at each line feed and wrap are down: Pause, or Shift and
// Ctrl together, whichever window has the focus.
bool output_hold_keys_down();

} // namespace zorb
