// The window host's thread side: the loop that waits on the X connection, the request queue and
// the interpreter's wake-ups together, and serves each in turn; and the interpreter side of the
// host interface, which hands everything the window must do over to that loop. The window opens
// when the program first needs it: the first drawing, beep, key wait or key and pointer read,
// message box; a program that draws nothing (a filter, a --help) never opens one.
#include "host/window/window_host.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/static_area.h"
#include "host/lifecycle.h"
#include "host/message_buttons.h"
#include "host/requests.h"
#include "host/window/input_state.h"
#include "host/window/window_state.h"
#include "host/window/window_stats.h"
#include "services/keyboard/clock.h"

namespace zorb {

namespace {

// Repaints closer together than this are merged: a present costs about a millisecond.
constexpr uint32_t kFrameMs = 10;
// Beeps closer together than this are one beep (a flood of keys into a full buffer).
constexpr uint32_t kBellMs = 100;

bool due(uint32_t now, uint32_t at) { return int32_t(now - at) >= 0; }

class WindowHost : public Host {
  public:
    int run(const WindowSettings &settings) override;
    void invalidate(const Rect &r) override {
        need_window();
        if (w_.painter.invalidate(r)) wake();
    }
    void want_key(bool forever) override { need_window(); }
    void beep() override {
        need_window();
        bell_.store(true);
        wake();
    }
    void refresh_caret() override;
    void resize_for_mode(int width, int height) override;
    void message_box(const char *text) override;
    int ask(const char *caption, const char *text, uint32_t type) override;
    bool key_down(int virtual_key) override {
        need_window();
        return host_key_down(virtual_key);
    }
    Point pointer() override {
        need_window();
        PointerPosition p = host_pointer();
        return {p.x, p.y};
    }

  private:
    void wake() const;
    // Interpreter side: the window is wanted; the loop opens it.
    void need_window() {
        if (!window_wanted_.load(std::memory_order_relaxed) && !window_wanted_.exchange(true))
            wake();
    }
    void open_now();
    bool on_window_thread() const { return running_ && pthread_equal(pthread_self(), thread_); }
    void loop();
    void serve_requests();
    void serve_message_box();
    void ring_bell(uint32_t now);
    void tick(uint32_t now);
    void drain_events();
    void wait_for_work();
    void end_message_boxes();
    void serve_signals();

    WindowState w_;
    WindowSettings settings_;
    std::atomic<bool> window_wanted_{false};
    bool open_failed_ = false;
    int signals_ = -1;
    pthread_t thread_{};
    bool running_ = false;
    std::atomic<bool> bell_{false};
    uint32_t last_bell_ = 0;

    // A message box the interpreter waits for. The window thread hands it to a thread of its own,
    // so that the window goes on painting and answering while it is up (a close then ends the
    // run as always); the box outlives a waiter that gave up, so it is shared.
    struct Box {
        std::string caption, text;
        uint32_t type;
        int answer = 0;
        bool answered = false;
    };
    std::mutex box_lock_;
    std::condition_variable box_done_;
    std::shared_ptr<Box> box_; // asked for, not yet shown
    bool window_gone_ = false;
};

void WindowHost::wake() const {
    if (w_.wake_fd < 0) return;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(w_.wake_fd, &one, sizeof one);
}

void WindowHost::refresh_caret() {
    if (!running_) return;
    if (on_window_thread())
        zorb::refresh_caret(w_);
    else
        send_request(RequestKind::CaretRefresh);
}

// Sent, so that the client size is known when the mode change goes on.
void WindowHost::resize_for_mode(int width, int height) {
    if (!running_) return;
    uint32_t size = uint32_t(std::clamp(width, 0, 0xFFFF)) | uint32_t(std::clamp(height, 0, 0xFFFF))
                                                                 << 16;
    if (on_window_thread())
        zorb::resize_for_mode(w_, int(size & 0xFFFF), int(size >> 16));
    else
        send_request(RequestKind::ModeSize, size);
}

void WindowHost::message_box(const char *text) {
    ask(running_ ? "Error" : "ZorbWrun", text, kMessageBoxWarning); // the box opens the window
}

int WindowHost::ask(const char *caption, const char *text, uint32_t type) {
    if (on_window_thread() || !running_) return ask_message_box(w_.window, caption, text, type);
    auto box = std::make_shared<Box>(Box{caption, text, type});
    std::unique_lock hold(box_lock_);
    if (!window_gone_) {
        box_ = box;
        wake();
        box_done_.wait(hold, [&] { return box->answered || window_gone_; });
        box_ = nullptr;
        if (box->answered) return box->answer;
    }
    std::fprintf(stderr, "%s\n", text);
    MessageButtons b = message_buttons(type);
    return b.codes[b.chosen];
}

void WindowHost::serve_message_box() {
    std::lock_guard hold(box_lock_);
    if (!box_) return;
    open_now();
    std::shared_ptr<Box> box = std::move(box_);
    std::thread([this, box, parent = w_.window] {
        int answer = ask_message_box(parent, box->caption.c_str(), box->text.c_str(), box->type);
        std::lock_guard hold(box_lock_);
        box->answer = answer;
        box->answered = true;
        box_done_.notify_all();
    }).detach();
}

// The destroy handshake must not wait on an interpreter that waits for a box.
void WindowHost::end_message_boxes() {
    std::lock_guard hold(box_lock_);
    window_gone_ = true;
    box_done_.notify_all();
}

void WindowHost::serve_requests() {
    Request *r;
    while (take_request(r)) {
        switch (r->kind) {
        case RequestKind::CaretRefresh: zorb::refresh_caret(w_); break;
        case RequestKind::PointerShape: apply_pointer_shape(w_); break;
        case RequestKind::ModeSize:
            zorb::resize_for_mode(w_, int(r->param & 0xFFFF), int(r->param >> 16));
            break;
        case RequestKind::Quit: w_.destroy = true; break;
        case RequestKind::Close: close_window(w_); break;
        default:
            if (serve_common_request(r)) continue;
        }
        finish_request(r);
    }
}

// A termination signal ends the run as QUIT does; Ctrl+C in the starting terminal too.
void WindowHost::serve_signals() {
    char sig;
    while (read(signals_, &sig, 1) == 1)
        w_.destroy = true;
}

void WindowHost::ring_bell(uint32_t now) {
    if (!bell_.load() || !due(now, last_bell_ + kBellMs)) return;
    bell_.store(false);
    last_bell_ = now;
    if (w_.x_display) {
        sdl.XBell(static_cast<Display *>(w_.x_display), 0);
        sdl.XFlush(static_cast<Display *>(w_.x_display));
    }
}

// Every 250 ms: the tick for the interpreter, the caret to the text cursor, ON TIME. Ticks missed
// while the loop was blocked (a message box) are one tick.
void WindowHost::tick(uint32_t now) {
    if (!due(now, w_.next_tick)) return;
    while (due(now, w_.next_tick))
        w_.next_tick += kTickMs;
    set_signal(kSignalTimer);
    move_caret(w_);
    queue_event(kOnTime, kMsgTimer, kTimerId, 0);
}

// A window that cannot open ends the run, as one that could not open at start did.
void WindowHost::open_now() {
    if (w_.window || open_failed_) return;
    if (open_window(w_, settings_.title, settings_.show)) return;
    std::fprintf(stderr, "cannot open the window: %s\n",
                 load_sdl() ? sdl.SDL_GetError() : "no SDL2 library");
    open_failed_ = true;
    w_.destroy = true;
}

void WindowHost::drain_events() {
    if (!w_.window) return;
    SDL_Event e;
    while (sdl.SDL_PollEvent(&e))
        handle_event(w_, e);
}

// Sleeps until the X connection, a request or the interpreter has something, or the next timed
// duty: the tick, the caret's blink, a merged repaint, a delayed bell.
void WindowHost::wait_for_work() {
    uint32_t now = tick_count_ms();
    uint32_t until = w_.next_tick;
    if (w_.caret.exists && w_.caret.shown && int32_t(w_.caret.next_blink - until) < 0)
        until = w_.caret.next_blink;
    if (w_.window && w_.painter.pending() && int32_t(w_.next_frame - until) < 0)
        until = w_.next_frame;
    if (w_.window && bell_.load() && int32_t(last_bell_ + kBellMs - until) < 0)
        until = last_bell_ + kBellMs;
    int timeout = due(now, until) ? 0 : int(until - now);
    // A display whose connection cannot be waited on (not X) is looked at every 5 ms.
    if (w_.window && w_.x_fd < 0) timeout = std::min(timeout, 5);
    pollfd fds[4] = {{request_wake_fd(), POLLIN, 0},
                     {w_.wake_fd, POLLIN, 0},
                     {signals_, POLLIN, 0},
                     {w_.x_fd, POLLIN, 0}};
    poll(fds, w_.x_fd >= 0 ? 4 : 3, timeout);
    uint64_t count;
    [[maybe_unused]] ssize_t n = read(w_.wake_fd, &count, sizeof count);
}

// Events are drained last before sleeping: that also flushes what painting sent to the X server
// and empties Xlib's own queue, so that the wait on the connection misses nothing.
void WindowHost::loop() {
    for (;;) {
        serve_requests();
        serve_signals();
        serve_message_box();
        if (window_wanted_.load()) open_now();
        uint32_t now = tick_count_ms();
        tick(now);
        blink_caret(w_, now);
        ring_bell(now);
        if (w_.window && w_.painter.pending() && due(now, w_.next_frame)) {
            move_caret(w_);
            w_.painter.draw(caret_box(w_));
            w_.next_frame = tick_count_ms() + kFrameMs;
        }
        drain_events();
        if (w_.destroy) return;
        wait_for_work();
    }
}

int WindowHost::run(const WindowSettings &settings) {
    stats_start();
    settings_ = settings;
    thread_ = pthread_self();
    running_ = true;
    signals_ = signal_pipe({SIGINT, SIGTERM, SIGHUP});
    prepare_window(w_, settings.width, settings.height);
    w_.interpreter = start_interpreter_thread(settings.no_program);
    loop();
    end_message_boxes();
    destroy_handshake(w_.interpreter);
    running_ = false;
    write_stats(w_.painter);
    destroy_window(w_);
    return open_failed_ ? 1 : 0;
}

} // namespace

Host *make_window_host() { return new WindowHost; }

// Only where a display is named: SDL could otherwise take over a console's graphics device.
bool window_host_available() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER"))
        return false;
    return init_video();
}

} // namespace zorb
