// SDL's events as the window procedure sees them: keys and text into the KeyBuffer, the wheel,
// mouse buttons, moves and sizes into events for the ON handlers, focus, exposure and the close
// box.
#include <cstdint>

#include "core/code_page.h"
#include "core/static_area.h"
#include "host/keys.h"
#include "host/window/input_state.h"
#include "host/window/window_keys.h"
#include "host/window/window_state.h"
#include "host/window/window_stats.h"
#include "vdu/vdu.h"

namespace zorb {

namespace {

// The window messages of the mouse buttons: down, then double-click.
constexpr uint32_t kButtonMsgs[3][2] = {{0x201, 0x203}, {0x207, 0x209}, {0x204, 0x206}};
constexpr int kButtonVk[3] = {1, 4, 2}; // left, middle, right: SDL's buttons 1-3
constexpr uint32_t kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2;

uint32_t pack(int32_t low, int32_t high) { return uint32_t(uint16_t(low)) | uint32_t(high) << 16; }

// The modifier and button bits that mouse messages carry in their first parameter.
uint32_t mouse_keys() {
    uint16_t mod = sdl.SDL_GetModState();
    return (host_key_down(1) ? 0x01 : 0) | (host_key_down(2) ? 0x02 : 0) |
           (mod & KMOD_SHIFT ? 0x04 : 0) | (mod & KMOD_CTRL ? 0x08 : 0) |
           (host_key_down(4) ? 0x10 : 0);
}

void key_down(WindowState &w, const SDL_KeyboardEvent &k) {
    set_key_down(virtual_key(k.keysym.scancode), true);
    w.drop_text = drops_text(k.keysym.mod);
    KeyAction a = translate_key(k.keysym.scancode, k.keysym.mod);
    if (a.copy) copy_screen_text(w);
    if (a.code >= 0) press_key(uint8_t(a.code));
    if (a.close) close_window(w);
}

void text_input(WindowState &w, const char *utf8) {
    bool drop = w.drop_text;
    w.drop_text = false;
    if (drop) return;
    uint8_t codes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
    size_t n = utf8_to_code_page(utf8, codes, sizeof codes);
    for (size_t i = 0; i < n; ++i)
        press_key(codes[i]);
}

// Whole notches of 120 become keys, 141 away from the user and 140 towards; a full buffer
// drops them without a beep.
void wheel(WindowState &w, const SDL_MouseWheelEvent &e) {
    float notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.preciseY : e.preciseY;
    w.wheel += int32_t(notches * 120.0f);
    for (; w.wheel > 119; w.wheel -= 120)
        key_insert(141);
    for (; w.wheel < -119; w.wheel += 120)
        key_insert(140);
}

void button(WindowState &w, const SDL_MouseButtonEvent &b, bool down) {
    set_pointer(b.x, b.y);
    if (b.button < 1 || b.button > 3) return;
    int index = b.button - 1;
    set_key_down(kButtonVk[index], down);
    if (!down) return;
    bool double_click = b.clicks >= 2 && b.clicks % 2 == 0;
    queue_event(kOnMouse, kButtonMsgs[index][double_click], mouse_keys(), pack(b.x, b.y));
}

void size_event(WindowState &w, uint32_t kind) {
    uint32_t lparam = kind == kSizeMinimized ? 0 : pack(w.client_w, w.client_h);
    if (w.last_size[0] == kind && w.last_size[1] == lparam) return;
    w.last_size[0] = kind, w.last_size[1] = lparam;
    queue_event(kOnMove, kMsgSize, kind, lparam);
}

uint32_t size_kind(const WindowState &w) {
    return sdl.SDL_GetWindowFlags(w.window) & SDL_WINDOW_MAXIMIZED ? kSizeMaximized : kSizeRestored;
}

void window_event(WindowState &w, const SDL_WindowEvent &e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: close_window(w); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: client_resized(w, e.data1, e.data2); break;
    case SDL_WINDOWEVENT_MOVED: queue_event(kOnMove, kMsgMove, 0, pack(e.data1, e.data2)); break;
    case SDL_WINDOWEVENT_MINIMIZED: size_event(w, kSizeMinimized); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: size_event(w, size_kind(w)); break;
    case SDL_WINDOWEVENT_EXPOSED: w.painter.request_present(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focus_changed(w, true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focus_changed(w, false); break;
    default: break;
    }
}

} // namespace

// VDU 26 adopts the new size.
void client_resized(WindowState &w, int width, int height) {
    w.client_w = width, w.client_h = height;
    w.painter.set_client(width, height);
    vdu_client_size(width, height);
    size_event(w, size_kind(w));
}

void queue_event(EventSlot slot, uint32_t msg, uint32_t wparam, uint32_t lparam) {
    if (uint32_t handler = sa().event_handlers[slot]) event_insert(handler, msg, wparam, lparam);
}

void press_key(uint8_t code) {
    key_press(code);
    note_key_pressed();
}

// Without ON CLOSE the window is destroyed; with it the program decides.
void close_window(WindowState &w) {
    if (sa().event_handlers[kOnClose] != 0)
        queue_event(kOnClose, kMsgClose, 0, 0);
    else
        w.destroy = true;
}

void handle_event(WindowState &w, const SDL_Event &e) {
    switch (e.type) {
    case SDL_KEYDOWN: key_down(w, e.key); break;
    case SDL_KEYUP:
        set_key_down(virtual_key(e.key.keysym.scancode), false);
        w.drop_text = false;
        break;
    case SDL_TEXTINPUT: text_input(w, e.text.text); break;
    case SDL_MOUSEMOTION:
        set_pointer(e.motion.x, e.motion.y);
        apply_pointer_shape(w);
        break;
    case SDL_MOUSEBUTTONDOWN: button(w, e.button, true); break;
    case SDL_MOUSEBUTTONUP: button(w, e.button, false); break;
    case SDL_MOUSEWHEEL: wheel(w, e.wheel); break;
    case SDL_WINDOWEVENT: window_event(w, e.window); break;
    case SDL_SYSWMEVENT: hot_key_event(w, *e.syswm.msg); break;
    case SDL_QUIT: w.destroy = true; break; // the application is asked to end: as QUIT would
    default: break;
    }
}

} // namespace zorb
