// The real halves of the operator entries, and power.
#include "values/arith.h"

#include <bit>
#include <cmath>

#include "values/real40.h"
#include "values/real40_functions.h"
#include "values/real64.h"
#include "values/real64_functions.h"

namespace zorb {

// The operations are template arguments, so that the inline Real40 ones are taken in place.
template <auto Op40, auto Op64> static auto real_op(NumericValue a, NumericValue b) {
    a = to_real(a);
    b = to_real(b);
    if (is_real64(a) || is_real64(b)) return Op64(a, b);
    return Op40(a, b);
}

NumericValue real_add(NumericValue a, NumericValue b) { return real_op<r40_add, r64_add>(a, b); }
NumericValue real_sub(NumericValue a, NumericValue b) { return real_op<r40_sub, r64_sub>(a, b); }
NumericValue real_mul(NumericValue a, NumericValue b) { return real_op<r40_mul, r64_mul>(a, b); }
NumericValue real_div(NumericValue a, NumericValue b) { return real_op<r40_div, r64_div>(a, b); }

int real_compare(NumericValue a, NumericValue b) { return real_op<r40_compare, r64_compare>(a, b); }

NumericValue negate_real(NumericValue v) {
    v = to_real(v);
    if (is_real40(v)) return {v.hi, v.lo ^ 0x80000000u};
    return {v.hi ^ 0x80000000u, v.lo};
}

// Square-and-multiply through the ordinary `*`, so integer overflow moves to reals.
static NumericValue power_by_squaring(NumericValue base, int32_t n) {
    if (n == 0) return make_int(1);
    uint32_t bits = uint32_t(n);
    if (n < 0) {
        base = div(make_int(1), base);
        bits = 0u - bits;
    }
    NumericValue result = base;
    for (int i = 30 - std::countl_zero(bits); i >= 0; --i) {
        result = mul(result, result);
        if (bits >> i & 1) result = mul(result, base);
    }
    return result;
}

// A Real40 below 2^32 in magnitude with no fraction bits.
static bool r40_integral(NumericValue y) {
    if (y.hi < 128 || y.hi >= 160) return false;
    uint32_t fraction_bits = 159 - y.hi;
    return fraction_bits == 0 || ((y.lo | 0x80000000u) & ((1u << fraction_bits) - 1)) == 0;
}

NumericValue power(NumericValue a, NumericValue b) {
    if ((a.hi | b.hi) == 0) return power_by_squaring(a, int32_t(b.lo));
    a = to_real(a);
    b = to_real(b);
    if (!is_real64(a) && !is_real64(b)) {
        if (is_zero(b)) return make_int(1);
        if (r40_integral(b)) return power_by_squaring(a, to_integer(b));
        return r40_exp(r40_mul(b, r40_ln(a)));
    }
    a = widen_real(a);
    long double y = to_double(b);
    // An integral exponent outside the integer range has no exact square-and-multiply count:
    // it takes the logarithm path like any other large exponent.
    if (std::nearbyint(y) == y && std::fabs(y) < 2147483648.0L)
        return power_by_squaring(a, int32_t(y));
    return r64_power(a, b);
}

} // namespace zorb
