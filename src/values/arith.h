// The numeric operator entries the evaluator calls: integer fast paths inline, reals out of line.
// Two integers use 32-bit arithmetic (+, - and * move to reals on overflow); otherwise both
// operands go through to_real, two Real40s use Real40 arithmetic and anything with a Real64 uses
// Real64 arithmetic.
#pragma once
#include <cstdint>

#include "core/errors.h"
#include "values/numeric.h"
#include "values/real40.h"

namespace zorb {

NumericValue real_add(NumericValue a, NumericValue b);
NumericValue real_sub(NumericValue a, NumericValue b);
NumericValue real_mul(NumericValue a, NumericValue b);
NumericValue real_div(NumericValue a, NumericValue b);
NumericValue power(NumericValue a, NumericValue b);
int real_compare(NumericValue a, NumericValue b);
NumericValue negate_real(NumericValue v);

// Two Real40s (exponent byte 1-255) go straight to Real40 arithmetic.
inline bool both_real40(NumericValue a, NumericValue b) {
    return a.hi - 1u < 255u && b.hi - 1u < 255u;
}

// Integers and Real40s only (no Real64) in the 40-bit mode: an integer among them converts to the
// Real40 that to_real would make of it, here and not through the general path.
inline bool real40_operands(NumericValue a, NumericValue b) {
    return a.hi <= 255 && b.hi <= 255 && real_mode() == RealMode::k40;
}
[[gnu::always_inline]] inline NumericValue as_real40(NumericValue v) {
    return v.hi != 0 ? v : int_to_real40(int32_t(v.lo));
}

inline NumericValue add(NumericValue a, NumericValue b) {
    int32_t r;
    if ((a.hi | b.hi) == 0 && !__builtin_add_overflow(int32_t(a.lo), int32_t(b.lo), &r))
        return make_int(r);
    if (both_real40(a, b)) return r40_add(a, b);
    if (real40_operands(a, b)) return r40_add(as_real40(a), as_real40(b));
    return real_add(a, b);
}

inline NumericValue sub(NumericValue a, NumericValue b) {
    int32_t r;
    if ((a.hi | b.hi) == 0 && !__builtin_sub_overflow(int32_t(a.lo), int32_t(b.lo), &r))
        return make_int(r);
    if (both_real40(a, b)) return r40_sub(a, b);
    if (real40_operands(a, b)) return r40_sub(as_real40(a), as_real40(b));
    return real_sub(a, b);
}

inline NumericValue mul(NumericValue a, NumericValue b) {
    int32_t r;
    if ((a.hi | b.hi) == 0 && !__builtin_mul_overflow(int32_t(a.lo), int32_t(b.lo), &r))
        return make_int(r);
    if (both_real40(a, b)) return r40_mul(a, b);
    if (real40_operands(a, b)) return r40_mul(as_real40(a), as_real40(b));
    return real_mul(a, b);
}

// DIV truncates toward zero. -2147483648 DIV -1 has no integer result: "Number too big", as for
// any other value outside the integer range.
inline NumericValue int_div(NumericValue a, NumericValue b) {
    int32_t x = to_integer(a), y = to_integer(b);
    if (y == 0) raise_error(kErrDivisionByZero);
    if (y == -1) {
        if (x == INT32_MIN) raise_error(kErrNumberTooBig);
        return make_int(-x);
    }
    return make_int(x / y);
}

// MOD takes the dividend's sign; -2147483648 MOD -1 is 0, which is representable.
inline NumericValue mod(NumericValue a, NumericValue b) {
    int32_t x = to_integer(a), y = to_integer(b);
    if (y == 0) raise_error(kErrDivisionByZero);
    if (y == -1) return make_int(0);
    return make_int(x % y);
}

inline NumericValue and_(NumericValue a, NumericValue b) {
    return make_int(to_integer(a) & to_integer(b));
}
inline NumericValue or_(NumericValue a, NumericValue b) {
    return make_int(to_integer(a) | to_integer(b));
}
inline NumericValue eor(NumericValue a, NumericValue b) {
    return make_int(to_integer(a) ^ to_integer(b));
}

// Shifts count modulo 32.
inline NumericValue shl(NumericValue a, NumericValue b) {
    return make_int(int32_t(uint32_t(to_integer(a)) << (to_integer(b) & 31)));
}
inline NumericValue sar(NumericValue a, NumericValue b) {
    return make_int(to_integer(a) >> (to_integer(b) & 31));
}
inline NumericValue shr(NumericValue a, NumericValue b) {
    return make_int(int32_t(uint32_t(to_integer(a)) >> (to_integer(b) & 31)));
}

// <0, 0 or >0 for the six comparisons.
inline int compare(NumericValue a, NumericValue b) {
    if ((a.hi | b.hi) == 0) {
        int32_t x = int32_t(a.lo), y = int32_t(b.lo);
        return (x > y) - (x < y);
    }
    if (both_real40(a, b)) return r40_compare(a, b);
    if (real40_operands(a, b)) return r40_compare(as_real40(a), as_real40(b));
    return real_compare(a, b);
}

// "/": always real.
inline NumericValue div(NumericValue a, NumericValue b) {
    if (both_real40(a, b)) return r40_div(a, b);
    if (real40_operands(a, b)) return r40_div(as_real40(a), as_real40(b));
    return real_div(a, b);
}

// Unary minus: -(-2147483648) moves to a real; reals have their sign bit inverted.
inline NumericValue negate(NumericValue v) {
    if (v.hi == 0 && v.lo != 0x80000000u) return make_int(-int32_t(v.lo));
    return negate_real(v);
}

} // namespace zorb
