// Ctrl+Tab: the screen's text to the clipboard, built from the CharMap without allocating. On X
// the shortcut is held on the root window while ours is open, so it copies whichever application
// has the focus; where another client holds it already (or the display is not X), Ctrl+Tab copies
// only while our window has the focus, as a key of its own.
#include "host/window/window_clipboard.h"

#include <X11/keysym.h>

#include <mutex>

#include "core/code_page.h"
#include "host/window/window_state.h"
#include "vdu/canvas.h"

namespace zorb {

size_t screen_text(const uint8_t *map, char *out) {
    int last = kCharMapSize - 1;
    while (last >= 0 && map[last] == ' ')
        --last;
    size_t n = 0;
    for (int row = 0; last >= 0 && row <= last / kCharMapColumns; ++row) {
        const uint8_t *cells = map + row * kCharMapColumns;
        int length = kCharMapColumns;
        while (length > 0 && cells[length - 1] == ' ')
            --length;
        for (int i = 0; i < length; ++i)
            n += code_page_to_utf8(cells[i], out + n);
        out[n++] = '\r';
        out[n++] = '\n';
    }
    out[n] = 0;
    return n;
}

void copy_screen_text(WindowState &w) {
    static char text[kScreenTextRoom];
    {
        std::lock_guard hold(shadow_screen().lock); // the CharMap changes with the picture
        screen_text(char_map(), text);
    }
    if (sdl.SDL_SetClipboardText(text) != 0)
        show_message_box(w.window, "ZorbWin", "Could not open clipboard");
}

namespace {

bool g_grab_refused = false;
int note_refusal(Display *, XErrorEvent *) {
    g_grab_refused = true; // BadAccess: another client has the shortcut
    return 0;
}

} // namespace

void register_hot_key(WindowState &w) {
    auto *d = static_cast<Display *>(w.x_display);
    if (!d) return;
    unsigned tab = sdl.XKeysymToKeycode(d, XK_Tab);
    if (tab == 0) return;
    // A grab names exact modifiers: Caps Lock and Num Lock (Mod2) must not hide the shortcut.
    const unsigned locks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
    sdl.XSync(d, False);
    g_grab_refused = false;
    auto previous = sdl.XSetErrorHandler(note_refusal);
    for (unsigned lock : locks)
        sdl.XGrabKey(d, int(tab), ControlMask | lock, DefaultRootWindow(d), False, GrabModeAsync,
                     GrabModeAsync);
    sdl.XSync(d, False); // the refusal, if any, arrives now
    sdl.XSetErrorHandler(previous);
    if (g_grab_refused) return;
    w.hot_keycode = tab;
    sdl.SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void hot_key_event(WindowState &w, const SDL_SysWMmsg &msg) {
    if (msg.subsystem != SDL_SYSWM_X11) return;
    const XEvent &e = msg.msg.x11.event;
    if (e.type == KeyPress && e.xkey.keycode == w.hot_keycode && (e.xkey.state & ControlMask) &&
        e.xkey.window == DefaultRootWindow(static_cast<Display *>(w.x_display)))
        copy_screen_text(w);
}

} // namespace zorb
