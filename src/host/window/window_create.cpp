// The window's life on SDL: what the interpreter relies on before its thread starts, video start
// with the class name, creation when the program first needs the window, the show command,
// teardown.
#include <sys/eventfd.h>

#include <cstdlib>

#include "core/arena.h"
#include "core/static_area.h"
#include "host/window/input_state.h"
#include "host/window/window_state.h"
#include "services/keyboard/clock.h"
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

// 0 hidden; 2, 6 and 7 minimised; 3 maximised; anything else normal.
void show_window(WindowState &w, int show) {
    if (show == 0) return;
    sdl.SDL_ShowWindow(w.window);
    if (show == 2 || show == 6 || show == 7) sdl.SDL_MinimizeWindow(w.window);
    if (show == 3) sdl.SDL_MaximizeWindow(w.window);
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

// What the interpreter relies on before its thread starts; the window itself waits until the
// program first needs it (open_window), so that one that draws nothing never shows one.
void prepare_window(WindowState &w, int width, int height) {
    set_system_variable("ispal%", 0); // true colour
    set_system_variable("hcsr%", kArrowCursor);
    signal_flags().store(0);
    w.next_tick = tick_count_ms() + kTickMs;
    w.client_w = width, w.client_h = height;
    w.wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    vdu_create_screen(width, height);
}

bool open_window(WindowState &w, const char *title, int show) {
    if (!init_video()) return false;
    w.window =
        sdl.SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w.client_w,
                             w.client_h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!w.window) return false;
    find_x_connection(w);
    register_hot_key(w);
    if (!w.painter.create(w.window)) {
        show_message_box(w.window, "Zorb BASIC", "Cannot create bitmap for shadow screen");
        return false;
    }
    int width, height;
    sdl.SDL_GetWindowSize(w.window, &width, &height);
    if (width != w.client_w || height != w.client_h) client_resized(w, width, height);
    sdl.SDL_StartTextInput();
    apply_pointer_shape(w);
    show_window(w, show);
    return true;
}

// The window goes at once; the renderer's libraries stay loaded until the process ends, which
// follows (unloading them only loses track of what they still hold).
void destroy_window(WindowState &w) {
    if (!w.window) return;
    sdl.SDL_HideWindow(w.window);
    sdl.SDL_PumpEvents();
}

} // namespace zorb
