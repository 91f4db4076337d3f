// The operator entries: integer fast paths and their move to reals, DIV and MOD edges, power,
// bitwise operators and shifts, comparisons across forms, the errors.
#include <gtest/gtest.h>

#include "values/numeric_fixture.h"

#include <bit>

#include "core/arena.h"
#include "core/errors.h"
#include "values/arith.h"

using namespace zorb;
using zorb::testing::error_of;

namespace {

NumericValue i(int32_t v) { return make_int(v); }
NumericValue r64(double d) { return make_real64(d); }
// A Real40 is built from hi, a biased exponent, and lo, whose top bit is the sign and whose other
// 31 bits are the fraction after an implied leading 1. So (0x80, 0) is 1.0, (0x81, 0x40000000) is
// 3.0 and (0x7F, 0x80000000) is -0.5.
NumericValue r40(uint32_t e, uint32_t m) { return {e, m}; }
// 0x9F is 31 above the 0x80 of 1.0, so kTwo31 is 2^31, one past INT32_MAX.
const NumericValue kHalf40 = r40(0x7F, 0), kOne40 = r40(0x80, 0), kTwo31 = r40(0x9F, 0);

using Arith = zorb::testing::RealModeTest;

} // namespace

TEST_F(Arith, IntegerResultsAndOverflowToReals) {
    using Op = NumericValue (*)(NumericValue, NumericValue);
    // DIV truncates toward zero and MOD takes the dividend's sign: -7 DIV 2 is -3, 7 MOD -2 is 1,
    // -7 MOD 2 is -1. INT32_MIN MOD -1 is 0, where the matching DIV raises 20. Shift counts wrap
    // at 32, so shr of -8 by 32 leaves -8. The / operator gives a real even when the quotient is
    // exact.
    struct Case {
        Op op;
        int32_t a, b;
        NumericValue want;
    } cases[] = {
        {add, 2147483647, 1, kTwo31},
        {sub, -2147483647, 2, r40(0x9F, 0x80000001u)}, // -2147483649
        {mul, 46341, 46341, r40(0x9F, 0x00001219)},    // 2147488281
        {mul, 46340, 46340, i(2147395600)},
        {sub, -2147483647, 1, i(INT32_MIN)},
        {add, -5, 3, i(-2)},
        {int_div, -7, 2, i(-3)},
        {mod, 7, -2, i(1)},
        {mod, -7, 2, i(-1)},
        {mod, INT32_MIN, -1, i(0)},
        {int_div, INT32_MIN, 1, i(INT32_MIN)},
        {int_div, 7, -1, i(-7)},
        {and_, 12, 10, i(8)},
        {or_, 12, 10, i(14)},
        {eor, 12, 10, i(6)},
        {shl, 1, 33, i(2)}, // counts are taken modulo 32
        {shl, 1, 31, i(INT32_MIN)},
        {sar, -8, 1, i(-4)},
        {shr, -8, 1, i(0x7FFFFFFC)},
        {shr, -8, 32, i(-8)},
        {div, 1, 2, kHalf40},
        {div, 6, 3, r40(0x81, 0)},
    };
    // In these rows an overflowing result becomes a Real40. For example, 46341 × 46341 =
    // 2147488281 becomes (0x9F, 0x1219), which is 2^31 plus 4633.
    for (const Case &c : cases)
        EXPECT_EQ(c.op(i(c.a), i(c.b)), c.want) << c.a << ", " << c.b;
}

TEST_F(Arith, IntegerOverflowMovesToReal64InMode64) {
    mode64(true);
    // In mode 64 the same overflow, and each / result, take the Real64 form.
    EXPECT_EQ(add(i(2147483647), i(1)), r64(2147483648.0));
    EXPECT_EQ(negate(i(INT32_MIN)), r64(2147483648.0));
    EXPECT_EQ(div(i(1), i(4)), r64(0.25));
}

// An integer meeting a Real40 takes the real form of the mode: Real40 arithmetic in mode 40, Real64
// in mode 64 (where the Real40 is widened).
TEST_F(Arith, AnIntegerMeetingAReal40TakesTheModesRealForm) {
    const NumericValue three = r40(0x81, 0x40000000u);
    for (bool wide : {false, true}) {
        mode64(wide);
        // want picks the Real64 answer in mode 64 and the given Real40 otherwise; compare is
        // checked in both modes.
        auto want = [&](double d, NumericValue narrow) { return wide ? r64(d) : narrow; };
        EXPECT_EQ(add(i(1), kHalf40), want(1.5, r40(0x80, 0x40000000u))) << wide;
        EXPECT_EQ(sub(kHalf40, i(1)), want(-0.5, r40(0x7F, 0x80000000u))) << wide;
        EXPECT_EQ(mul(i(3), kHalf40), want(1.5, r40(0x80, 0x40000000u))) << wide;
        EXPECT_EQ(div(three, i(2)), want(1.5, r40(0x80, 0x40000000u))) << wide;
        EXPECT_LT(compare(i(2), three), 0) << wide;
        EXPECT_GT(compare(three, i(-3)), 0) << wide;
    }
}

TEST_F(Arith, RealOperandsOfIntegerOperatorsAreTruncated) {
    // 79 / 10 is the real 7.9. DIV truncates it to 7, giving 3; AND truncates both reals to 7 AND
    // 3; shl turns the Real40 1.0 into 1 before shifting.
    NumericValue seven_point_nine = div(i(79), i(10));
    EXPECT_EQ(int_div(seven_point_nine, i(2)), i(3));
    EXPECT_EQ(and_(seven_point_nine, r64(3.5)), i(3));
    EXPECT_EQ(shl(kOne40, i(4)), i(16));
}

TEST_F(Arith, Errors) {
    // 18 comes from each zero divisor, including a real 0.5 that truncates to 0. 20 comes from
    // results beyond range: INT32_MIN DIV -1, 2^31 as an integer operand, and overflowing real
    // products.
    EXPECT_EQ(error_of([] { int_div(i(1), i(0)); }), 18);
    EXPECT_EQ(error_of([] { mod(i(1), i(0)); }), 18);
    EXPECT_EQ(error_of([] { int_div(i(5), kHalf40); }), 18); // 0.5 converts to 0
    EXPECT_EQ(error_of([] { div(i(1), i(0)); }), 18);
    EXPECT_EQ(error_of([] { div(r64(1.0), i(0)); }), 18);
    EXPECT_EQ(error_of([] { int_div(i(INT32_MIN), i(-1)); }), 20);
    EXPECT_EQ(error_of([] { and_(r40(0x9F, 0), i(1)); }), 20);
    EXPECT_EQ(error_of([] { mul(r64(1e308), i(10)); }), 20);
    EXPECT_EQ(error_of([] { mul(r40(0xF0, 0), r40(0xF0, 0)); }), 20);
}

TEST_F(Arith, RealResultsAtTheEdges) {
    // An exact zero result collapses to the integer 0, whether from cancellation or underflow, but
    // a non-zero integral real such as 1.0 stays real.
    EXPECT_EQ(add(kHalf40, kHalf40), kOne40); // a real 1.0, not the integer
    EXPECT_EQ(sub(kOne40, i(1)), i(0));       // an exact zero is the integer 0
    EXPECT_EQ(sub(r64(0.1), r64(0.1)), i(0));
    EXPECT_EQ(div(r64(1e-300), r64(1e300)), i(0)); // underflow
    EXPECT_EQ(mul(r40(1, 0), kHalf40), i(0));
    EXPECT_EQ(add(kHalf40, r64(0.25)), r64(0.75)); // a Real40 meets a Real64: the result is Real64
    EXPECT_EQ(negate(kHalf40), r40(0x7F, 0x80000000u));
    EXPECT_EQ(negate(r64(2.5)), r64(-2.5));
    EXPECT_EQ(negate(i(0)), i(0));
    // Negating INT32_MIN cannot stay an integer and gives the Real40 2^31.
    EXPECT_EQ(negate(i(INT32_MIN)), kTwo31);
}

TEST_F(Arith, ComparisonsAcrossForms) {
    const NumericValue minus_half = r40(0x7F, 0x80000000u);
    const NumericValue ordered[] = {r64(-1e300), i(-3), minus_half,     i(0), kHalf40,
                                    r64(0.75),   i(1),  r64(1.0000001), i(2), kTwo31};
    // Every ordered pair of a list that mixes Real64, integer and Real40 values is compared. Only
    // the sign of each result is checked against the two positions.
    for (size_t a = 0; a < std::size(ordered); ++a)
        for (size_t b = 0; b < std::size(ordered); ++b) {
            int c = compare(ordered[a], ordered[b]);
            int want = (a > b) - (a < b);
            EXPECT_EQ((c > 0) - (c < 0), want) << a << " vs " << b;
        }
    EXPECT_EQ(compare(i(1), kOne40), 0);
    EXPECT_EQ(compare(kOne40, r64(1.0)), 0);
    // Equal values of different forms compare equal in mode 64 as well.
    mode64(true);
    EXPECT_EQ(compare(i(1), kOne40), 0);
    EXPECT_LT(compare(r64(-2.0), minus_half), 0);
}

TEST_F(Arith, Power) {
    EXPECT_EQ(power(i(0), i(0)), i(1));
    EXPECT_EQ(power(i(2), i(10)), i(1024));
    EXPECT_EQ(power(i(-2), i(3)), i(-8));
    EXPECT_EQ(power(i(2), i(-1)), kHalf40);
    // 2^31 overflows during the repeated squaring and finishes as a real, while (-2)^31 is exactly
    // INT32_MIN and stays an integer.
    EXPECT_EQ(power(i(2), i(31)), kTwo31); // overflow in the squaring moves to reals
    EXPECT_EQ(power(i(-2), i(31)), i(INT32_MIN));
    EXPECT_EQ(power(kHalf40, i(2)), r40(0x7E, 0));
    // (0x82, 0) is 4.0, an integral real exponent, so the squaring path gives 16, which is (0x84,
    // 0).
    EXPECT_EQ(power(i(2), r40(0x82, 0)), r40(0x84, 0)); // an integral real exponent: squaring
    EXPECT_EQ(power(i(7), i(0)), i(1));
    EXPECT_EQ(power(kHalf40, i(0)), i(1));
    // 0 to a negative power raises 18. A negative base with a fractional exponent, and zero to a
    // fractional exponent, raise 22.
    EXPECT_EQ(error_of([] { power(i(0), i(-1)); }), 18);
    EXPECT_EQ(error_of([] { power(i(-8), div(i(1), i(3))); }), 22);
    EXPECT_EQ(error_of([] { power(i(0), kHalf40); }), 22);
    EXPECT_EQ(error_of([] { power(kHalf40, kTwo31); }), 20); // integral, 2^31 <= |y| < 2^32
    EXPECT_EQ(power(kOne40, r40(0xA1, 0)), r40(0x80, 0));    // 2^32: EXP(y × LN x)
    NumericValue root2 = power(i(2), kHalf40);
    EXPECT_TRUE(is_real40(root2));
    EXPECT_EQ(root2.hi, 0x80u);
    // The square root of 2 keeps the exponent of 1.0. Its fraction 0x3504F334 / 2^31 is about
    // 0.4142, and a difference of 2 in the last bits is allowed.
    EXPECT_NEAR(double(root2.lo), 0x3504F334, 2);
}

TEST_F(Arith, PowerInMode64) {
    mode64(true);
    EXPECT_EQ(power(i(2), i(-2)), r64(0.25));
    EXPECT_EQ(power(r64(1.5), r64(2.0)), r64(2.25));
    EXPECT_EQ(power(i(2), r64(0.5)), r64(1.4142135623730951));
    // Integral exponents beyond the integer range take the logarithm path.
    EXPECT_EQ(error_of([] { power(i(2), r64(1e10)); }), 24);
    // Where 2 to that power raised 24, 0.5 to it underflows to the integer 0.
    EXPECT_EQ(power(r64(0.5), r64(1e10)), i(0));
    // -2 to the power 0.5 raises 22 in mode 64, as a negative base with a fractional exponent does
    // in mode 40.
    EXPECT_EQ(error_of([] { power(r64(-2.0), r64(0.5)); }), 22);
}
