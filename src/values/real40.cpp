// Real40 arithmetic: every result is normalised and rounded by the R40 rule from a 32-bit word.
#include "values/real40.h"

#include <bit>
#include <utility>

#include "core/errors.h"

namespace zorb {

NumericValue r40_round(bool negative, int exponent, uint32_t magnitude, uint32_t rounding) {
    if (rounding > 0x80000000u) {
        if (++magnitude == 0) {
            magnitude = 0x80000000u;
            ++exponent;
        }
    } else if (rounding == 0x80000000u) {
        magnitude |= 1;
    }
    if (exponent > 255) raise_error(kErrNumberTooBig);
    if (exponent < 1) return kZero;
    return {uint32_t(exponent), (magnitude & 0x7FFFFFFFu) | (negative ? 0x80000000u : 0u)};
}

static uint32_t magnitude(NumericValue v) { return v.lo | 0x80000000u; }
static bool negative(NumericValue v) { return v.lo >> 31; }

// 64-bit mantissa:rounding words, normalised left until bit 63 is set, then rounded.
static NumericValue round64(bool neg, int exponent, uint64_t m) {
    int shift = std::countl_zero(m);
    m <<= shift;
    return r40_round(neg, exponent - shift, uint32_t(m >> 32), uint32_t(m));
}

NumericValue r40_add(NumericValue a, NumericValue b) {
    if (a.hi == 0) return b;
    if (b.hi == 0) return a;
    if (b.hi > a.hi || (b.hi == a.hi && magnitude(b) > magnitude(a))) std::swap(a, b);
    uint32_t diff = a.hi - b.hi;
    if (diff >= 64) return a;
    uint64_t big = uint64_t(magnitude(a)) << 32;
    // The smaller operand's bits shifted out of its mantissa land in the rounding word.
    uint64_t small = (uint64_t(magnitude(b)) << 32) >> diff;
    int exponent = int(a.hi);
    if (negative(a) == negative(b)) {
        uint64_t sum = big + small;
        if (sum < big)
            return r40_round(negative(a), exponent + 1, uint32_t(sum >> 33) | 0x80000000u,
                             uint32_t(sum >> 1));
        return r40_round(negative(a), exponent, uint32_t(sum >> 32), uint32_t(sum));
    }
    uint64_t difference = big - small;
    if (difference == 0) return kZero;
    return round64(negative(a), exponent, difference);
}

NumericValue r40_sub(NumericValue a, NumericValue b) { return r40_add(a, r40_negate(b)); }

NumericValue r40_mul(NumericValue a, NumericValue b) {
    if (a.hi == 0 || b.hi == 0) return kZero;
    uint64_t product = uint64_t(magnitude(a)) * magnitude(b);
    int exponent = int(a.hi + b.hi) - 127;
    return round64(negative(a) != negative(b), exponent, product);
}

NumericValue r40_div(NumericValue a, NumericValue b) {
    if (b.hi == 0) raise_error(kErrDivisionByZero);
    if (a.hi == 0) return kZero;
    uint32_t divisor = magnitude(b);
    uint64_t dividend = uint64_t(magnitude(a)) << 32;
    int exponent = int(a.hi) - int(b.hi) + 127;
    if (magnitude(a) >= divisor) {
        dividend >>= 1;
        ++exponent;
    }
    uint32_t quotient = uint32_t(dividend / divisor);
    uint64_t twice_remainder = (dividend % divisor) * 2;
    uint32_t rounding = twice_remainder > divisor    ? 0xFFFFFFFFu
                        : twice_remainder == divisor ? 0x80000000u
                                                     : 0u;
    return r40_round(negative(a) != negative(b), exponent, quotient, rounding);
}

int r40_compare(NumericValue a, NumericValue b) {
    bool na = negative(a), nb = negative(b);
    if (na != nb) return na ? -1 : 1;
    uint64_t ka = uint64_t(a.hi) << 32 | (a.lo & 0x7FFFFFFFu);
    uint64_t kb = uint64_t(b.hi) << 32 | (b.lo & 0x7FFFFFFFu);
    int order = ka < kb ? -1 : ka > kb ? 1 : 0;
    return na ? -order : order;
}

} // namespace zorb
