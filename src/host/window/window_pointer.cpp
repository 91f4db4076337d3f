// The pointer's shape over the window: the system cursor that @hcsr% names, none when it is 0.
#include "core/arena.h"
#include "host/window/input_state.h"
#include "host/window/window_state.h"
#include "values/system_variables.h"

namespace zorb {

namespace {

struct Shape {
    uint32_t id;
    SDL_SystemCursor cursor;
};

// The window system's cursor numbers and the nearest shape SDL offers.
constexpr Shape kShapes[] = {
    {32512, SDL_SYSTEM_CURSOR_ARROW},     {32513, SDL_SYSTEM_CURSOR_IBEAM},
    {32514, SDL_SYSTEM_CURSOR_WAIT},      {32515, SDL_SYSTEM_CURSOR_CROSSHAIR},
    {32516, SDL_SYSTEM_CURSOR_ARROW},     {32642, SDL_SYSTEM_CURSOR_SIZENWSE},
    {32643, SDL_SYSTEM_CURSOR_SIZENESW},  {32644, SDL_SYSTEM_CURSOR_SIZEWE},
    {32645, SDL_SYSTEM_CURSOR_SIZENS},    {32646, SDL_SYSTEM_CURSOR_SIZEALL},
    {32648, SDL_SYSTEM_CURSOR_NO},        {32649, SDL_SYSTEM_CURSOR_HAND},
    {32650, SDL_SYSTEM_CURSOR_WAITARROW}, {32651, SDL_SYSTEM_CURSOR_ARROW},
};

SDL_Cursor *g_cursors[SDL_NUM_SYSTEM_CURSORS];

uint32_t hcsr() {
    static const uint8_t *slot = host(system_variable_slot("hcsr%"));
    return load_u32(slot);
}

// A handle that is not one of the system cursors shows the arrow.
SDL_SystemCursor shape_of(uint32_t id) {
    for (const Shape &s : kShapes)
        if (s.id == id) return s.cursor;
    return SDL_SYSTEM_CURSOR_ARROW;
}

} // namespace

void apply_pointer_shape(WindowState &w) {
    uint32_t id = hcsr();
    if (id == w.cursor_applied || !w.window) return;
    w.cursor_applied = id;
    if (id == 0) {
        sdl.SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_SystemCursor shape = shape_of(id);
    if (!g_cursors[shape]) g_cursors[shape] = sdl.SDL_CreateSystemCursor(shape);
    if (g_cursors[shape]) sdl.SDL_SetCursor(g_cursors[shape]);
    sdl.SDL_ShowCursor(SDL_ENABLE);
}

} // namespace zorb
