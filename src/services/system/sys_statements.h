// The statements and the function that run code outside the interpreter: SYS, CALL and USR.
#pragma once
#include "core/executor.h"

namespace zorb {

Flow statement_sys();
Flow statement_call();
// Puts USR into the function table.
void register_system_functions();

} // namespace zorb
