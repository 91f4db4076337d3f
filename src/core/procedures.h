// Procedures and functions: the definition caches, calls, parameters, LOCAL, ENDPROC, the
// function result and INSTALL.
#pragma once
#include <cstdint>

#include "core/executor.h"

namespace zorb {

// PROC at g_p (after the token): enters the definition. `return_to` is the address to continue
// at after ENDPROC, or 0 for the text after the call.
Flow call_procedure(uint32_t return_to);
// FN at g_p (after the token): runs the definition and gives its result.
Value call_function();

Flow statement_proc();
Flow statement_endproc();
Flow statement_local();
Flow statement_def();
Flow statement_fn_result(); // "=" as a statement
Flow statement_install();

// Sets the native stack's lowest safe address for the interpreter thread.
void set_native_stack_limit(const void *limit);
// Empties the remembered formal lists (when the lookup generations start again).
void forget_formals();

} // namespace zorb
