// SDL2, and Xlib for the display's bell, loaded with dlopen when the window host starts or the
// first sound is made: a terminal or headless run loads neither them nor the fifty libraries
// behind them. Their functions are reached through this table, `sdl.SDL_CreateWindow(...)`.
#pragma once
#include <SDL.h>
#include <SDL_syswm.h>

// clang-format off
#define ZORB_SDL_FUNCTIONS(X)                                                                      \
    X(SDL_AudioInit) X(SDL_AudioQuit) X(SDL_CloseAudioDevice) X(SDL_ComposeCustomBlendMode)        \
    X(SDL_CreateRenderer) X(SDL_CreateSystemCursor) X(SDL_CreateTexture) X(SDL_CreateWindow)       \
    X(SDL_EventState)                                                                              \
    X(SDL_GetDisplayUsableBounds) X(SDL_GetError) X(SDL_GetModState) X(SDL_GetWindowBordersSize)   \
    X(SDL_GetWindowDisplayIndex) X(SDL_GetWindowFlags) X(SDL_GetWindowID) X(SDL_GetWindowPosition) \
    X(SDL_GetWindowSize) X(SDL_GetWindowWMInfo) X(SDL_HideWindow) X(SDL_InitSubSystem)             \
    X(SDL_MaximizeWindow) X(SDL_MinimizeWindow) X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice)     \
    X(SDL_PollEvent) X(SDL_PumpEvents) X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderFillRect)  \
    X(SDL_RenderPresent) X(SDL_SetClipboardText) X(SDL_SetCursor) X(SDL_SetHint)                   \
    X(SDL_SetRenderDrawBlendMode) X(SDL_SetRenderDrawColor) X(SDL_SetWindowPosition)               \
    X(SDL_SetWindowSize) X(SDL_ShowCursor) X(SDL_ShowMessageBox) X(SDL_ShowWindow)                 \
    X(SDL_StartTextInput) X(SDL_UpdateTexture) X(SDL_WasInit)
#define ZORB_X11_FUNCTIONS(X)                                                                      \
    X(XBell) X(XFlush) X(XGrabKey) X(XKeysymToKeycode) X(XSetErrorHandler) X(XSync)
// clang-format on

namespace zorb {

struct SdlLibrary {
#define ZORB_SDL_ENTRY(name) decltype(&::name) name;
    ZORB_SDL_FUNCTIONS(ZORB_SDL_ENTRY)
    ZORB_X11_FUNCTIONS(ZORB_SDL_ENTRY)
#undef ZORB_SDL_ENTRY
};

// Loads the libraries, once, from any thread; false (with the reason on stderr, once) when SDL2
// or one of its functions is missing.
bool load_sdl();
// The functions: valid once load_sdl() has returned true.
extern SdlLibrary sdl;

} // namespace zorb
