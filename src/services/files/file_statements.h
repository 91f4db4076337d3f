// Statements and functions on channels, and whole-file loading for CHAIN and INSTALL.
#pragma once
#include "core/executor.h"
#include "values/value.h"

namespace zorb {

void register_file_functions();
Value get_line_function(); // GET$#, g_p at "#"
Flow statement_bput();
Flow statement_close();
Flow statement_ptr();
Flow statement_print_file();
Flow statement_input_file();
uint32_t load_library(const uint8_t *name, uint32_t len, uint32_t to);
uint32_t load_file(StringValue name, uint32_t to, uint32_t room);

} // namespace zorb
