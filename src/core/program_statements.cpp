// Statements about the program as a whole: END, STOP, QUIT, RUN, CHAIN, CLEAR, PAGE=, LOMEM=,
// HIMEM=, TRACE, and the ones that do nothing (REM, TINT, WAIT, ENDIF, ENDCASE).
#include <cstdio>
#include <cstring>

#include "core/control.h"
#include "core/executor.h"
#include "core/frames.h"
#include "core/interpreter.h"
#include "core/output.h"
#include "core/program_statements.h"
#include "core/text.h"
#include "core/tokens.h"
#include "host/requests.h"
#include "services/files/channels.h"
#include "services/keyboard/clock.h"
#include "services/files/file_statements.h"
#include "services/files/files_errors.h"
#include "services/star/star_commands.h"
#include "services/keyboard/time_string.h"
#include "values/eval.h"
#include "values/variables.h"

namespace zorb {

Flow statement_end() { end_program(); }

Flow statement_stop() {
    StaticArea &s = sa();
    print_newline();
    print_text("STOP");
    print_statement_place(locate_statement(s.current_statement));
    print_newline();
    reset_stack();
    stopped_state();
}

// QUIT n also gives the process its exit status, for programs run from scripts.
Flow statement_quit() {
    if (!at_statement_end()) set_exit_status(evaluate_integer());
    quit_interpreter();
}

Flow statement_rem() {
    skip_line();
    return Flow::NextLine;
}

Flow statement_nothing() { return Flow::After; }

Flow statement_tint() {
    evaluate_integer();
    return Flow::After;
}

// The executor's remembered exits pass over line entries without looking for TRACE: they are
// remembered only while it is off, and forgotten as it goes on.
Flow statement_trace() {
    StaticArea &s = sa();
    skip_spaces();
    if (*g_p == kTokOn || *g_p == kTokOff)
        s.trace_limit = *g_p++ == kTokOn ? 65535 : 0;
    else
        s.trace_limit = uint16_t(evaluate_integer() - 1);
    if (s.trace_limit != 0) forget_lookups();
    return Flow::After;
}

Flow statement_run() {
    if (at_statement_end()) {
        run_program();
        return Flow::After;
    }
    return statement_chain();
}

Flow statement_clear() {
    clear_variables();
    restore_data_pointer();
    return Flow::After;
}

// PAGE= and LOMEM= take an address inside the block with room above it.
static uint32_t usable_address() {
    uint32_t v = uint32_t(evaluate_integer());
    if (v < kMemoryBlockStart || uint64_t(v) + 1024 >= g_sp) raise_error(kErrAddressOutOfRange);
    return v;
}

Flow statement_page() {
    if (next_char() != '=') raise_error(kErrMistake);
    sa().page = usable_address();
    forget_lookups();
    return Flow::After;
}

Flow statement_lomem() {
    if (next_char() != '=') raise_error(kErrMistake);
    uint32_t v = usable_address();
    clear_variables();
    sa().lomem = sa().heap_top = v;
    return Flow::After;
}

Flow statement_himem() {
    StaticArea &s = sa();
    if (next_char() != '=') raise_error(kErrMistake);
    uint32_t v = uint32_t(evaluate_integer());
    if (uint64_t(v) < uint64_t(s.heap_top) + 1024) raise_error(kErrNoRoom);
    if (v >= s.himem && send_request(RequestKind::CommitMemory, v + 4) == 0) raise_error(kErrNoRoom);
    bool stack_empty = g_sp == s.himem;
    s.himem = v;
    if (stack_empty) reset_stack();
    if (s.library_area == 0 || v > s.library_area) {
        s.library_area = 0;
        s.fn_chain = s.proc_chain = 0;
        forget_lookups();
    }
    return Flow::After;
}


// CHAIN string (and RUN string): load a program file at PAGE and run it.
Flow statement_chain() {
    StaticArea &s = sa();
    StringValue name = evaluate_string();
    // The room is that below an empty stack, but the stack is emptied only once the file is read:
    // a missing file trapped by ON ERROR LOCAL goes on with the frames of its handler.
    int64_t room = int64_t(s.himem) - 1024 - int64_t(s.page);
    if (room <= 0) raise_error(kErrNoRoom);
    uint32_t n = load_file(name, s.page, uint32_t(room));
    reset_stack();
    if (n == uint32_t(room)) raise_error(kErrNoRoom);
    if (!check_program()) {
        reset_stack();
        stopped_state();
    }
    run_program();
    return Flow::After;
}

Flow statement_time() {
    skip_spaces();
    if (*g_p == '$') {
        ++g_p;
        if (next_char() != '=') raise_error(kErrMistake);
        StringValue t = evaluate_string();
        assign_time_string(host(t.addr), t.len);
        return Flow::After;
    }
    if (next_char() != '=') raise_error(kErrMistake);
    set_time(uint32_t(evaluate_integer()));
    return Flow::After;
}

Flow statement_oscli() {
    StringValue s = evaluate_string();
    uint8_t *nb = host(kStringAccumulator);
    std::memmove(nb, host(s.addr), s.len);
    nb[s.len] = 13;
    oscli(nb);
    return Flow::After;
}

void star_command(const uint8_t *text) { oscli(text); }

// A write-back that fails here would lose data without a word: its message goes on the screen.
void close_all_channels() {
    if (int lost = close_all_reporting()) {
        print_text(file_error_message(lost));
        print_newline();
    }
}

} // namespace zorb
