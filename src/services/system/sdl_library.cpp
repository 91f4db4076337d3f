// Loading SDL2 and Xlib with dlopen, once.
#include "services/system/sdl_library.h"

#include <dlfcn.h>

#include <cstdio>

namespace zorb {

SdlLibrary sdl;

namespace {

template <typename F> bool find(void *library, const char *name, F &function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function) std::fprintf(stderr, "%s\n", dlerror());
    return function != nullptr;
}

bool load() {
    // SDL itself needs Xlib on this platform, so the second open only finds what the first loaded.
    void *sdl_library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    void *x11 = sdl_library ? dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!sdl_library || !x11) {
        std::fprintf(stderr, "%s\n", dlerror());
        return false;
    }
#define ZORB_FIND_SDL(name) &&find(sdl_library, #name, sdl.name)
#define ZORB_FIND_X11(name) &&find(x11, #name, sdl.name)
    return true ZORB_SDL_FUNCTIONS(ZORB_FIND_SDL) ZORB_X11_FUNCTIONS(ZORB_FIND_X11);
#undef ZORB_FIND_SDL
#undef ZORB_FIND_X11
}

} // namespace

bool load_sdl() {
    static const bool loaded = load();
    return loaded;
}

} // namespace zorb
