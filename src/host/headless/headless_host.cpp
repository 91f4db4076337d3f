// The headless host.
#include "host/headless/headless_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "core/static_area.h"
#include "host/headless/snapshot.h"
#include "host/keys.h"
#include "host/lifecycle.h"
#include "host/requests.h"
#include "services/keyboard/clock.h"
#include "vdu/charmap.h"
#include "vdu/vdu.h"

namespace zorb {

static constexpr uint32_t kTickMs = 250;

class HeadlessHost : public Host {
  public:
    int run(const WindowSettings &settings) override;
    void drew_char(uint8_t c) override { std::fputc(c, stdout); }
    void drew_newline() override { std::fputc('\n', stdout); }
    void want_key(bool forever) override;

    // The window resizes as asked.
    void resize_for_mode(int width, int height) override { vdu_client_size(width, height); }

  private:
    void type_key();
    void close_window();
    void write_screen();

    std::atomic<int> want_{0}; // 0 none, 1 with a time limit, 2 forever
    // Counts the loop's looks at stdin for a wait with a time limit.
    std::atomic<uint32_t> served_{0};
    bool stdin_ended_ = false, closed_ = false, destroy_ = false, last_cr_ = false;
    bool raw_ = false;
};

Host *make_headless_host() { return new HeadlessHost; }

// A wait with a time limit returns only once the loop has looked at stdin for it (and typed a key
// if one was there), so that INKEY sees the same keys in every run, however the threads are timed.
void HeadlessHost::want_key(bool forever) {
    int want = forever ? 2 : 1;
    uint32_t seen = served_.load();
    if (want_.exchange(want) != want || forever) std::fflush(stdout);
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(request_wake_fd(), &one, sizeof one);
    if (forever) return;
    while (served_.load() == seen && !signal_set(kSignalQuit))
        usleep(50);
}

// One stdin byte becomes one key; LF is Return and CR LF counts once, unless keys are raw.
void HeadlessHost::type_key() {
    for (;;) {
        uint8_t b;
        ssize_t n = read(0, &b, 1);
        if (n <= 0) {
            stdin_ended_ = true;
            return;
        }
        if (!raw_) {
            bool after_cr = last_cr_;
            last_cr_ = b == 13;
            if (b == 10) {
                if (after_cr) continue;
                b = 13;
            }
        }
        want_.store(0);
        key_press(b);
        return;
    }
}

// The close box: ON CLOSE keeps the window and queues the event; otherwise it is destroyed.
void HeadlessHost::close_window() {
    if (close_box(closed_)) destroy_ = true;
}

void HeadlessHost::write_screen() {
    const char *path = std::getenv("ZORB_SCREEN");
    if (!path) return;
    FILE *f = std::fopen(path, "wb");
    if (!f) return;
    StaticArea &s = sa();
    int cols = s.char_width > 0 ? s.screen_width / s.char_width : 0;
    int rows = s.char_height > 0 ? s.screen_height / s.char_height : 0;
    if (cols > kCharMapColumns) cols = kCharMapColumns;
    if (rows > kCharMapRows) rows = kCharMapRows;
    const uint8_t *map = char_map();
    for (int r = 0; r < rows; ++r) {
        const uint8_t *row = map + r * kCharMapColumns;
        int n = cols;
        char line[kCharMapColumns];
        for (int c = 0; c < cols; ++c) // a cell holding 10 or 13 must not split the row
            line[c] = row[c] == 10 || row[c] == 13 ? ' ' : char(row[c]);
        while (n > 0 && line[n - 1] == ' ')
            --n;
        std::fwrite(line, 1, n, f);
        std::fputc('\n', f);
    }
    std::fclose(f);
}

int HeadlessHost::run(const WindowSettings &settings) {
    raw_ = std::getenv("ZORB_KEYS_RAW") && std::getenv("ZORB_KEYS_RAW")[0] == '1';
    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    int signals = signal_pipe({SIGINT, SIGTERM, SIGHUP});
    vdu_create_screen(settings.width, settings.height);
    pthread_t interpreter = start_interpreter_thread(settings.no_program);

    uint32_t next_tick = tick_count_ms() + kTickMs;
    while (!destroy_) {
        int want = want_.load();
        bool read_stdin = want != 0 && !stdin_ended_ && key_buffer_empty();
        pollfd fds[3] = {{request_wake_fd(), POLLIN, 0},
                         {signals, POLLIN, 0},
                         {0, short(read_stdin ? POLLIN : 0), 0}};
        int wait = int(next_tick - tick_count_ms());
        if (wait < 0) wait = 0;
        poll(fds, read_stdin ? 3 : 2, wait);

        if (int32_t(tick_count_ms() - next_tick) >= 0) {
            next_tick += kTickMs;
            timer_tick();
        }
        char sig;
        while (read(signals, &sig, 1) == 1) {
            if (sig == SIGINT)
                key_press(27); // Ctrl+C is the Escape key
            else
                destroy_ = true;
        }
        serve_windowless_requests(destroy_, closed_);
        if (read_stdin && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) type_key();
        if (want == 1) served_.fetch_add(1);
        if (stdin_ended_ && want_.load() == 2 && key_buffer_empty()) {
            want_.store(0);
            close_window();
        }
    }
    destroy_handshake(interpreter);
    std::fflush(stdout);
    write_screen();
    if (const char *png = std::getenv("ZORB_SNAPSHOT")) write_snapshot(png);
    return 0;
}

} // namespace zorb
