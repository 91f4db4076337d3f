// The terminal host: one poll loop on the window thread over the keyboard, the signals, the
// interpreter's requests and its screen changes, redrawing at most every 20 ms.
#include "host/tty/tty_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

#include "core/static_area.h"
#include "host/keys.h"
#include "host/lifecycle.h"
#include "host/requests.h"
#include "host/tty/tty_keys.h"
#include "host/tty/tty_screen.h"
#include "services/keyboard/clock.h"
#include "vdu/vdu.h"

namespace zorb {

namespace {

constexpr uint32_t kTickMs = 250, kFrameMs = 20, kLoneEscapeMs = 30;
// A terminal reports presses, never releases: a key counts as held down this long after it came,
// which auto-repeat renews while the key stays down.
constexpr uint32_t kHeldMs = 150;
constexpr uint8_t kAltF4 = 196;

// The terminal's settings before we changed them; put back at exit however the process ends.
termios g_saved_termios;
std::atomic<bool> g_terminal_changed{false};

void write_all(const char *p, size_t n) {
    while (n > 0) {
        ssize_t w = write(1, p, n);
        if (w < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        p += w;
        n -= size_t(w);
    }
}

void restore_terminal() {
    if (!g_terminal_changed.exchange(false)) return;
    static const char kLeave[] = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";
    write_all(kLeave, sizeof kLeave - 1);
    tcsetattr(0, TCSANOW, &g_saved_termios);
}

// Raw input with Ctrl+C still a signal (it is the Escape key); Ctrl+\ and Ctrl+Z are plain keys.
void enter_terminal() {
    if (tcgetattr(0, &g_saved_termios) == 0) {
        termios raw = g_saved_termios;
        cfmakeraw(&raw);
        raw.c_lflag |= ISIG;
        raw.c_cc[VQUIT] = _POSIX_VDISABLE;
        raw.c_cc[VSUSP] = _POSIX_VDISABLE;
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(0, TCSANOW, &raw);
    }
    g_terminal_changed = true;
    std::atexit(restore_terminal);
    static const char kEnter[] = "\x1b[?1049h\x1b[0m\x1b[2J";
    write_all(kEnter, sizeof kEnter - 1);
}

// The Linux console and the old VT terminals have no block sextants in their fonts.
bool terminal_has_sextants() {
    const char *term = std::getenv("TERM");
    if (!term) return true;
    std::string_view t(term);
    return t != "linux" && !t.starts_with("vt");
}

class TtyHost : public Host {
  public:
    int run(const WindowSettings &settings) override;
    void invalidate(const Rect &r) override;
    void drew_char(uint8_t) override { show(); }
    void drew_newline() override { show(); }
    void want_key(bool) override { show(); }
    void refresh_caret() override { wake(caret_changed_); }
    // The view is laid out again for the mode's columns and rows, as many as the terminal has.
    void resize_for_mode(int width, int height) override {
        vdu_client_size(width, height);
        wake(relayout_);
    }
    void beep() override { wake(bell_); }
    void message_box(const char *text) override;
    bool key_down(int virtual_key) override;

  private:
    void wake(std::atomic<bool> &flag);
    // The full-screen view is entered at the first text drawn or key wait (not at the clear screen
    // of the start), so that a program that only writes to standard output and quits (a --help)
    // leaves the terminal untouched.
    void show() {
        if (!shown_.load(std::memory_order_relaxed)) wake(shown_);
    }
    void enter();
    void loop();
    void read_keyboard();
    void press(const TtyKey &k);
    void serve_signals();
    void close_window();
    void resize();
    void draw();

    int wake_fd_ = -1, signals_ = -1;
    std::mutex dirty_lock_;
    Rect dirty_{0, 0, 0, 0};
    std::atomic<bool> dirty_any_{false};
    std::atomic<bool> caret_changed_{false}, bell_{false}, relayout_{false}, shown_{false};
    // The last key: the time it came (ms), its virtual key and modifiers, packed for one load.
    std::atomic<uint64_t> last_key_{0};

    TtyScreen screen_;
    TtyKeyDecoder decoder_;
    std::string out_;
    std::mutex messages_lock_;
    std::string messages_;
    uint32_t next_frame_ = 0, escape_deadline_ = 0;
    bool redraw_all_ = true, stdin_ended_ = false, closed_ = false, destroy_ = false,
         entered_ = false;
};

void TtyHost::wake(std::atomic<bool> &flag) {
    if (flag.exchange(true)) return;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wake_fd_, &one, sizeof one);
}

// Called for every character drawn: the union grows under a lock no one holds for long, and the
// loop is woken only when the first change since its last look arrives.
void TtyHost::invalidate(const Rect &r) {
    bool first;
    {
        std::lock_guard hold(dirty_lock_);
        first = !dirty_any_;
        dirty_ = first ? r
                       : Rect{std::min(dirty_.left, r.left), std::min(dirty_.top, r.top),
                              std::max(dirty_.right, r.right), std::max(dirty_.bottom, r.bottom)};
        dirty_any_ = true;
    }
    if (first) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(wake_fd_, &one, sizeof one);
    }
}

// Shown once the terminal is back as it was: the full-screen view would hide it.
void TtyHost::message_box(const char *text) {
    std::lock_guard hold(messages_lock_);
    messages_ += text;
    messages_ += '\n';
}

bool TtyHost::key_down(int vk) {
    uint64_t k = last_key_.load(std::memory_order_relaxed);
    if (k == 0 || tick_count_ms() - uint32_t(k >> 16) >= kHeldMs) return false;
    uint8_t key = uint8_t(k >> 8), mods = uint8_t(k);
    switch (vk) {
    case 16:
    case 160:
    case 161: return mods & kTtyShift;
    case 17:
    case 162:
    case 163: return mods & kTtyCtrl;
    case 18:
    case 164:
    case 165: return mods & kTtyAlt;
    default: return vk == key;
    }
}

void TtyHost::press(const TtyKey &k) {
    last_key_.store((uint64_t(tick_count_ms()) << 16) | (uint64_t(k.virtual_key) << 8) |
                        k.modifiers,
                    std::memory_order_relaxed);
    if (k.code == kAltF4 && (k.modifiers & kTtyAlt)) close_window();
    if (k.code >= 0) key_press(uint8_t(k.code));
}

void TtyHost::read_keyboard() {
    uint8_t bytes[256];
    ssize_t n = read(0, bytes, sizeof bytes);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        stdin_ended_ = true;
        close_window();
        return;
    }
    for (ssize_t i = 0; i < n; ++i) {
        TtyKey keys[2];
        int got = decoder_.feed(bytes[i], keys);
        for (int j = 0; j < got; ++j)
            press(keys[j]);
    }
    if (decoder_.waiting()) escape_deadline_ = tick_count_ms() + kLoneEscapeMs;
}

// The close box: ON CLOSE keeps the window and queues the event; otherwise it is destroyed.
void TtyHost::close_window() {
    if (close_box(closed_)) destroy_ = true;
}

void TtyHost::serve_signals() {
    char c;
    while (read(signals_, &c, 1) == 1) {
        if (c == SIGINT)
            key_press(27);
        else if (c == SIGWINCH && entered_)
            resize();
        else
            destroy_ = true;
    }
}

void TtyHost::resize() {
    winsize ws{};
    int columns = 80, rows = 24;
    if (ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
        columns = ws.ws_col, rows = ws.ws_row;
    out_ += "\x1b[0m\x1b[2J";
    screen_.resize(columns, rows);
    redraw_all_ = true;
}

void TtyHost::draw() {
    Rect dirty;
    bool any;
    {
        std::lock_guard hold(dirty_lock_);
        dirty = dirty_;
        any = dirty_any_.exchange(false);
    }
    if (relayout_.exchange(false)) resize();
    bool caret = caret_changed_.exchange(false);
    if (bell_.exchange(false)) out_ += '\a';
    if (any || caret || redraw_all_)
        screen_.render(out_, any ? dirty : Rect{0, 0, 0, 0}, redraw_all_);
    redraw_all_ = false;
    write_all(out_.data(), out_.size());
    out_.clear();
    next_frame_ = tick_count_ms() + kFrameMs;
}

void TtyHost::enter() {
    enter_terminal();
    screen_.sextants = terminal_has_sextants();
    resize();
    entered_ = true;
}

void TtyHost::loop() {
    uint32_t next_tick = tick_count_ms() + kTickMs;
    while (!destroy_) {
        if (!entered_ && shown_) enter();
        uint32_t now = tick_count_ms();
        int32_t wait = int32_t(next_tick - now);
        bool pending =
            entered_ && (dirty_any_ || caret_changed_ || bell_ || redraw_all_ || relayout_);
        if (pending) wait = std::min(wait, int32_t(next_frame_ - now));
        if (decoder_.waiting()) wait = std::min(wait, int32_t(escape_deadline_ - now));
        pollfd fds[4] = {{request_wake_fd(), POLLIN, 0},
                         {signals_, POLLIN, 0},
                         {wake_fd_, POLLIN, 0},
                         {0, short(stdin_ended_ ? 0 : POLLIN), 0}};
        poll(fds, entered_ && !stdin_ended_ ? 4 : 3, std::max(wait, int32_t(0)));

        now = tick_count_ms();
        if (int32_t(now - next_tick) >= 0) {
            next_tick += kTickMs;
            timer_tick();
        }
        serve_signals();
        serve_windowless_requests(destroy_, closed_);
        if (entered_ && !stdin_ended_ && (fds[3].revents & (POLLIN | POLLHUP | POLLERR)))
            read_keyboard();
        if (decoder_.waiting() && int32_t(now - escape_deadline_) >= 0) {
            TtyKey keys[2];
            int got = decoder_.timeout(keys);
            for (int j = 0; j < got; ++j)
                press(keys[j]);
        }
        uint64_t drained;
        [[maybe_unused]] ssize_t n = read(wake_fd_, &drained, sizeof drained);
        if (entered_ && int32_t(tick_count_ms() - next_frame_) >= 0) draw();
    }
}

int TtyHost::run(const WindowSettings &settings) {
    wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    out_.reserve(1 << 16);
    signals_ = signal_pipe({SIGINT, SIGWINCH, SIGTERM, SIGHUP});
    vdu_create_screen(settings.width, settings.height);
    pthread_t interpreter = start_interpreter_thread(settings.no_program);
    loop();
    destroy_handshake(interpreter);
    std::string final_screen = entered_ ? TtyScreen::final_text() : std::string();
    restore_terminal();
    // The program's results stay in the terminal's own buffer once its full-screen view is gone.
    write_all(final_screen.data(), final_screen.size());
    std::lock_guard hold(messages_lock_);
    std::fputs(messages_.c_str(), stderr);
    return 0;
}

} // namespace

Host *make_tty_host() { return new TtyHost; }

} // namespace zorb
