// Real40 numeric functions: each step is a Real40 operation with R40 rounding, except the range
// reductions, which keep the exact remainder so that the 48-bit constants do their work.
#include "values/real40_functions.h"

#include <bit>
#include <cmath>
#include <utility>

#include "core/errors.h"
#include "values/real40.h"

namespace zorb {

const NumericValue kPolySin[] = {
    {0x6D, 0x3611A8B7}, {0x73, 0xD005DE26}, {0x79, 0x088880C0},
    {0x7D, 0xAAAAAA9D}, {0x80, 0x00000000},
};
const NumericValue kPolyCos[] = {
    {0x70, 0x4C78D571}, {0x76, 0xB60394AF}, {0x7B, 0x2AAA9CC8},
    {0x7E, 0xFFFFFFDD}, {0x80, 0x00000000},
};
const NumericValue kPolyExp[] = {
    {0x73, 0x942E4072}, {0x76, 0x2E4F6F65}, {0x79, 0x88026D37}, {0x7B, 0x2AA0E512},
    {0x7D, 0xAAAA4F14}, {0x7E, 0x7FFFFD56}, {0x7F, 0xFFFFFFFE}, {0x80, 0x00000000},
};
const NumericValue kPolyLn[] = {
    {0x7D, 0x74FBCC48}, {0x7E, 0x11FFAEAF}, {0x7E, 0x4CCDD98C},
    {0x7F, 0x2AAAA9E3}, {0x81, 0x00000000},
};
const NumericValue kPolyAtn[] = {
    {0x7B, 0x37D8F335}, {0x7C, 0xAAB96B91}, {0x7C, 0x619741DE}, {0x7D, 0x92379D7B},
    {0x7D, 0x4CCC2A5A}, {0x7E, 0xAAAAA95C}, {0x80, 0x00000000},
};

namespace {

// A Real40 taken apart between the steps of a polynomial: the exponent byte (0 for the integer
// 0), the magnitude with its leading bit, the sign bit.
struct Apart {
    int e;
    uint32_t m, s;
};

Apart apart(NumericValue v) { return {int(v.hi), v.lo | 0x80000000u, v.lo & 0x80000000u}; }

// R40 rounding of a 64-bit mantissa:rounding word (bit 63 set) into x, whose exponent is set
// before: r40_pack's rule, kept apart.
[[gnu::always_inline]] inline void round_into(Apart &x, uint64_t w) {
    uint64_t r = w + 0x7FFFFFFFu;
    x.e += int(r < w);
    x.m = uint32_t(r >> 32) | uint32_t(uint32_t(r) == 0xFFFFFFFFu) | 0x80000000u;
    if (uint32_t(x.e - 1) > 254u) {
        if (x.e > 255) raise_error(kErrNumberTooBig);
        x.e = 0;
    }
}

// x × t for a nonzero t (et its exponent byte less 128): r40_mul, kept apart.
[[gnu::always_inline]] inline void mul_into(Apart &x, uint64_t mt, int et, uint32_t st) {
    if (x.e == 0) return;
    uint64_t product = x.m * mt;
    uint32_t top = uint32_t(product >> 63);
    x.e += et + int(top);
    x.s ^= st;
    round_into(x, product << (top ^ 1));
}

// x + c: r40_add, kept apart.
[[gnu::always_inline]] inline void add_into(Apart &x, Apart c) {
    if (c.e == 0) return;
    if (x.e == 0) {
        x = c;
        return;
    }
    if (x.e < c.e) std::swap(x, c);
    uint32_t diff = uint32_t(x.e - c.e);
    if (diff >= 64) return;
    uint64_t big = uint64_t(x.m) << 32, small = (uint64_t(c.m) << 32) >> diff;
    if (x.s == c.s) {
        uint64_t sum = big + small;
        bool carry = sum < big;
        x.e += carry;
        round_into(x, carry ? sum >> 1 | uint64_t(1) << 63 : sum);
        return;
    }
    uint64_t difference = big - small;
    if (big < small) {
        difference = small - big;
        x.s = c.s;
    }
    if (difference == 0) {
        x.e = 0;
        return;
    }
    int shift = std::countl_zero(difference);
    x.e -= shift;
    round_into(x, difference << shift);
}

} // namespace

// Each step rounds as r40_add(r40_mul(acc, t), c) does; the accumulator stays apart between them.
NumericValue r40_poly(const NumericValue *table, NumericValue t) {
    const NumericValue *c = table + 1;
    if (t.hi == 0) { // every product is 0: the last coefficient is the value
        while (c->hi < 0x80)
            ++c;
        return *c;
    }
    uint64_t mt = t.lo | 0x80000000u;
    int et = int(t.hi) - 128;
    uint32_t st = t.lo & 0x80000000u;
    Apart acc = apart(table[0]);
    for (;; ++c) {
        mul_into(acc, mt, et, st);
        add_into(acc, apart(*c));
        if (c->hi >= 0x80) break;
    }
    return acc.e == 0 ? kZero : NumericValue{uint32_t(acc.e), (acc.m & 0x7FFFFFFFu) | acc.s};
}

static bool negative(NumericValue x) { return x.hi != 0 && (x.lo >> 31); }
static NumericValue magnitude(NumericValue x) { return {x.hi, x.lo & 0x7FFFFFFFu}; }

// Reduction of |x| >= 0.5 by c × 2^-48: the quotient and the exact remainder in units of 2^-48.
struct Reduction {
    uint32_t quotient;
    uint64_t remainder;
};

// |x| = m × 2^(k-48) with k = exponent - 111 in [16, 39]: m × 2^k divided by c. Up to 31 places
// the dividend fits a word; beyond, the remainder of m × 2^31 takes the other places.
static Reduction reduce48(NumericValue ax, uint64_t c48) {
    uint64_t m = ax.lo | 0x80000000u;
    int k = int(ax.hi) - 111;
    if (k <= 31) return {uint32_t((m << k) / c48), (m << k) % c48};
    int j = k - 31;
    uint64_t r = ((m << 31) % c48) << j;
    return {uint32_t(((m << 31) / c48 << j) + r / c48), r % c48};
}

// A remainder in units of 2^-48 (below 2^48) as a Real40: every bit fits the mantissa and the
// rounding word, which the R40 rule then rounds.
static NumericValue fixed_to_r40(uint64_t v) {
    if (v == 0) return kZero;
    int top = 63 - std::countl_zero(v);
    return r40_pack64(128 + top - 48, v << (63 - top), 0);
}

NumericValue r40_sqr(NumericValue x) {
    if (x.hi == 0) return kZero;
    if (negative(x)) raise_error(kErrNegativeRoot);
    int e = int(x.hi) - 128;
    // Halving the exponent: an odd one gives the radicand one more bit.
    uint64_t n = uint64_t(x.lo | 0x80000000u) << (31 + (e & 1));
    // The integer root, as digit-by-digit extraction gives it. n has at most 32 significant bits,
    // so the double holds it exactly and its correctly rounded root is below 2^32 and at most one
    // above the integer root (when the true root lies just below an integer).
    uint64_t root = uint64_t(std::sqrt(double(int64_t(n >> 1)) * 2.0));
    if (root * root > n) --root;
    uint64_t rem = n - root * root;
    // Nearest: the root is below half-way exactly when the remainder does not exceed it.
    return r40_pack(128 + (e >> 1), uint32_t(root), rem > root ? 0xFFFFFFFFu : 0u, 0);
}

NumericValue r40_ln(NumericValue x) {
    if (x.hi == 0 || negative(x)) raise_error(kErrLogRange);
    // x = m × 2^k with m in [√2/2, √2).
    int k = int(x.hi) - 128;
    NumericValue m{0x80, x.lo};
    if (x.lo >= kR40Sqrt2Fraction) {
        m.hi = 0x7F;
        ++k;
    }
    NumericValue z = r40_div(r40_sub(m, kR40One), r40_add(m, kR40One));
    NumericValue ln_m = r40_mul(z, r40_poly(kPolyLn, r40_mul(z, z)));
    return r40_add(ln_m, r40_mul(int_to_real40(k), kR40Ln2));
}

NumericValue r40_log(NumericValue x) { return r40_mul(r40_ln(x), kR40Log10e); }

NumericValue r40_exp(NumericValue x) {
    bool neg = negative(x);
    NumericValue ax = magnitude(x);
    uint32_t n = 0;
    NumericValue r = ax;
    if (ax.hi >= 128 + 7) {
        n = 128; // |x| >= 128
    } else if (ax.hi >= 127) {
        Reduction red = reduce48(ax, kLn2_48);
        n = red.quotient;
        r = fixed_to_r40(red.remainder);
    }
    if (n >= 128) {
        if (neg) return kZero;
        raise_error(kErrExponentRange);
    }
    NumericValue p = r40_poly(kPolyExp, r); // e^-r
    int k = int(n);
    return neg ? r40_mul(r40_pow2(-k), p) : r40_div(r40_pow2(k), p);
}

// SIN and COS share the octant reduction; COS is SIN a quarter turn on.
static NumericValue sine(NumericValue x, bool cosine) {
    if (x.hi >= 128 + 23) raise_error(kErrAccuracyLost);
    NumericValue ax = magnitude(x);
    uint32_t q = 0;
    NumericValue r = ax;
    uint64_t rem = 0;
    bool reduced = ax.hi >= 127; // below 0.5 the octant is 0 and r is x itself
    if (reduced) {
        Reduction red = reduce48(ax, kQuarterPi48);
        q = red.quotient;
        rem = red.remainder;
    }
    if (cosine)
        q += 2;
    else if (negative(x))
        q += 4;
    if (reduced) {
        if (q & 1) rem = kQuarterPi48 - rem;
        r = fixed_to_r40(rem);
    }
    NumericValue t = r40_mul(r, r);
    NumericValue v =
        (q & 3) == 1 || (q & 3) == 2 ? r40_poly(kPolyCos, t) : r40_mul(r, r40_poly(kPolySin, t));
    return (q & 4) ? r40_negate(v) : v;
}

NumericValue r40_sin(NumericValue x) { return sine(x, false); }
NumericValue r40_cos(NumericValue x) { return sine(x, true); }
NumericValue r40_tan(NumericValue x) { return r40_div(sine(x, false), sine(x, true)); }

NumericValue r40_atn(NumericValue x) {
    if (x.hi == 0) return kZero;
    NumericValue ax = magnitude(x), z, v;
    if (r40_compare(ax, kR40TanPi8) < 0) {
        v = r40_mul(ax, r40_poly(kPolyAtn, r40_mul(ax, ax)));
    } else if (r40_compare(ax, kR40Tan3Pi8) < 0) {
        z = r40_div(r40_sub(ax, kR40One), r40_add(ax, kR40One));
        v = r40_add(kR40QuarterPi, r40_mul(z, r40_poly(kPolyAtn, r40_mul(z, z))));
    } else {
        z = r40_div(kR40One, ax);
        v = r40_sub(kR40HalfPi, r40_mul(z, r40_poly(kPolyAtn, r40_mul(z, z))));
    }
    return negative(x) ? r40_negate(v) : v;
}

NumericValue r40_asn(NumericValue x) {
    NumericValue s = r40_sqr(r40_sub(kR40One, r40_mul(x, x)));
    if (s.hi == 0) return negative(x) ? r40_negate(kR40HalfPi) : kR40HalfPi;
    return r40_atn(r40_div(x, s));
}

NumericValue r40_acs(NumericValue x) { return r40_sub(kR40HalfPi, r40_asn(x)); }
NumericValue r40_deg(NumericValue x) { return r40_mul(x, kR40DegreesPerRadian); }
NumericValue r40_rad(NumericValue x) { return r40_div(x, kR40DegreesPerRadian); }

int32_t r40_int(NumericValue x) {
    if (x.hi == 0) return 0;
    if (x.hi >= 159) raise_error(kErrNumberTooBig);
    bool neg = negative(x);
    if (x.hi < 128) return neg ? -1 : 0;
    int fraction_bits = 159 - int(x.hi);
    uint32_t m = x.lo | 0x80000000u;
    int32_t whole = int32_t(m >> fraction_bits);
    if (!neg) return whole;
    return -whole - ((m & ((1u << fraction_bits) - 1)) != 0);
}

} // namespace zorb
