// The Real40 numeric functions against a model of each routine built here from the exact
// reference operations: its own coefficient tables, reductions at 96 fraction bits, and the
// R40 rule applied to exact values at every step. Results must agree bit for bit, errors too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "core/errors.h"
#include "values/r40_reference.h"
#include "values/real40_functions.h"

using namespace zorb;
using namespace zorb::test;

namespace {

// A type of its own lets outcome() take model errors apart from production's BasicError.
struct ModelError {
    int number;
};

// This turns an Outcome's error into a throw, so model code can chain reference operations as
// plain calls.
NumericValue take(Outcome o) {
    if (o.error) throw ModelError{o.error};
    return o.value;
}
NumericValue add(NumericValue a, NumericValue b) { return take(ref_add(a, b)); }
NumericValue sub(NumericValue a, NumericValue b) { return take(ref_sub(a, b)); }
NumericValue mul(NumericValue a, NumericValue b) { return take(ref_mul(a, b)); }
NumericValue quo(NumericValue a, NumericValue b) { return take(ref_div(a, b)); }
// The sign bit is flipped only for a nonzero value, since hi == 0 is zero.
NumericValue neg(NumericValue a) { return a.hi ? NumericValue{a.hi, a.lo ^ 0x80000000u} : a; }
NumericValue absolute(NumericValue a) { return {a.hi, a.hi ? a.lo & 0x7FFFFFFFu : 0}; }
bool is_negative(NumericValue a) { return a.hi && (a.lo >> 31); }
// The integer k is rounded exactly. For k = 3 the magnitude has 2 bits, kept is 3 << 30 and
// unit_exp is −30, which gives {0x81, 0x40000000}.
NumericValue real(int k) { return take(round_exact({k, 0})); }
// The mantissa comes first here, the reverse of NumericValue's field order.
NumericValue r(uint32_t mantissa, uint32_t exponent) { return {exponent, mantissa}; }

// kQuarterPi has kHalfPi's mantissa one byte lower, so it is exactly half of kHalfPi.
const NumericValue kOne = r(0, 0x80), kHalfPi = r(0x490FDAA2, 0x80),
                   kQuarterPi = r(0x490FDAA2, 0x7F);

// The coefficient tables, highest power first, the last one added being the first with |c| >= 1.
const std::vector<NumericValue> kSin = {r(0x3611A8B7, 0x6D), r(0xD005DE26, 0x73),
                                        r(0x088880C0, 0x79), r(0xAAAAAA9D, 0x7D), r(0, 0x80)};
const std::vector<NumericValue> kCos = {r(0x4C78D571, 0x70), r(0xB60394AF, 0x76),
                                        r(0x2AAA9CC8, 0x7B), r(0xFFFFFFDD, 0x7E), r(0, 0x80)};
const std::vector<NumericValue> kExp = {
    r(0x942E4072, 0x73), r(0x2E4F6F65, 0x76), r(0x88026D37, 0x79), r(0x2AA0E512, 0x7B),
    r(0xAAAA4F14, 0x7D), r(0x7FFFFD56, 0x7E), r(0xFFFFFFFE, 0x7F), r(0, 0x80)};
// The last coefficient, r(0, 0x81), is 2.0.
const std::vector<NumericValue> kLn = {r(0x74FBCC48, 0x7D), r(0x11FFAEAF, 0x7E),
                                       r(0x4CCDD98C, 0x7E), r(0x2AAAA9E3, 0x7F), r(0, 0x81)};
const std::vector<NumericValue> kAtn = {
    r(0x37D8F335, 0x7B), r(0xAAB96B91, 0x7C), r(0x619741DE, 0x7C), r(0x92379D7B, 0x7D),
    r(0x4CCC2A5A, 0x7D), r(0xAAAAA95C, 0x7E), r(0, 0x80)};

// Horner's scheme, rounding every multiply and add by the R40 rule as the routines do.
NumericValue poly(const std::vector<NumericValue> &c, NumericValue t) {
    NumericValue acc = c[0];
    for (size_t i = 1; i < c.size(); ++i)
        acc = add(mul(acc, t), c[i]);
    return acc;
}

// |x| = q × c + rest, with c = c48 / 2^48, worked in units of 2^-96.
struct Reduced {
    uint64_t q;
    u128 rest; // units of 2^-96
};
// For exponent bytes of 63 and up, x.exp + 96 is at least 0, so the shift is defined. q is the
// floor of |x| ÷ (c48/2^48), and rest is what is left, in units of 2^−96.
Reduced reduce(NumericValue ax, uint64_t c48) { // |x| >= 2^-64
    Exact x = exact_of(ax);
    u128 big = u128(x.sig) << (x.exp + 96), c = u128(c48) << 48;
    return {uint64_t(big / c), big % c};
}
// The remainder is rounded to Real40 just once, here.
NumericValue rest_real(u128 rest) { return take(round_exact({i128(rest), -96})); }

NumericValue model_sine(NumericValue x, bool cosine) {
    // Byte 151 is 2^23, the bound the Errors test checks with {0x97, 0}.
    if (x.hi >= 151) throw ModelError{23};
    NumericValue ax = absolute(x), rr = ax;
    uint64_t q = 0;
    u128 rest = 0;
    // Smaller arguments skip reduction and use |x| with q = 0.
    bool exact = ax.hi >= 63; // the value fits the 96-bit fixed point
    if (exact) {
        Reduced red = reduce(ax, 0xC90FDAA22169);
        q = red.q;
        rest = red.rest;
    }
    // Cosine adds two to q and negative sine adds four. Bit 4 then selects negation, bit 1
    // reflects the remainder, and q % 4 of 1 or 2 selects the cosine polynomial. Unreduced q is 0,
    // 2 or 4, so only reduced arguments are ever reflected.
    q += cosine ? 2 : is_negative(x) ? 4 : 0;
    // The reflection is c − rest, taken in the same 2^−96 units before rounding.
    if (exact) rr = rest_real((q & 1) ? (u128(0xC90FDAA22169) << 48) - rest : rest);
    NumericValue t = mul(rr, rr);
    NumericValue v = (q % 4 == 1 || q % 4 == 2) ? poly(kCos, t) : mul(rr, poly(kSin, t));
    return (q & 4) ? neg(v) : v;
}

NumericValue model_exp(NumericValue x) {
    NumericValue ax = absolute(x), rr = ax;
    uint64_t n = 0;
    // Magnitudes from 128 up go straight to n = 128 without reduction.
    if (to_long_double(ax) >= 128) {
        n = 128;
    } else if (ax.hi >= 63) {
        Reduced red = reduce(ax, 0xB17217F7D1CF);
        n = red.q;
        rr = rest_real(red.rest);
    }
    // A negative overflow gives 0, while a positive one raises 24.
    if (n >= 128) {
        if (is_negative(x)) return kZero;
        throw ModelError{24};
    }
    NumericValue p = poly(kExp, rr);
    int k = int(n);
    // r(0, 128±k) is 2^±k. The same p is multiplied by 2^−k for negative x and divides 2^k for
    // positive x, so one polynomial serves both signs.
    return is_negative(x) ? mul(r(0, uint32_t(128 - k)), p) : quo(r(0, uint32_t(128 + k)), p);
}

NumericValue model_ln(NumericValue x) {
    if (x.hi == 0 || is_negative(x)) throw ModelError{22};
    // m is x's mantissa with exponent byte 0x80, which puts it in [1, 2), and k is x's power of
    // two.
    int k = int(x.hi) - 128;
    NumericValue m = r(x.lo, 0x80);
    // Above the threshold, m drops to byte 0x7F and k rises by one, which keeps m × 2^k equal to
    // x.
    if (to_long_double(m) >= 1 + 0x3504F333 / 2147483648.0L) {
        m = r(x.lo, 0x7F);
        ++k;
    }
    NumericValue z = quo(sub(m, kOne), add(m, kOne));
    return add(mul(z, poly(kLn, mul(z, z))), mul(real(k), r(0x317217F8, 0x7F)));
}

NumericValue model_sqr(NumericValue x) {
    if (x.hi == 0) return kZero;
    if (is_negative(x)) throw ModelError{21};
    Exact e = exact_of(x);
    // s makes e.exp − s even, so the exponent halves exactly. n then lies in [2^62, 2^64), and its
    // root q lies in [2^31, 2^32), as pack needs.
    int s = ((e.exp - 31) % 2 == 0) ? 31 : 32; // an even power of two is left over
    u128 n = u128(e.sig) << s;
    // The long double root is only an estimate, and the two loops correct it to floor(sqrt(n)).
    uint64_t q = uint64_t(std::sqrt((long double)n));
    while (u128(q) * q > n)
        --q;
    while (u128(q + 1) * (q + 1) <= n)
        ++q;
    // This compares n with (q + ½)². 4n is even and (2q+1)² is odd, so there is never a tie.
    Below below = 4 * n > u128(2 * q + 1) * (2 * q + 1) ? Below::MoreThanHalf : Below::LessThanHalf;
    return take(pack(false, q, (e.exp - s) / 2, below));
}

NumericValue model_atn(NumericValue x) {
    if (x.hi == 0) return kZero;
    NumericValue ax = absolute(x), v;
    long double a = to_long_double(ax);
    // There are three ranges: direct, then π/4 plus the series at (a−1)/(a+1), then π/2 minus the
    // series at 1/a. The sign is restored at the end.
    if (a < to_long_double(r(0x5413CCD0, 0x7E))) {
        v = mul(ax, poly(kAtn, mul(ax, ax)));
    } else if (a < to_long_double(r(0x1A82799A, 0x81))) {
        NumericValue z = quo(sub(ax, kOne), add(ax, kOne));
        v = add(kQuarterPi, mul(z, poly(kAtn, mul(z, z))));
    } else {
        NumericValue z = quo(kOne, ax);
        v = sub(kHalfPi, mul(z, poly(kAtn, mul(z, z))));
    }
    return is_negative(x) ? neg(v) : v;
}

NumericValue model_asn(NumericValue x) {
    NumericValue s = model_sqr(sub(kOne, mul(x, x)));
    // When x is ±1, 1 − x² rounds to 0 and the result is ±kHalfPi. For |x| above 1, model_sqr
    // raises 21.
    if (s.hi == 0) return is_negative(x) ? neg(kHalfPi) : kHalfPi;
    return model_atn(quo(x, s));
}

using Fn = NumericValue (*)(NumericValue);
struct Function {
    const char *name;
    Fn production;
    NumericValue (*model)(NumericValue);
    long double (*libm)(long double);
};

// TAN divides the model sine by the model cosine, which can raise 18 when the cosine rounds to
// zero. LOG scales ln by a constant, ACS subtracts asn from kHalfPi, and DEG and RAD multiply and
// divide by one shared constant.
const Function kFunctions[] = {
    {"SIN", r40_sin, [](NumericValue x) { return model_sine(x, false); }, sinl},
    {"COS", r40_cos, [](NumericValue x) { return model_sine(x, true); }, cosl},
    {"TAN", r40_tan, [](NumericValue x) { return quo(model_sine(x, false), model_sine(x, true)); },
     tanl},
    {"EXP", r40_exp, model_exp, expl},
    {"LN", r40_ln, model_ln, logl},
    {"LOG", r40_log, [](NumericValue x) { return mul(model_ln(x), r(0x5E5BD8A9, 0x7E)); }, log10l},
    {"SQR", r40_sqr, model_sqr, sqrtl},
    {"ATN", r40_atn, model_atn, atanl},
    {"ASN", r40_asn, model_asn, asinl},
    {"ACS", r40_acs, [](NumericValue x) { return sub(kHalfPi, model_asn(x)); }, acosl},
    {"DEG", r40_deg, [](NumericValue x) { return mul(x, r(0x652EE0D3, 0x85)); },
     [](long double x) { return x * 180 / 3.14159265358979323846264338327950288L; }},
    {"RAD", r40_rad, [](NumericValue x) { return quo(x, r(0x652EE0D3, 0x85)); },
     [](long double x) { return x * 3.14159265358979323846264338327950288L / 180; }},
};

template <class F> Outcome outcome(F f) {
    try {
        return {0, f()};
    } catch (const BasicError &e) {
        return {e.number, {}};
    } catch (const ModelError &e) {
        return {e.number, {}};
    }
}

// The arguments each function is swept over: random values of every useful size, and the
// places where the routines change course.
std::vector<NumericValue> arguments(const char *name, std::mt19937_64 &rng) {
    // Zero and ±1 are always included.
    std::vector<NumericValue> args = {kZero, kOne, neg(kOne)};
    auto random_real = [&](int lo, int hi) {
        return NumericValue{uint32_t(lo + int(rng() % uint64_t(hi - lo + 1))), uint32_t(rng())};
    };
    std::string f = name;
    int lo = 1, hi = 255;
    // The trig bytes reach 152, past 151, so the error path is exercised as well.
    if (f == "SIN" || f == "COS" || f == "TAN") lo = 100, hi = 152;
    if (f == "EXP") lo = 90, hi = 136;
    // Bytes up to 128 mean magnitudes below 2, so some arguments fall outside [−1, 1].
    if (f == "ASN" || f == "ACS") lo = 100, hi = 128;
    for (int i = 0; i < 30000; ++i)
        args.push_back(random_real(lo, hi));
    // This adds seven neighbours of v's Real40 form, the mantissa moved −3 to +3 in its last
    // place.
    auto near = [&](long double v) {
        long double m = std::fabs(v);
        int e = std::ilogb(m);
        uint32_t mant = uint32_t(std::ldexp(m, 31 - e)) & 0x7FFFFFFFu;
        for (int d = -3; d <= 3; ++d)
            args.push_back({uint32_t(128 + e),
                            ((mant + uint32_t(d)) & 0x7FFFFFFFu) | (v < 0 ? 0x80000000u : 0)});
    };
    const long double pi = 3.14159265358979323846264338327950288L;
    // Multiples of π/4 with alternating signs feed the sine-family reduction. They are chosen by
    // range, not by name.
    if (lo == 100 && hi == 152)
        for (int k = 1; k < 2000; ++k)
            near(k * pi / 4 * ((k & 1) ? 1 : -1));
    if (f == "EXP")
        for (int k = -127; k < 129; ++k)
            if (k) near(k * 0.693147180559945309417L);
    if (f == "ATN") {
        near(0.41421356237309504880L);
        near(2.41421356237309504880L);
    }
    // For LN and LOG, points near 1.414… × 2^k are added for k from −20 to 19.
    if (f == "LN" || f == "LOG")
        for (int k = -20; k < 20; ++k)
            near(std::ldexp(1.41421356237309504880L, k));
    return args;
}

} // namespace

TEST(Real40Functions, AgreeWithTheModelBitForBit) {
    std::mt19937_64 rng(99);
    long total_mismatches = 0;
    std::printf(
        "Real40 functions against the model (worst error against the C library, in units of "
        "the last Real40 place):\n");
    for (const Function &fn : kFunctions) {
        long mismatches = 0, errors = 0;
        double worst = 0;
        NumericValue worst_at{};
        for (NumericValue x : arguments(fn.name, rng)) {
            Outcome got = outcome([&] { return fn.production(x); });
            Outcome want = outcome([&] { return fn.model(x); });
            // A mismatch is a differing error number, or a differing value when neither side errs.
            // Only the first three are reported.
            if (!(got == want) && mismatches++ < 3)
                ADD_FAILURE() << fn.name << "(" << std::hex << x.hi << ":" << x.lo << ") gave "
                              << got.error << " " << got.value.hi << ":" << got.value.lo
                              << ", model " << want.error << " " << want.value.hi << ":"
                              << want.value.lo;
            // Errors are counted and left out of the accuracy figure. Any disagreement about them
            // was already recorded above.
            if (got.error) {
                ++errors;
                continue;
            }
            long double exact = fn.libm(to_long_double(x));
            // Results flushed to 0 below 2^-127 say nothing about accuracy.
            if (got.value.hi == 0 || !(std::fabs(exact) >= 0x1p-127L)) continue;
            // The last place of a 32-bit Real40 mantissa at the reference's magnitude.
            long double ulp = std::ldexp(1.0L, std::ilogb(exact) - 31);
            double err = double(std::fabs(to_long_double(got.value) - exact) / ulp);
            if (err > worst) {
                worst = err;
                worst_at = x;
            }
        }
        std::printf("  %-4s %ld mismatches, %ld errors, worst %.3g ulp at %.12Lg\n", fn.name,
                    mismatches, errors, worst, to_long_double(worst_at));
        total_mismatches += mismatches;
    }
    EXPECT_EQ(total_mismatches, 0);
}

// Each routine stays close to the true function where it is well conditioned: a guard against
// a wrong table or constant shared by routine and model.
TEST(Real40Functions, CloseToTheTrueFunctions) {
    struct Case {
        Fn f;
        long double (*libm)(long double);
        long double x;
    } cases[] = {{r40_sin, sinl, 0.5},  {r40_sin, sinl, 2.5},   {r40_cos, cosl, 1.25},
                 {r40_tan, tanl, 0.7},  {r40_exp, expl, 3},     {r40_exp, expl, -5.5},
                 {r40_ln, logl, 10},    {r40_ln, logl, 0.3},    {r40_sqr, sqrtl, 2},
                 {r40_atn, atanl, 0.3}, {r40_atn, atanl, 1},    {r40_atn, atanl, 7},
                 {r40_asn, asinl, 0.5}, {r40_acs, acosl, -0.25}};
    for (const Case &c : cases) {
        long double m = std::fabs(c.x);
        int e = std::ilogb(m);
        // The argument is truncated to 32 bits, and the C library is then called on that exact
        // value, so the truncation does not count as error.
        NumericValue x{uint32_t(128 + e), (uint32_t(std::ldexp(m, 31 - e)) & 0x7FFFFFFFu) |
                                              (c.x < 0 ? 0x80000000u : 0u)};
        long double want = c.libm(to_long_double(x));
        // A relative tolerance of 3e−9, about six and a half times 2^−31.
        EXPECT_NEAR(double(to_long_double(c.f(x)) / want), 1.0, 3e-9) << double(c.x);
    }
}
