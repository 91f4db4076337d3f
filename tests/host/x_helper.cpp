// The window tests' X client: closes a window as a window manager's close box does, reads a
// window's pixels back, and types keys through XTest, noting when each was sent.
//   x_helper close WINDOW
//   x_helper shot WINDOW X Y WIDTH HEIGHT OUT.rgb      (raw 8-bit RGB)
//   x_helper keys WINDOW COUNT INTERVAL_MS KEYSYM OUT  (CLOCK_MONOTONIC ns of each press)
//   x_helper bells 0 SECONDS [ENOUGH]                  ("listening", then how often the bell rang,
//                                                       within SECONDS or until it rang ENOUGH times)
//   x_helper type 0 TEXT                               (UTF-8 text into the focused window)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool g_failed = false;
int on_error(Display *, XErrorEvent *) {
    g_failed = true; // reported by the exit code: callers retry until the window is ready
    return 0;
}

int close_window(Display *d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
    return 0;
}

int shot(Display *d, Window w, char **a) {
    int x = atoi(a[0]), y = atoi(a[1]), width = atoi(a[2]), height = atoi(a[3]);
    XImage *img = XGetImage(d, w, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!img) return 1;
    FILE *f = fopen(a[4], "wb");
    if (!f) return 1;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            unsigned long p = XGetPixel(img, i, j);
            unsigned char rgb[3] = {(unsigned char)((p & img->red_mask) >> 16),
                                    (unsigned char)((p & img->green_mask) >> 8),
                                    (unsigned char)(p & img->blue_mask)};
            fwrite(rgb, 1, 3, f);
        }
    fclose(f);
    XDestroyImage(img);
    return 0;
}

long long now_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000 + t.tv_nsec;
}

int keys(Display *d, char **a) {
    int count = atoi(a[0]), interval = atoi(a[1]);
    KeyCode code = XKeysymToKeycode(d, XStringToKeysym(a[2]));
    FILE *f = fopen(a[3], "w");
    if (!f || code == 0) return 1;
    for (int i = 0; i < count; ++i) {
        long long sent = now_ns();
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        XFlush(d);
        fprintf(f, "%lld\n", sent);
        usleep(useconds_t(interval) * 1000);
    }
    fclose(f);
    return 0;
}

int bells(Display *d, char **a) {
    int opcode, event, error, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(d, &opcode, &event, &error, &major, &minor)) return 1;
    XkbSelectEvents(d, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(d, False);
    printf("listening\n");
    fflush(stdout);
    long long end = now_ns() + atoll(a[0]) * 1000000000LL;
    int count = 0, enough = a[1] ? atoi(a[1]) : 0;
    for (long long left; (left = end - now_ns()) > 0 && (enough == 0 || count < enough);) {
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        if (!XPending(d) && poll(&p, 1, int(left / 1000000) + 1) <= 0) continue;
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == event && reinterpret_cast<XkbEvent &>(e).any.xkb_type == XkbBellNotify)
                ++count;
        }
    }
    printf("%d\n", count);
    return 0;
}

// The next code point of UTF-8 text.
unsigned next_code_point(const unsigned char *&p) {
    unsigned c = *p++;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= 0x7F >> extra;
    while (extra-- > 0 && (*p & 0xC0) == 0x80)
        c = c << 6 | (*p++ & 0x3F);
    return c;
}

// Every character gets a spare key of its own before any is typed, and the mapping stays: a
// mapping changed for each key in turn can be read by the window for the wrong key.
int type(Display *d, const char *text) {
    int min, max, per;
    XDisplayKeycodes(d, &min, &max);
    KeySym *map = XGetKeyboardMapping(d, KeyCode(min), max - min + 1, &per);
    KeyCode codes[64];
    int n = 0, spare = max;
    for (const unsigned char *p = (const unsigned char *)text; *p && n < 64;) {
        unsigned cp = next_code_point(p);
        KeySym sym = cp < 0x100 ? cp : 0x1000000 | cp;
        for (; spare >= min; --spare) {
            bool unused = true;
            for (int i = 0; i < per; ++i)
                unused &= map[(spare - min) * per + i] == NoSymbol;
            if (unused) break;
        }
        if (spare < min) return 1;
        XChangeKeyboardMapping(d, spare, 1, &sym, 1);
        codes[n++] = KeyCode(spare--);
    }
    XFree(map);
    XSync(d, False);
    usleep(300000);
    for (int i = 0; i < n; ++i) {
        XTestFakeKeyEvent(d, codes[i], True, CurrentTime);
        XTestFakeKeyEvent(d, codes[i], False, CurrentTime);
        XFlush(d);
        usleep(50000);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    Display *d = XOpenDisplay(nullptr);
    if (!d) return 2;
    XSetErrorHandler(on_error);
    Window w = Window(strtoul(argv[2], nullptr, 0));
    int rc = 2;
    if (!strcmp(argv[1], "close")) rc = close_window(d, w);
    if (!strcmp(argv[1], "shot") && argc == 8) rc = shot(d, w, argv + 3);
    if (!strcmp(argv[1], "keys") && argc == 7) rc = keys(d, argv + 3);
    if (!strcmp(argv[1], "bells") && (argc == 4 || argc == 5)) rc = bells(d, argv + 3);
    if (!strcmp(argv[1], "type") && argc == 4) rc = type(d, argv[3]);
    XCloseDisplay(d);
    return g_failed ? 1 : rc;
}
