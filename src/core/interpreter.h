// The interpreter thread's life: start, check_program, the stopped state, QUIT and termination.
#pragma once
#include <cstdint>

namespace zorb {

// The StaticArea and workspace as the interpreter thread sets them up at its start.
void init_interpreter_state();

// The interpreter thread's entry; returns only when the window has been destroyed.
void interpreter_main(bool no_program);

// Walks the lines from PAGE; on success writes 0xFF 0xFF after the end marker, sets TOP and
// clears the variables. Returns false (after writing "Bad program") when a line is damaged.
bool check_program();
void clear_variables();

// Never return.
[[noreturn]] void stopped_state();
[[noreturn]] void quit_interpreter();
[[noreturn]] void terminate_interpreter();
// The error number of a write-back that failed as the interpreter terminated (its data is lost),
// for the host to show once the handshake is over; 0 when none.
int lost_at_exit();
// The process's exit status: 0 unless the program ended with QUIT and a number.
void set_exit_status(int status);
int exit_status();

// The quick signal check: ends the thread on the quit signal, serves timer ticks, and reports
// whether Escape is pending.
bool quick_check();
// Takes a pending timer tick: in MODE 7 it advances the teletext flash.
void serve_timer_tick();
// The full check without event servicing: Escape raises error 17.
void escape_check();

} // namespace zorb
