// Real64 arithmetic at the x87 unit's 64-bit extended precision (long double), each result rounded
// to a Real64 as it leaves: overflow is "Number too big", underflow and zero the integer 0.
#pragma once
#include "values/numeric.h"

namespace zorb {

// The Real64 of an extended result: "Number too big" beyond the double range; zero, subnormal
// and negative zero give the integer 0.
NumericValue real64_result(long double x);

// Operands are any numbers (the integer 0 is the only zero); results are Real64 or integer 0.
NumericValue r64_add(NumericValue a, NumericValue b);
NumericValue r64_sub(NumericValue a, NumericValue b);
NumericValue r64_mul(NumericValue a, NumericValue b);
NumericValue r64_div(NumericValue a, NumericValue b);
// Sign, then high word, then low word, reversed for negatives; <0, 0 or >0.
int r64_compare(NumericValue a, NumericValue b);

} // namespace zorb
