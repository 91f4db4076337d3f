// Statements about the program as a whole.
#pragma once
#include "core/executor.h"

namespace zorb {

Flow statement_end();
Flow statement_stop();
Flow statement_quit();
Flow statement_rem();
Flow statement_nothing();
Flow statement_tint();
Flow statement_trace();
Flow statement_run();
Flow statement_chain();
Flow statement_clear();
Flow statement_page();
Flow statement_lomem();
Flow statement_himem();
Flow statement_time();
Flow statement_oscli();
// A line beginning with "*": the rest of the line is a star command.
void star_command(const uint8_t *text);

} // namespace zorb
