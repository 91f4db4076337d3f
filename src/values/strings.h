// String operators and functions: concatenation, comparison, LEFT$( MID$( RIGHT$( INSTR(
// STRING$( CHR$ ASC LEN, REPORT$, and the slice-assignment statements.
#pragma once
#include "values/value.h"

namespace zorb {

// The left operand was pushed; the result is in the StringAccumulator.
StringValue concatenate(StringValue right);
// The left operand was pushed; <0, 0, >0.
int compare_with_pushed(StringValue right);
int compare_strings(StringValue a, StringValue b);

Value report_string();
void register_string_functions();
void statement_slice_assignment(uint8_t token);

// Number constants in the program text at g_p (decimal; & hexadecimal and % binary).
NumericValue parse_number_constant();
NumericValue parse_radix_constant();

} // namespace zorb
