// Real40 arithmetic in software: normalisation, the R40 rounding rule, +, -, *, / and comparison.
// Operands are Real40s or the integer 0 (the only zero). The operations are always inline: the
// evaluator's operator steps take them in their own bodies.
#pragma once
#include <bit>
#include <cstdint>
#include <utility>

#include "core/errors.h"
#include "values/numeric.h"

namespace zorb {

// Packs a 64-bit mantissa:rounding word with bit 63 set: the magnitude above, the rounding word
// below. R40 rounding: above one half adds 1, below truncates, exactly one half sets the lowest
// bit. A carry raises the exponent; above 255 is "Number too big", below 1 the integer 0. `sign`
// is 0 or bit 31.
[[gnu::always_inline]] inline NumericValue r40_pack64(int exponent, uint64_t m, uint32_t sign) {
    // Adding 0x7FFFFFFF carries into the magnitude exactly when the rounding word is above one
    // half, and leaves 0xFFFFFFFF below it exactly when that word is one half. A carry out of all
    // 64 bits leaves 0 above, which is 0x80000000 with bit 31 off, one place up.
    uint64_t r = m + 0x7FFFFFFFu;
    exponent += int(r < m);
    uint32_t kept = uint32_t(r >> 32) | uint32_t(uint32_t(r) == 0xFFFFFFFFu);
    if (uint32_t(exponent - 1) > 254u) {
        if (exponent > 255) raise_error(kErrNumberTooBig);
        return kZero;
    }
    return {uint32_t(exponent), (kept & 0x7FFFFFFFu) | sign};
}

// The same of a magnitude (bit 31 set) and the rounding word below it.
[[gnu::always_inline]] inline NumericValue r40_pack(int exponent, uint32_t magnitude,
                                                    uint32_t rounding, uint32_t sign) {
    return r40_pack64(exponent, uint64_t(magnitude) << 32 | rounding, sign);
}

[[gnu::always_inline]] inline NumericValue r40_add(NumericValue a, NumericValue b) {
    if (a.hi == 0) return b;
    if (b.hi == 0) return a;
    if (a.hi < b.hi) std::swap(a, b); // the larger exponent first
    uint32_t diff = a.hi - b.hi;
    if (diff >= 64) return a;
    uint64_t big = uint64_t(a.lo | 0x80000000u) << 32;
    // The smaller operand's bits shifted out of its mantissa land in the rounding word.
    uint64_t small = (uint64_t(b.lo | 0x80000000u) << 32) >> diff;
    int exponent = int(a.hi);
    uint32_t sign = a.lo & 0x80000000u;
    if (int32_t(a.lo ^ b.lo) >= 0) {
        uint64_t sum = big + small;
        bool carry = sum < big;
        uint64_t m = carry ? sum >> 1 | uint64_t(1) << 63 : sum;
        return r40_pack64(exponent + carry, m, sign);
    }
    // Different signs: the larger magnitude's sign (the mantissas decide only at equal exponents).
    uint64_t difference = big - small;
    if (big < small) {
        difference = small - big;
        sign ^= 0x80000000u;
    }
    if (difference == 0) return kZero;
    int shift = std::countl_zero(difference);
    return r40_pack64(exponent - shift, difference << shift, sign);
}

inline NumericValue r40_negate(NumericValue v) {
    return v.hi == 0 ? v : NumericValue{v.hi, v.lo ^ 0x80000000u};
}

inline NumericValue r40_sub(NumericValue a, NumericValue b) { return r40_add(a, r40_negate(b)); }

[[gnu::always_inline]] inline NumericValue r40_mul(NumericValue a, NumericValue b) {
    if (a.hi == 0 || b.hi == 0) return kZero;
    uint64_t product = uint64_t(a.lo | 0x80000000u) * (b.lo | 0x80000000u);
    // Two mantissas in [2^31, 2^32) make a product in [2^62, 2^64): at most one place to go.
    uint32_t top = uint32_t(product >> 63);
    return r40_pack64(int(a.hi + b.hi) - 128 + int(top), product << (top ^ 1),
                      (a.lo ^ b.lo) & 0x80000000u);
}

NumericValue r40_div(NumericValue a, NumericValue b);

// <0, 0 or >0. Different signs: the negative one is smaller; else exponent, then mantissa, the
// order reversed for negatives. The integer 0 compares by the same rule.
[[gnu::always_inline]] inline int r40_compare(NumericValue a, NumericValue b) {
    uint32_t na = a.lo >> 31, nb = b.lo >> 31;
    if (na != nb) return int(nb) - int(na);
    uint64_t ka = uint64_t(a.hi) << 32 | (a.lo & 0x7FFFFFFFu);
    uint64_t kb = uint64_t(b.hi) << 32 | (b.lo & 0x7FFFFFFFu);
    int order = (ka > kb) - (ka < kb);
    return na ? -order : order;
}

// 2^k, for -127 <= k <= 127.
inline NumericValue r40_pow2(int k) { return {uint32_t(128 + k), 0}; }

inline constexpr NumericValue kR40One{0x80, 0x00000000};

} // namespace zorb
