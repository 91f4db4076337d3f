// PRINT and WIDTH, and the counted helpers INPUT shares.
#pragma once
#include "core/executor.h"
#include "values/value.h"

namespace zorb {

Flow statement_print();
Flow statement_print_file(); // PRINT#
Flow statement_width();
void print_spaces(int n);
// TAB(n) or TAB(x, y), g_p after "TAB(".
void print_tab();
// TAB(n) of PRINT: a new line first when COUNT is past the column, then spaces up to it.
void print_to_column(uint8_t column);
void print_string(StringValue s);

} // namespace zorb
