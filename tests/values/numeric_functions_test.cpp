// The function entries: which routine an argument takes, the integer-valued functions, the
// errors of each function, and the Real64 routines against the C library's long double results.
#include <gtest/gtest.h>

#include "values/numeric_fixture.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>

#include "core/arena.h"
#include "core/errors.h"
#include "values/arith.h"
#include "values/numeric_functions.h"

using namespace zorb;
using zorb::testing::error_of;

namespace {

NumericValue i(int32_t v) { return make_int(v); }
NumericValue r64(double d) { return make_real64(d); }
const NumericValue kHalf40{0x7F, 0}, kOne40{0x80, 0};


using Functions = zorb::testing::RealModeTest;

using Fn = NumericValue (*)(NumericValue);

} // namespace

// The fixture starts in real mode 40, so the first half shows that integer arguments go to the
// Real40 routine and Real64 arguments to their own. After mode64(true), integers and the
// no-argument fn_pi switch to Real64, while a Real40 argument still gets the Real40 routine.
TEST_F(Functions, ArgumentsTakeTheRoutineOfTheirForm) {
    EXPECT_TRUE(is_real40(fn_sin(i(1))));     // an integer takes the mode's form
    EXPECT_TRUE(is_real64(fn_sin(r64(1.0)))); // a Real64 always its own
    // kOne40 is {0x80, 0}: by exact_of that is 0x80000000 × 2^(128−159) = 1.0.
    EXPECT_EQ(fn_cos(i(0)), kOne40);
    EXPECT_EQ(fn_pi(), (NumericValue{0x81, 0x490FDAA2}));
    mode64(true);
    EXPECT_TRUE(is_real64(fn_sin(i(1))));
    EXPECT_TRUE(is_real40(fn_sin(kHalf40))); // a Real40 keeps the Real40 routine
    EXPECT_EQ(fn_acs(i(0)), r64(1.5707963267948966));
    EXPECT_EQ(fn_cos(i(0)), r64(1.0));
    EXPECT_EQ(fn_pi(), r64(3.141592653589793));
}

// In Real40, {0x9F, 0} is 2^31 × 2^0 = 2^31, so abs of INT32_MIN leaves the integer form. INT
// floors: {0x9E, 0xFFFFFFFF} is −0xFFFFFFFF × 2^−1 = −2147483647.5, which floors to INT32_MIN. The
// quotient −2.9999 floors to −3, and fn_sgn returns an integer for every form.
TEST_F(Functions, AbsSgnInt) {
    struct Case {
        Fn f;
        NumericValue x, want;
    } cases[] = {
        {fn_abs, i(-5), i(5)},
        {fn_abs, i(INT32_MIN), NumericValue{0x9F, 0}}, // moves to the real 2^31
        {fn_abs, NumericValue{0x7F, 0x80000000u}, kHalf40},
        {fn_abs, r64(-2.5), r64(2.5)},
        {fn_sgn, i(-9), i(-1)},
        {fn_sgn, i(0), i(0)},
        {fn_sgn, kHalf40, i(1)},
        {fn_sgn, r64(-1e-300), i(-1)},
        {fn_int, NumericValue{0x7F, 0x80000000u}, i(-1)}, // INT(-0.5)
        {fn_int, div(i(29999), i(10000)), i(2)},
        {fn_int, negate(div(i(29999), i(10000))), i(-3)},
        {fn_int, NumericValue{0x9E, 0x80000000u}, i(-1073741824)},
        {fn_int, NumericValue{0x9E, 0xFFFFFFFFu}, i(INT32_MIN)}, // -2147483647.5
        {fn_int, i(-7), i(-7)},
        {fn_int, r64(-2147483648.0), i(INT32_MIN)},
        {fn_int, r64(-0.25), i(-1)},
        {fn_int, r64(1e-300), i(0)},
    };
    // On failure the operand's two words are printed in hex.
    for (const Case &c : cases)
        EXPECT_EQ(c.f(c.x), c.want) << std::hex << c.x.hi << ":" << c.x.lo;
    // In Real64 mode the same 2^31 comes back as a Real64 instead of {0x9F, 0}.
    mode64(true);
    EXPECT_EQ(fn_abs(i(INT32_MIN)), r64(2147483648.0));
}

// The numbers are grouped as the code raises them: 21 for sqr, asn and acs out of range, 22 for ln
// or log at or below zero, and 24 for exp overflow, already at 89 in Real40. 23 is for trig
// arguments at or above 2^23, since {0x97, 0} is 2^31 × 2^−8. 20 is for integer conversion out of
// range and for DEG overflow. An exact −2^31 Real40 raises 20, although −2147483647.5 floors to
// INT32_MIN without error.
TEST_F(Functions, Errors) {
    struct Case {
        Fn f;
        NumericValue x;
        int error;
    } cases[] = {
        {fn_sqr, i(-1), 21},
        {fn_asn, div(i(3), i(2)), 21},
        {fn_acs, r64(-1.5), 21},
        {fn_ln, i(0), 22},
        {fn_log, i(-1), 22},
        {fn_ln, r64(-1e-300), 22},
        {fn_exp, i(100), 24},
        {fn_exp, i(89), 24},
        {fn_exp, r64(710.0), 24},
        {fn_sin, fn_deg(i(174533)), 23},     // 1E7
        {fn_cos, NumericValue{0x97, 0}, 23}, // 2^23
        {fn_tan, r64(0x1p63), 23},
        {fn_int, NumericValue{0x9F, 0x80000000u}, 20}, // INT(-2147483648.0) in Real40
        {fn_int, r64(2147483648.0), 20},
        {fn_int, r64(-2147483648.5), 20},
        {fn_deg, r64(1e307), 20},
        {fn_deg, NumericValue{0xFF, 0x7FFFFFFF}, 20},
    };
    // error_of gives −1 when nothing is raised, so a call that returns normally fails the
    // comparison.
    for (const Case &c : cases)
        EXPECT_EQ(error_of([&] { c.f(c.x); }), c.error) << std::hex << c.x.hi << ":" << c.x.lo;
    // Where the functions only underflow, the result is 0, with no error.
    EXPECT_EQ(fn_exp(i(-100)), i(0));
    // Real64 underflow collapses to the integer 0, just as Real40 underflow does.
    EXPECT_EQ(fn_exp(r64(-1000.0)), i(0));
    EXPECT_EQ(fn_rad(r64(3e-308)), i(0));
    // {0x96, 0x7FFFFFFF} is 0xFFFFFFFF × 2^−9, just under 2^23, so it is still accepted.
    EXPECT_TRUE(is_real40(fn_sin(NumericValue{0x96, 0x7FFFFFFF}))); // just below 2^23
    // Real64 SIN accepts 1e18, although Real64 TAN raises 23 at 2^63.
    EXPECT_EQ(error_of([] { fn_sin(r64(1e18)); }), -1);
    mode64(true);
    // The argument that raised 24 in mode 40 gives a finite Real64 once the mode is switched.
    EXPECT_EQ(fn_exp(i(100)), r64(2.6881171418161356e43));
}

TEST_F(Functions, SpecialValues) {
    EXPECT_EQ(fn_sqr(i(0)), i(0));
    // {0x81, 0} is 2.0, and {0x7E, 0} is 0.25, whose root is kHalf40.
    EXPECT_EQ(fn_sqr(i(4)), (NumericValue{0x81, 0}));
    EXPECT_EQ(fn_sqr(NumericValue{0x7E, 0}), kHalf40); // 0.25
    EXPECT_EQ(fn_ln(i(1)), i(0));
    EXPECT_EQ(fn_sin(i(0)), i(0));
    EXPECT_EQ(fn_atn(i(0)), i(0));
    // This has fn_pi's mantissa one exponent byte lower, so it is half of fn_pi() in Real40. The
    // next line is the same value with the sign bit set.
    EXPECT_EQ(fn_asn(i(1)), (NumericValue{0x80, 0x490FDAA2}));
    EXPECT_EQ(fn_asn(i(-1)), (NumericValue{0x80, 0xC90FDAA2}));
    EXPECT_EQ(fn_acs(i(1)), i(0));
    EXPECT_EQ(fn_exp(i(0)), kOne40);
    EXPECT_EQ(fn_deg(i(0)), i(0));
}

// The Real64 routines: within one unit in the last place of the C library's long double result
// rounded to a double, over arguments of every size.
TEST_F(Functions, Real64WithinOneUlpOfTheCLibrary) {
    struct Routine {
        const char *name;
        Fn f;
        long double (*libm)(long double);
        double lo, hi; // argument range, spread over magnitudes
    } routines[] = {
        {"SIN", fn_sin, sinl, -1e15, 1e15},
        {"COS", fn_cos, cosl, -1e15, 1e15},
        {"TAN", fn_tan, tanl, -1e6, 1e6},
        {"EXP", fn_exp, expl, -700, 700},
        {"LN", fn_ln, logl, 0, 1e300},
        {"LOG", fn_log, log10l, 0, 1e300},
        {"SQR", fn_sqr, sqrtl, 0, 1e300},
        {"ATN", fn_atn, atanl, -1e300, 1e300},
        {"ASN", fn_asn, asinl, -1, 1},
        {"ACS", fn_acs, acosl, -1, 1},
        {"DEG", fn_deg, [](long double x) { return x * 180 / 3.141592653589793238462643383L; },
         -1e300, 1e300},
        {"RAD", fn_rad, [](long double x) { return x * 3.141592653589793238462643383L / 180; },
         -1e300, 1e300},
    };
    // The seed is fixed, so the worst case printed is the same on every run.
    std::mt19937_64 rng(17);
    for (const Routine &r : routines) {
        double worst = 0, worst_at = 0;
        for (int n = 0; n < 20000; ++n) {
            // A magnitude from 1e-300 (or the range's own bound) up to the range's bound.
            double bound = std::max(std::fabs(r.lo), std::fabs(r.hi));
            // The exponent is drawn uniformly from −690 to log(bound), so every decade from about
            // 1e−300 up to the bound is equally likely. For ASN the span is −690 to 0.
            double mag =
                std::exp(std::uniform_real_distribution<double>(-690, std::log(bound))(rng));
            // Negative arguments come only from ranges that allow them, on half the draws.
            double x = (r.lo < 0 && (rng() & 1)) ? -mag : mag;
            if (x < r.lo || x > r.hi) continue;
            long double want_ld = r.libm(x);
            double want = double(want_ld);
            // Draws whose rounded reference is zero, subnormal, infinite or NaN are skipped,
            // because an ulp there is not that of a normal double.
            if (!std::isnormal(want)) continue;
            double got = to_double(r.f(r64(x)));
            // The gap from |want| to the next double, for example 2^−52 when want is 1.0.
            double ulp = std::nextafter(std::fabs(want), INFINITY) - std::fabs(want);
            double err = std::fabs(got - want) / ulp;
            if (err > worst) {
                worst = err;
                worst_at = x;
            }
        }
        std::printf("  Real64 %-4s worst %.3g ulp at %.17g\n", r.name, worst, worst_at);
        // Every routine must stay within one ulp at its worst draw.
        EXPECT_LE(worst, 1.0) << r.name;
    }
}
