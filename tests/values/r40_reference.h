// An exact model of Real40 arithmetic for the tests: operands become exact binary fractions,
// the operation is done exactly in 128-bit integers, and only then is the R40 rounding rule
// applied to the 32 bits below the kept mantissa.
#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "core/errors.h"
#include "values/numeric.h"

namespace zorb::test {

using i128 = __int128;
using u128 = unsigned __int128;

// sig × 2^exp.
struct Exact {
    i128 sig;
    int exp;
};

// A Real40 (or the integer 0) as an exact value.
inline Exact exact_of(NumericValue v) {
    if (v.hi == 0) return {0, 0};
    i128 m = i128(v.lo | 0x80000000u);
    return {(v.lo >> 31) ? -m : m, int(v.hi) - 159};
}

inline long double to_long_double(NumericValue v) {
    Exact e = exact_of(v);
    return std::ldexp((long double)e.sig, e.exp);
}

inline int bit_length(u128 m) {
    int n = 0;
    while (m >> n)
        ++n;
    return n;
}

// The result of an operation: an error number, or a value.
struct Outcome {
    int error; // 0 when there is a value (errors here are never 0)
    NumericValue value;
};
inline bool operator==(const Outcome &a, const Outcome &b) {
    return a.error == b.error && (a.error != 0 || a.value == b.value);
}

// What a routine under test gives: its value, or the number of the error it raises.
template <class F> Outcome outcome_of(F f) {
    try {
        return {0, f()};
    } catch (const BasicError &e) {
        return {e.number, {}};
    }
}

// A mantissa word for random operands: few significant bits (exact and half-way results), long
// runs of ones (carries), or any.
inline uint32_t draw_mantissa(std::mt19937_64 &rng) {
    uint32_t m = uint32_t(rng());
    switch (rng() % 4) {
    case 0: return m & (0xFFFFFFFFu << (rng() % 32));
    case 1: return m | 0x7FFFFF00u;
    default: return m;
    }
}

// Packs a kept 32-bit magnitude (leading bit set) with the verdict on what lies below it.
enum class Below { LessThanHalf, Half, MoreThanHalf };
inline Outcome pack(bool negative, uint64_t kept, int unit_exp, Below below) {
    if (below == Below::MoreThanHalf) ++kept;
    if (below == Below::Half) kept |= 1;
    if (kept >> 32) {
        kept >>= 1;
        ++unit_exp;
    }
    // value = kept × 2^unit_exp, kept in [2^31, 2^32): exponent byte = unit_exp + 159.
    int e = unit_exp + 159;
    if (e > 255) return {20, {}};
    if (e < 1) return {0, kZero};
    return {0, {uint32_t(e), (uint32_t(kept) & 0x7FFFFFFFu) | (negative ? 0x80000000u : 0u)}};
}

// R40 rounding of an exact value: the fraction below the kept 32 bits is seen through a 32-bit
// window (floor of fraction × 2^32), and compared with one half.
inline Outcome round_exact(Exact x) {
    if (x.sig == 0) return {0, kZero};
    bool negative = x.sig < 0;
    u128 mag = u128(negative ? -x.sig : x.sig);
    int drop = bit_length(mag) - 32;
    if (drop <= 0) return pack(negative, uint64_t(mag << -drop), x.exp + drop, Below::LessThanHalf);
    u128 rest = mag & ((u128(1) << drop) - 1);
    u128 window = (rest << 32) >> drop; // needs drop <= 96
    Below below = window > 0x80000000u    ? Below::MoreThanHalf
                  : window == 0x80000000u ? Below::Half
                                          : Below::LessThanHalf;
    return pack(negative, uint64_t(mag >> drop), x.exp + drop, below);
}

// Aligns two exact values to the smaller exponent.
inline void align(Exact &a, Exact &b) {
    if (a.sig == 0) a.exp = b.exp;
    if (b.sig == 0) b.exp = a.exp;
    if (a.exp > b.exp) {
        a.sig <<= (a.exp - b.exp);
        a.exp = b.exp;
    } else {
        b.sig <<= (b.exp - a.exp);
        b.exp = a.exp;
    }
}

// Truncation toward zero to a multiple of 2^grain.
inline Exact truncate_to(Exact x, int grain) {
    if (x.exp >= grain || x.sig == 0) return x;
    int shift = grain - x.exp;
    if (shift >= 100) return {0, grain};
    i128 mag = x.sig < 0 ? -x.sig : x.sig;
    mag >>= shift;
    return {x.sig < 0 ? -mag : mag, grain};
}

// a + b: the operand with the smaller exponent byte is known only to 32 bits below the last
// place of the other (the rounding word); the sum is exact after that.
inline Outcome ref_add(NumericValue a, NumericValue b) {
    if (a.hi == 0) return {0, b};
    if (b.hi == 0) return {0, a};
    Exact x = exact_of(a), y = exact_of(b);
    if (x.exp < y.exp) std::swap(x, y);
    y = truncate_to(y, x.exp - 32);
    align(x, y);
    return round_exact({x.sig + y.sig, x.exp});
}

inline Outcome ref_sub(NumericValue a, NumericValue b) {
    if (b.hi != 0) b.lo ^= 0x80000000u;
    return ref_add(a, b);
}

inline Outcome ref_mul(NumericValue a, NumericValue b) {
    Exact x = exact_of(a), y = exact_of(b);
    return round_exact({x.sig * y.sig, x.exp + y.exp});
}

// a / b: a 32-bit quotient and the exact remainder compared with half the divisor.
inline Outcome ref_div(NumericValue a, NumericValue b) {
    if (b.hi == 0) return {18, {}};
    if (a.hi == 0) return {0, kZero};
    Exact x = exact_of(a), y = exact_of(b);
    bool negative = (x.sig < 0) != (y.sig < 0);
    u128 n = u128(x.sig < 0 ? -x.sig : x.sig), d = u128(y.sig < 0 ? -y.sig : y.sig);
    // Quotient bits: n × 2^s / d lies in [2^31, 2^32) for s = 31 or 32.
    int s = (n >= d) ? 31 : 32;
    u128 q = (n << s) / d, r = (n << s) % d;
    Below below = 2 * r > d ? Below::MoreThanHalf : 2 * r == d ? Below::Half : Below::LessThanHalf;
    return pack(negative, uint64_t(q), x.exp - y.exp - s, below);
}

inline int ref_compare(NumericValue a, NumericValue b) {
    long double x = to_long_double(a), y = to_long_double(b);
    return (x > y) - (x < y);
}

} // namespace zorb::test
