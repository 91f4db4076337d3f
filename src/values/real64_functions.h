// The numeric functions at the x87 unit's extended precision (long double), results rounded to a
// Real64 as they leave. Arguments are any numbers, taken as doubles.
#pragma once
#include "values/numeric.h"

namespace zorb {

NumericValue r64_sqr(NumericValue x);
NumericValue r64_ln(NumericValue x);
NumericValue r64_log(NumericValue x);
NumericValue r64_exp(NumericValue x);
NumericValue r64_sin(NumericValue x);
NumericValue r64_cos(NumericValue x);
NumericValue r64_tan(NumericValue x);
NumericValue r64_atn(NumericValue x);
NumericValue r64_asn(NumericValue x);
NumericValue r64_acs(NumericValue x);
NumericValue r64_deg(NumericValue x);
NumericValue r64_rad(NumericValue x);
// x^y as EXP(y × LN x), kept at extended precision until the end: "Logarithm range" for x <= 0,
// "Exponent range" on overflow, 0 on underflow.
NumericValue r64_power(NumericValue x, NumericValue y);
// floor(x); "Number too big" outside the integer range.
int32_t r64_int(NumericValue x);

inline constexpr double kR64DegreesPerRadian = 57.29577951308232;
inline constexpr double kR64HalfPi = 1.5707963267948966;

} // namespace zorb
