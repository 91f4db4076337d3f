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
// FN for a call site whose definition was found before (a decoded list's): its frame, the
// arguments at `after_name` bound to the formals at `def` (paren: the name ends in "("), the
// body run. Leaves g_p after the call's text.
Value call_remembered_function(const uint8_t *def, bool paren, const uint8_t *after_name);
// The definition an FN call whose name is at `name` goes to, when its chain has it (found as
// definition_of finds it, and remembered the same way; no scan): its address, the name's extent
// and whether it ends in "(".
bool function_definition(const uint8_t *name, uint32_t &def, uint32_t &length, bool &paren);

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
