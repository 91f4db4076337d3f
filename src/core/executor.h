// The statement executor: the main loop with its entry points, statement dispatch by token, the
// signal checks between statements and event servicing.
#pragma once
#include <cstdint>

#include "core/errors.h"
#include "values/value.h"

namespace zorb {

// How a statement handler continues the executor.
enum class Flow : uint8_t {
    After,    // after_statement: the full signal check, then the next statement
    Next,     // next_statement: read the separator after the statement
    NextLine, // g_p is at a line header
    FnReturn, // "=" ran: the innermost FN call returns g_fn_result
};
using StatementHandler = Flow (*)();
extern StatementHandler g_statement_table[256];
extern Value g_fn_result;

// RUN: resets the stack and variables, then executes from the first line. Never returns normally
// when the program stops: END and friends enter the stopped state.
void run_program();
// Continues at the ON ERROR handler recorded by handle_error.
void resume_at_handler();
// Runs statements from g_p until a "=" returns from the innermost FN call.
void run_statements(Flow start);

// Records an error (message, ERR, ERL, stack cut) and either selects the handler (returns true)
// or writes the untrapped report (returns false: the stopped state follows).
bool handle_error(const BasicError &e);
// Where a statement lies: its line number (0 for none) and, in an installed library, the address
// of the library's name.
struct StatementPlace {
    uint16_t line;
    uint32_t library_name;
};
StatementPlace locate_statement(uint32_t addr);
// " at line N" when N is not 0, then " in library NAME" for a library.
void print_statement_place(StatementPlace where);

// True when an ON ERROR LOCAL handler set inside the frame at `frame` traps this error.
bool trapped_inside(const BasicError &e, uint32_t frame);

// The end of the program (END, the end marker): channels closed, stopped state.
[[noreturn]] void end_program();
// The statement ends here (":", CR or ELSE), else "Syntax error".
void require_statement_end();
bool at_statement_end();
// Skips to the end of the current statement (":", CR or ELSE, outside strings).
void skip_to_statement_end();
// g_p after the CR that ends the current line.
void skip_line();
// The first ELSE from g_p on in the line, or the CR that ends it.
const uint8_t *first_else_or_end();

// The line whose number is n: its address, or 0. The end marker counts as line 65535.
uint32_t find_line(uint32_t n);
// GOTO to line n (n taken modulo 65536): "No such line" on a miss.
Flow goto_line(uint32_t n);

// CLOSE# 0 at END and after an untrapped error, with a lost write-back reported.
void close_all_channels();
// TRACE output for a line: "[n] ".
void trace_line_number(uint16_t number);

} // namespace zorb
