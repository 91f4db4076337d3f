// The window's life on SDL: video start with the class name, creation in the order the interpreter
// relies on (everything it touches exists before its thread starts), the show command, teardown.
#include <sys/eventfd.h>

#include <cstdlib>

#include "core/arena.h"
#include "core/static_area.h"
#include "host/input_state.h"
#include "host/window_state.h"
#include "values/system_variables.h"
#include "vdu/canvas.h"
#include "vdu/vdu.h"

namespace zorb {

namespace {

void set_system_variable(const char *name, uint32_t value) {
    store_u32(host(system_variable_slot(name)), value);
}

// The X connection: the loop waits on its descriptor, the bell rings through it, and programs see
// the X window's number as @hwnd%.
void find_x_connection(WindowState &w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    uint32_t handle = sdl.SDL_GetWindowID(w.window);
    if (sdl.SDL_GetWindowWMInfo(w.window, &info) && info.subsystem == SDL_SYSWM_X11) {
        w.x_display = info.info.x11.display;
        w.x_fd = ConnectionNumber(info.info.x11.display);
        handle = uint32_t(info.info.x11.window);
    }
    set_system_variable("hwnd%", handle);
}

} // namespace

bool init_video() {
    if (!load_sdl()) return false;
    if (sdl.SDL_WasInit(SDL_INIT_VIDEO)) return true;
    setenv("SDL_VIDEO_X11_WMCLASS", "ZorbProg", 0);           // read at start-up only
    sdl.SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0"); // closing is the close box's business
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");        // the host's signal pipe has them
    sdl.SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "4");
    sdl.SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH,
                    "1"); // the click that focuses is a click too
    return sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool create_window(WindowState &w, const char *title, int width, int height) {
    w.window = sdl.SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                    height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!w.window) return false;
    find_x_connection(w);
    if (!w.painter.create(w.window)) {
        show_message_box(w.window, "Zorb BASIC", "Cannot create bitmap for shadow screen");
        return false;
    }
    set_system_variable("ispal%", 0); // true colour
    set_system_variable("hcsr%", kArrowCursor);
    signal_flags().store(0);
    w.next_tick = sdl.SDL_GetTicks() + kTickMs;
    sdl.SDL_GetWindowSize(w.window, &w.client_w, &w.client_h);
    w.wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    vdu_create_screen(w.client_w < ShadowScreen::kWidth ? w.client_w : ShadowScreen::kWidth,
                      w.client_h < ShadowScreen::kHeight ? w.client_h : ShadowScreen::kHeight);
    sdl.SDL_StartTextInput();
    apply_pointer_shape(w);
    return true;
}

// 0 hidden; 2, 6 and 7 minimised; 3 maximised; anything else normal.
void show_window(WindowState &w, int show) {
    if (show == 0) return;
    sdl.SDL_ShowWindow(w.window);
    if (show == 2 || show == 6 || show == 7) sdl.SDL_MinimizeWindow(w.window);
    if (show == 3) sdl.SDL_MaximizeWindow(w.window);
}

// The window goes at once; the renderer's libraries stay loaded until the process ends, which
// follows (unloading them only loses track of what they still hold).
void destroy_window(WindowState &w) {
    if (!w.window) return;
    sdl.SDL_HideWindow(w.window);
    sdl.SDL_PumpEvents();
}

} // namespace zorb
