// Statements that send VDU sequences.
#pragma once
#include "core/executor.h"

namespace zorb {

// The low 16 bits of v through oswrch, low byte first: how statements send coordinates.
void send_word(int32_t v);

Flow statement_vdu();
Flow statement_cls();
Flow statement_mode();
Flow statement_colour();
Flow statement_gcol();
Flow statement_cursor_on();
Flow statement_cursor_off();

} // namespace zorb
