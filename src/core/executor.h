// The statement executor: running the program from PAGE and continuing at an error handler.
#pragma once
#include "core/errors.h"

namespace zorb {

// RUN: resets the stack and variables, then executes from the first line. Returns when the
// program stops (END, STOP, the end marker); the caller then enters the stopped state.
void run_program();
// Continues at the ON ERROR handler recorded by handle_error.
void resume_at_handler();

// Records an error (message, ERR, ERL, stack cut) and either selects the handler (returns true)
// or writes the untrapped report (returns false: the stopped state follows).
bool handle_error(const BasicError &e);

} // namespace zorb
