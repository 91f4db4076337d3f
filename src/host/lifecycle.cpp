// Interpreter thread creation and the destroy handshake shared by the hosts.
#include "host/lifecycle.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/arena.h"
#include "core/interpreter.h"
#include "core/static_area.h"
#include "host/host.h"
#include "host/keys.h"
#include "host/requests.h"
#include "services/files/files_errors.h"
#include "services/sound/midi_player.h"
#include "services/sound/sound_output.h"

namespace zorb {

// A large native stack, reserved and committed only as used: FN recursion is bounded by the
// interpreter stack, not by this one.
static constexpr size_t kInterpreterStack = size_t(512) << 20;

static void *interpreter_entry(void *arg) {
    // The argument is only a flag: non-null means no program.
    interpreter_main(arg != nullptr);
    return nullptr;
}

pthread_t start_interpreter_thread(bool no_program) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kInterpreterStack);
    pthread_t t;
    // &attr serves only as a non-null marker and is never dereferenced. Failing to start the
    // thread ends the process with status 1.
    if (pthread_create(&t, &attr, interpreter_entry, no_program ? &attr : nullptr) != 0) {
        std::fprintf(stderr, "cannot start the interpreter thread\n");
        std::exit(1);
    }
    pthread_attr_destroy(&attr);
    return t;
}

bool serve_common_request(Request *r) {
    switch (r->kind) {
    // CommitMemory answers the address or 0. PlayMidi's parameter is the arena address of the file
    // name. CaretRefresh and PointerShape need nothing from these hosts beyond an answer of 0.
    case RequestKind::CommitMemory: finish_request(r, answer_commit_memory(r->param)); return true;
    case RequestKind::CaretRefresh:
    case RequestKind::PointerShape: finish_request(r); return true;
    case RequestKind::SoundOpen: finish_request(r, uint32_t(open_sound_output())); return true;
    case RequestKind::SoundClose:
        close_sound_output();
        finish_request(r);
        return true;
    case RequestKind::PlayMidi:
        finish_request(r, uint32_t(play_midi(reinterpret_cast<const char *>(host(r->param)))));
        return true;
    default: return false;
    }
}

// The window messages the timer and the close box are recorded with.
static constexpr uint32_t kMsgClose = 16, kMsgTimer = 0x113, kTimerId = 101;

void timer_tick() {
    set_signal(kSignalTimer);
    // The tick signal is always set. The ON TIME event, with timer id 101 as wparam, is queued
    // only when handler slot 0 is nonzero.
    if (uint32_t h = sa().event_handlers[0]) event_insert(h, kMsgTimer, kTimerId, 0);
}

bool close_box(bool &closed) {
    uint32_t handler = sa().event_handlers[1];
    // Slot 1 holds the ON CLOSE handler. With none, or on any close after the first, the caller
    // destroys.
    if (handler == 0 || closed) return true;
    closed = true;
    event_insert(handler, kMsgClose, 0, 0);
    return false;
}

void serve_windowless_requests(bool &destroy, bool &closed) {
    Request *r;
    // Quit and Close still get finished, with answer 0, after setting destroy. Other kinds are
    // finished unanswered.
    while (take_request(r)) {
        if (serve_common_request(r)) continue;
        if (r->kind == RequestKind::Quit) destroy = true;
        if (r->kind == RequestKind::Close && close_box(closed)) destroy = true;
        finish_request(r);
    }
}

static int g_signal_pipe[2] = {-1, -1};

static void on_signal(int sig) {
    // Only write is called here, which is async-signal-safe. The pipe is non-blocking, so a full
    // pipe loses the byte instead of hanging the handler.
    char b = char(sig);
    [[maybe_unused]] ssize_t n = write(g_signal_pipe[1], &b, 1);
}

int signal_pipe(std::initializer_list<int> signals) {
    // The pipe is made once and reused by later calls. The handlers are installed on every call,
    // and -1 is returned when the pipe cannot be made.
    if (g_signal_pipe[0] < 0 && pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    struct sigaction action {};
    action.sa_handler = on_signal;
    for (int sig : signals)
        sigaction(sig, &action, nullptr);
    return g_signal_pipe[0];
}

void destroy_handshake(pthread_t interpreter) {
    set_signal(kSignalQuit);
    wake_interpreter();
    int fd = request_wake_fd();
    // Requests keep being served until the interpreter has cleared every SignalFlag, so a sent
    // request never blocks its exit. The 10 ms poll timeout rechecks the flags even without a
    // wake.
    while (signal_flags().load() != 0) {
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 10);
        Request *r;
        while (take_request(r))
            if (!serve_common_request(r)) finish_request(r);
    }
    // From here on, sends return 0 without queuing, which lets the join complete. The sound is
    // closed only after the interpreter has stopped.
    refuse_all_requests();
    pthread_join(interpreter, nullptr);
    close_sound_output();
    if (int lost = lost_at_exit()) g_host->message_box(file_error_message(lost));
}

} // namespace zorb
