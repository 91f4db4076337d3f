// The interpreter thread: start-up of the interpreter state, the stopped state, QUIT and the
// termination handshake with the window thread.
#include "core/interpreter.h"

#include <pthread.h>

#include <cstring>
#include <optional>

#include "core/arena.h"
#include "core/output.h"
#include "host/keys.h"
#include "core/executor.h"
#include "host/requests.h"
#include "core/procedures.h"
#include "core/stack.h"
#include "services/files/channels.h"
#include "services/files/channels_redirect.h"
#include "services/keyboard/clock.h"
#include "services/star/quit.h"
#include "services/star/star_hooks.h"
#include "values/rnd.h"
#include "services/keyboard/keyboard.h"
#include "vdu/printer/printer.h"
#include "vdu/teletext/teletext.h"
#include "vdu/vdu.h"
#include "values/variables.h"

namespace zorb {

// How much of the interpreter thread's native stack FN recursion may use. AddressSanitizer cannot
// unwind an exception through more than 64 MB of stack, so its builds stop earlier.
#if defined(__SANITIZE_ADDRESS__)
static constexpr ptrdiff_t kNativeStackUsable = ptrdiff_t(48) << 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
static constexpr ptrdiff_t kNativeStackUsable = ptrdiff_t(48) << 20;
#else
static constexpr ptrdiff_t kNativeStackUsable = ptrdiff_t(500) << 20;
#endif
#else
static constexpr ptrdiff_t kNativeStackUsable = ptrdiff_t(500) << 20;
#endif

static const char kBannerText[] = "Zorb BASIC for Linux\r\n";

void init_interpreter_state() {
    StaticArea &s = sa();
    std::memset(reinterpret_cast<uint8_t *>(&s) + 2, 0, 784 - 2);
    s.at_percent = 0x090A;
    s.option_flags = kOptionDefault;
    std::memcpy(host(kBanner), kBannerText, sizeof kBannerText);
    s.error_message = kBanner;
    s.string_accumulator = kStringAccumulator;
    s.parameter_block = kParameterBlock;
    s.name_buffer = kNameBuffer;
    s.key_strings = kKeyStrings;
    s.key_buffer = kKeyBuffer;
    s.event_queue = kEventQueue;
    s.user_characters = kUserCharacters;
    s.himem = g_committed_top.load() - 4;
    s.page = kInitialPage;
    s.current_statement = kInitialPage;
}

void clear_variables() {
    StaticArea &s = sa();
    s.lomem = s.heap_top = s.top;
    std::memset(s.variable_chains, 0, sizeof s.variable_chains);
    s.fn_chain = s.proc_chain = 0;
    forget_lookups();
    unwatch_all(); // nothing is remembered now and no record is left
}

bool check_program() {
    StaticArea &s = sa();
    uint32_t p = s.page;
    for (;;) {
        if (!in_arena(p, 3)) break;
        uint8_t len = *host(p);
        if (len == 0) {
            host(p)[1] = 0xFF;
            host(p)[2] = 0xFF;
            s.top = p + 3;
            clear_variables();
            return true;
        }
        p += len;
        if (!in_arena(p - 1, 1) || *host(p - 1) != 13) break;
    }
    for (const char *m = "Bad program\r\n"; *m; ++m) oswrch(uint8_t(*m));
    return false;
}

static int g_lost_at_exit = 0;

int lost_at_exit() { return g_lost_at_exit; }

static int g_exit_status = 0;

void set_exit_status(int status) { g_exit_status = status; }
int exit_status() { return g_exit_status; }

void terminate_interpreter() {
    StaticArea &s = sa();
    s.exec_channel = 0;
    s.spool_channel = 0;
    try {
        g_lost_at_exit = close_all_reporting();
    } catch (const BasicError &) {
        // A device that fails to close has nothing left to lose.
    }
    if (int lost = end_printing(); lost != 0 && g_lost_at_exit == 0) g_lost_at_exit = lost;
    signal_flags().store(0);
    wake_host(); // its destroy handshake waits for the flags to clear
    pthread_exit(nullptr);
}

bool quick_check() {
    uint8_t f = signal_flags().load();
    if (f & kSignalQuit) terminate_interpreter();
    if (f & kSignalTimer) serve_timer_tick();
    return (f & kSignalEscape) != 0;
}

void serve_timer_tick() {
    if (!signal_set(kSignalTimer)) return;
    clear_signal(kSignalTimer);
    if (teletext_active()) teletext_flash_tick();
}

void escape_check() {
    if (!quick_check()) return;
    clear_signal(kSignalEscape);
    stop_all_sound();
    key_buffer_flush();
    close_exec_channel();
    raise_error(kErrEscape);
}

void request_quit() { quit_interpreter(); }

void quit_interpreter() {
    post_request(RequestKind::Quit);
    for (;;) {
        if (signal_set(kSignalQuit)) terminate_interpreter();
        interpreter_sleep(10);
    }
}

void stopped_state() {
    StaticArea &s = sa();
    reset_stack();
    // The stack is reset by the executor; here only the visible steps remain.
    if (signal_set(kSignalEscape)) {
        clear_signal(kSignalEscape);
        raise_error(kErrEscape);
    }
    oswrch('>');
    s.option_flags = uint8_t((s.option_flags & 0x0F) | kOptionDefault);
    s.error_local_level = 0;
    s.error_handler = 0;
    std::memset(s.event_handlers, 0, sizeof s.event_handlers);
    vdu_abandon_sequence();
    s.io_redirect = 0;
    s.key_expansion_count = 0;
    static const uint8_t kCursorOff[] = {23, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (uint8_t b : kCursorOff) oswrch(b);
    while (read_key() != 27) {
    }
    quit_interpreter();
}

void interpreter_main(bool no_program) {
    uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    set_native_stack_limit(reinterpret_cast<const void *>(here - kNativeStackUsable));
    init_interpreter_state();
    vdu_init();
    bool run = check_program() && !no_program;
    rnd_start(time_value());
    bool resume = false;
    // An error raised while an error is reported (its message goes through the output stream,
    // which the printer or a spool file can fail in) is reported in turn, not thrown out of here.
    std::optional<BasicError> raised;
    for (;;) {
        try {
            if (raised) {
                BasicError e = *raised;
                raised.reset();
                run = resume = false;
                resume = handle_error(e);
                continue;
            }
            if (resume) resume_at_handler();
            else if (run) run_program();
            run = resume = false;
            stopped_state();
        } catch (const BasicError &e) {
            raised = e;
        }
    }
}

} // namespace zorb
