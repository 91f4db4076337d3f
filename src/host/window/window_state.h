// The window thread's state and the steps the window host's files share. Everything here runs on
// the window thread unless a comment says otherwise.
#pragma once
#include <pthread.h>

#include <cstdint>

#include "host/host.h"
#include "host/window/window_paint.h"
#include "services/system/sdl_library.h"

namespace zorb {

// The caret as the window system keeps it: it exists only while the window has the focus, is
// shown when the driver's caret_top allows it, and blinks.
struct Caret {
    bool exists = false, shown = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool blink_on = true;
    uint32_t next_blink = 0;
};

struct WindowState {
    SDL_Window *window = nullptr; // none until the program first needs it
    void *x_display = nullptr;    // the X connection, when the video driver is X11
    int x_fd = -1;
    unsigned hot_keycode = 0; // Tab's key code while Ctrl+Tab is held for us desktop-wide
    int wake_fd = -1;         // readable when the interpreter side has something for the loop
    Painter painter;
    Caret caret;
    pthread_t interpreter{};
    bool destroy = false; // leave the loop and destroy the window
    bool focus = false;
    int client_w = 0, client_h = 0;
    uint32_t next_tick = 0, next_frame = 0;
    int32_t wheel = 0;          // wheel delta not yet turned into keys
    bool drop_text = false;     // the last key-down was a Ctrl or Alt combination
    uint32_t last_size[2] = {}; // the last size event's parameters, to send each change once
    uint32_t cursor_applied = 1;
};

// The window messages whose numbers and parameters events carry.
inline constexpr uint32_t kMsgMove = 3, kMsgSize = 5, kMsgClose = 16, kMsgTimer = 0x113;
inline constexpr uint32_t kTimerId = 101, kTickMs = 250;

// Event handler slots of the StaticArea.
enum EventSlot { kOnTime = 0, kOnClose = 1, kOnMove = 2, kOnSys = 3, kOnMouse = 4 };
// Queues an event when the slot has a handler.
void queue_event(EventSlot slot, uint32_t msg, uint32_t wparam, uint32_t lparam);

// The window's life (window_create.cpp): what the interpreter relies on, set up before its thread
// starts; SDL's video; the window created and shown (the show command of the trailer) at the
// client size, when first needed; teardown.
void prepare_window(WindowState &w, int width, int height);
bool init_video();
bool open_window(WindowState &w, const char *title, int show);
void destroy_window(WindowState &w);

// SDL events (window_events.cpp); the close box's rule; a new client size.
void handle_event(WindowState &w, const SDL_Event &e);
void client_resized(WindowState &w, int width, int height);
void close_window(WindowState &w);
// A key code from the keyboard, into the KeyBuffer.
void press_key(uint8_t code);

// The caret (window_caret.cpp).
void refresh_caret(WindowState &w);
void move_caret(WindowState &w);
void focus_changed(WindowState &w, bool gained);
void blink_caret(WindowState &w, uint32_t now);
CaretBox caret_box(const WindowState &w);

// A mode's client size, the window kept on the usable display (window_resize.cpp).
void resize_for_mode(WindowState &w, int width, int height);

// Ctrl+Tab (window_clipboard.cpp): the copy, and the shortcut held desktop-wide on X, whose
// presses come as the X events SDL passes on.
void copy_screen_text(WindowState &w);
void register_hot_key(WindowState &w);
void hot_key_event(WindowState &w, const SDL_SysWMmsg &msg);

// The pointer's shape from @hcsr% (window_pointer.cpp).
void apply_pointer_shape(WindowState &w);

// Message boxes of the window host (window_message_box.cpp): shown on the window thread.
void show_message_box(SDL_Window *parent, const char *caption, const char *text);
// A message box with the buttons and icon of a MessageBoxA type; the answer code of the button
// pressed (the default one when no box can be shown, the text then going to stderr).
int ask_message_box(SDL_Window *parent, const char *caption, const char *text, uint32_t type);

} // namespace zorb
