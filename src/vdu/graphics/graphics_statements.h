// The graphics statements and functions.
#pragma once
#include "core/executor.h"
#include "values/value.h"

namespace zorb {

Flow statement_move();
Flow statement_draw();
Flow statement_plot();
Flow statement_fill();
Flow statement_draw_line(); // LINE x1,y1,x2,y2 (LINE INPUT is the input statement's)
Flow statement_origin();
Flow statement_clg();
Flow statement_circle();
Flow statement_ellipse();
Flow statement_rectangle();

// TINT(x,y), after "TINT(".
Value function_tint();
void register_graphics_functions();

} // namespace zorb
