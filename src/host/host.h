// The interface between the interpreter and its window. Three hosts implement it: the SDL window,
// the terminal and the headless host for tests and pipes. The window thread runs `run`; every
// other entry is called on the interpreter thread.
#pragma once
#include <cstdint>

namespace zorb {

struct Rect {
    int left, top, right, bottom; // right and bottom exclusive
};

struct Point {
    int x, y;
};

// What the process start hands the host: the trailer's window size and show command, the title.
struct WindowSettings {
    int width = 640, height = 512;
    int show = 1;
    const char *title = "(untitled)";
    bool no_program = false;
};

class Host {
  public:
    virtual ~Host() = default;

    // Window thread: create the window, start the interpreter thread, run until the window is
    // destroyed. Returns the exit code.
    virtual int run(const WindowSettings &settings) = 0;

    // The VDU driver drew character c (at the text or the graphics cursor), or acted on a line
    // feed: the headless transcript is made of exactly these.
    virtual void drew_char(uint8_t c) {}
    virtual void drew_newline() {}
    // Part of the ShadowScreen changed; the window repaints it.
    virtual void invalidate(const Rect &r) {}
    // The interpreter waits for a key and the KeyBuffer is empty. `forever` is false for a wait with
    // a time limit (INKEY). Hosts that type keys on demand do so now: for a wait with a time limit,
    // before they return, so that even INKEY(0) sees the key.
    virtual void want_key(bool forever) {}
    // Warning beep (full key buffer, VDU 7).
    virtual void beep() {}
    // The caret's position, shape or visibility changed.
    virtual void refresh_caret() {}
    // A mode change wants a client area of width x height: the window resizes to it as far as the
    // display and its manager allow, and reports the size it got with `vdu_client_size`. Returns
    // once that is done.
    virtual void resize_for_mode(int width, int height) {}
    // Error 0: shown to the user; returns when dismissed.
    virtual void message_box(const char *text);
    // A program's message box (MessageBoxA): the caption, the text, and the buttons and icon of
    // `type` (the platform's codes, see message_buttons.h). Returns the answer code of the button
    // pressed. A host that cannot ask passes the box on to message_box and answers with the
    // default button.
    virtual int ask(const char *caption, const char *text, uint32_t type);

    // Interpreter thread, for key scans, the output pauses and MOUSE. Whether the key with this
    // virtual-key code is held down now, in the numbering INKEY's key table uses: 16, 17, 18 Shift,
    // Ctrl, Alt; 160-165 left and right Shift, Ctrl, Alt; 1, 2, 4 the left, right and middle mouse
    // buttons; 65-90 letters; 48-57 digits; 112-123 F1-F12; 37-40 Left, Up, Right, Down; 19 Pause.
    virtual bool key_down(int virtual_key) { return false; }
    // The pointer's position in client-area pixels, y downwards; it may lie outside the area.
    virtual Point pointer() { return {0, 0}; }
};

extern Host *g_host;

} // namespace zorb
