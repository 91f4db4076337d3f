// Statements that send VDU sequences.
#pragma once
#include "core/executor.h"

namespace zorb {

Flow statement_vdu();
Flow statement_cls();
Flow statement_clg();
Flow statement_mode();
Flow statement_colour();
Flow statement_gcol();
Flow statement_move();
Flow statement_draw();
Flow statement_plot();
Flow statement_origin();
Flow statement_cursor_on();
Flow statement_cursor_off();

} // namespace zorb
