// Powers of ten for reading and writing decimal numbers: the Real40 table 10^0..10^38 with its
// 10^11 step beyond, and the Real64 binary-power chain run at extended precision.
#pragma once
#include "values/numeric.h"

namespace zorb {

// 10^n for 0 <= n <= 38, each the nearest Real40 (a half rounds up).
NumericValue r40_power10(int n);
// v × 10^k (divided for negative k), in Real40 arithmetic: while |k| >= 39 a step of 10^11,
// then the table. Overflow is "Number too big", underflow 0.
NumericValue r40_scale10(NumericValue v, int k);
// v × 10^k (divided for negative k) by the Real64 powers 10^1, 10^2, 10^4 ... 10^256 making up
// |k| (below 512), in ascending order, at extended precision.
long double r64_scale10(long double v, int k);
// The same with the powers held at extended precision, for digit generation.
long double extended_scale10(long double v, int k);
// floor(n × log10 2), for |n| < 1600.
inline int floor_log10_2(int n) { return (n * 78913) >> 18; }

} // namespace zorb
