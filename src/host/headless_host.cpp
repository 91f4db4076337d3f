// The headless host.
#include "host/headless_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "core/static_area.h"
#include "host/keys.h"
#include "host/lifecycle.h"
#include "host/requests.h"
#include "host/snapshot.h"
#include "services/keyboard/clock.h"
#include "vdu/charmap.h"
#include "vdu/vdu.h"

namespace zorb {

// A self-pipe for SIGINT. The handler writes to the write end and the loop polls the read end.
// Both ends are non-blocking, so the handler never stalls and the drain loop stops once the pipe
// is empty.
static int g_sigint_pipe[2] = {-1, -1};

// This runs in signal context, so it only calls write. The reader presses Escape for every byte,
// whatever its value.
static void on_sigint(int) {
    char b = 27;
    [[maybe_unused]] ssize_t n = write(g_sigint_pipe[1], &b, 1);
}

static constexpr uint32_t kTickMs = 250;

class HeadlessHost : public Host {
  public:
    int run(const WindowSettings &settings) override;
    void drew_char(uint8_t c) override { std::fputc(c, stdout); }
    void drew_newline() override { std::fputc('\n', stdout); }
    // The loop is woken and stdout flushed only when the wanted kind of wait changes, or for every
    // wait without a limit. Repeated INKEY waits therefore cost no wake-ups. The call returns at
    // once in both cases.
    void want_key(bool forever) override {
        int want = forever ? 2 : 1;
        if (want_.exchange(want) != want || forever) {
            std::fflush(stdout);
            uint64_t one = 1;
            [[maybe_unused]] ssize_t n = write(request_wake_fd(), &one, sizeof one);
        }
    }

    // The window resizes as asked.
    void resize_for_mode(int width, int height) override { vdu_client_size(width, height); }

  private:
    void type_key();
    void close_window();
    void write_screen();

    // This is written by the interpreter thread through want_key and read and cleared by the
    // window thread, hence atomic.
    std::atomic<int> want_{0}; // 0 none, 1 with a time limit, 2 forever
    bool stdin_ended_ = false, closed_ = false, destroy_ = false, last_cr_ = false;
    bool raw_ = false;
};

Host *make_headless_host() { return new HeadlessHost; }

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
            // For example, "A\r\n" gives A then 13, with the LF skipped; "A\n" gives A then 13.
            bool after_cr = last_cr_;
            last_cr_ = b == 13;
            if (b == 10) {
                if (after_cr) continue;
                b = 13;
            }
        }
        // Clearing the want before the press stops the loop reading more stdin until the
        // interpreter asks again, so exactly one key is typed per request.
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
    // The columns come from pixels per character, e.g. 640 / 8 gives 80. A zero character size
    // gives no rows or columns instead of dividing by zero.
    int cols = s.char_width > 0 ? s.screen_width / s.char_width : 0;
    int rows = s.char_height > 0 ? s.screen_height / s.char_height : 0;
    if (cols > kCharMapColumns) cols = kCharMapColumns;
    if (rows > kCharMapRows) rows = kCharMapRows;
    const uint8_t *map = char_map();
    for (int r = 0; r < rows; ++r) {
        const uint8_t *row = map + r * kCharMapColumns;
        int n = cols;
        while (n > 0 && row[n - 1] == ' ') --n;
        std::fwrite(row, 1, n, f);
        std::fputc('\n', f);
    }
    std::fclose(f);
}

int HeadlessHost::run(const WindowSettings &settings) {
    raw_ = std::getenv("ZORB_KEYS_RAW") && std::getenv("ZORB_KEYS_RAW")[0] == '1';
    static char out_buffer[1 << 16];
    // Output is fully buffered, and want_key flushes before a wait so that prompts appear before
    // input is read.
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    // If the pipe cannot be made, Ctrl+C keeps its default action. The read end stays -1, which
    // poll ignores and read fails on.
    if (pipe2(g_sigint_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction sa_int{};
        sa_int.sa_handler = on_sigint;
        sigaction(SIGINT, &sa_int, nullptr);
    }
    vdu_create_screen(settings.width, settings.height);
    pthread_t interpreter = start_interpreter_thread(settings.no_program);

    uint32_t next_tick = tick_count_ms() + kTickMs;
    while (!destroy_) {
        int want = want_.load();
        // Stdin is read only on demand: the interpreter is waiting, input has not ended, and no
        // key is already queued.
        bool read_stdin = want != 0 && !stdin_ended_ && key_buffer_empty();
        pollfd fds[3] = {{request_wake_fd(), POLLIN, 0},
                         {g_sigint_pipe[0], POLLIN, 0},
                         {0, short(read_stdin ? POLLIN : 0), 0}};
        int wait = int(next_tick - tick_count_ms());
        if (wait < 0) wait = 0;
        // A count of 2 leaves stdin out of the poll.
        poll(fds, read_stdin ? 3 : 2, wait);

        // The signed difference survives wraparound of the millisecond counter. Adding kTickMs to
        // next_tick keeps the ticks from drifting.
        if (int32_t(tick_count_ms() - next_tick) >= 0) {
            next_tick += kTickMs;
            timer_tick();
        }
        char c;
        while (read(g_sigint_pipe[0], &c, 1) == 1) key_press(27);
        Request *r;
        while (take_request(r)) {
            if (serve_common_request(r)) continue;
            if (r->kind == RequestKind::Quit) destroy_ = true;
            if (r->kind == RequestKind::Close) close_window();
            finish_request(r);
        }
        if (read_stdin && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) type_key();
        // Once stdin has ended, a wait without a limit can never be satisfied, so it is treated as
        // a click on the close box.
        if (stdin_ended_ && want_.load() == 2 && key_buffer_empty()) {
            want_.store(0);
            close_window();
        }
    }
    // The interpreter thread finishes first, so the transcript and screen written below are final.
    destroy_handshake(interpreter);
    std::fflush(stdout);
    write_screen();
    if (const char *png = std::getenv("ZORB_SNAPSHOT")) write_snapshot(png);
    return 0;
}

} // namespace zorb
