// Real40 arithmetic in software: normalisation, the R40 rounding rule, +, -, *, / and comparison.
// Operands are Real40s or the integer 0 (the only zero).
#pragma once
#include <cstdint>

#include "values/numeric.h"

namespace zorb {

// Packs a normalised magnitude (bit 31 set) and the 32-bit rounding word below it. R40 rounding:
// above one half adds 1, below truncates, exactly one half sets the lowest bit. A carry raises
// the exponent; above 255 is "Number too big", below 1 the integer 0.
NumericValue r40_round(bool negative, int exponent, uint32_t magnitude, uint32_t rounding);

NumericValue r40_add(NumericValue a, NumericValue b);
NumericValue r40_sub(NumericValue a, NumericValue b);
NumericValue r40_mul(NumericValue a, NumericValue b);
NumericValue r40_div(NumericValue a, NumericValue b);
// <0, 0 or >0.
int r40_compare(NumericValue a, NumericValue b);

inline NumericValue r40_negate(NumericValue v) {
    return v.hi == 0 ? v : NumericValue{v.hi, v.lo ^ 0x80000000u};
}
// 2^k, for -127 <= k <= 127.
inline NumericValue r40_pow2(int k) { return {uint32_t(128 + k), 0}; }

inline constexpr NumericValue kR40One{0x80, 0x00000000};

} // namespace zorb
