// The assignment statement (LET and the implied form) with its compound operators.
#pragma once
#include "core/executor.h"
#include "values/value.h"

namespace zorb {

Flow statement_let();
Flow statement_assignment(); // g_p at the target
// An assignment to a number or a numeric element on the heap whose lookup is remembered at this
// place: g_p after the name's first character. Any other target goes the general way.
Flow statement_remembered_assignment();
// The commonest statement, an assignment to a static integer variable (A%-Z%, @%), needs no
// lookup of its target: g_p after the target's capital. Other names go as above.
Flow statement_static_assignment();
// Stores a string in a string target (variable or $ address).
void assign_to(VarRef target, StringValue v);

} // namespace zorb
