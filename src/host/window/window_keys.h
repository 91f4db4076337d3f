// The window's keys, as SDL reports them (scancode and modifiers), turned into the runtime's key
// codes and into the Windows virtual-key codes that key scans name.
#pragma once
#include <cstdint>

namespace zorb {

// What one key-down does.
struct KeyAction {
    int code = -1;      // key code to insert, -1 for none
    bool copy = false;  // Ctrl+Tab: copy the screen text to the clipboard
    bool close = false; // Alt+F4: close the window before inserting the code
};

// A key went down with the SDL modifier bits `mod` (SDL_Keymod) in force. Keys that type
// characters give nothing here unless Ctrl makes them control codes: their characters come as text.
KeyAction translate_key(int scancode, uint16_t mod);

// Whether SDL's text for a key pressed with these modifiers is dropped: Ctrl and Alt combinations
// are control codes or system keys, never characters (AltGr, Ctrl with the right Alt, still types).
bool drops_text(uint16_t mod);

// The Windows virtual-key code of a scancode; 0 for none.
int virtual_key(int scancode);

} // namespace zorb
