// A mode's resize: the client area to the mode's size, the window's top-left kept unless the
// frame would then pass the right or bottom edge of the display's usable area (it moves left or
// up to touch it, never past the usable area's left or top edge). A window manager may refuse;
// whatever size the window got is the client size VDU 26 reads.
#include <algorithm>

#include "host/window/window_state.h"
#include "vdu/vdu.h"

namespace zorb {

void resize_for_mode(WindowState &w, int width, int height) {
    if (width < 1 || height < 1) return; // a window cannot be empty: it keeps its size
    if (!w.window) {                     // it will open at this size
        w.client_w = width, w.client_h = height;
        vdu_client_size(width, height);
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (sdl.SDL_GetWindowBordersSize(w.window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    int x, y; // the client area's top-left
    sdl.SDL_GetWindowPosition(w.window, &x, &y);
    int frame_x = x - left, frame_y = y - top;
    int frame_w = width + left + right, frame_h = height + top + bottom;
    SDL_Rect usable;
    int display = sdl.SDL_GetWindowDisplayIndex(w.window);
    if (display >= 0 && sdl.SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        frame_x = std::max(std::min(frame_x, usable.x + usable.w - frame_w), usable.x);
        frame_y = std::max(std::min(frame_y, usable.y + usable.h - frame_h), usable.y);
    }
    sdl.SDL_SetWindowSize(w.window, width, height);
    if (frame_x + left != x || frame_y + top != y)
        sdl.SDL_SetWindowPosition(w.window, frame_x + left, frame_y + top);
    int got_w, got_h;
    sdl.SDL_GetWindowSize(w.window, &got_w, &got_h);
    client_resized(w, got_w, got_h);
    w.painter.request_present();
}

} // namespace zorb
