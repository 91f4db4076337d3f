// Conversions between the number forms: to_integer and narrow_real against exact references over
// random operands, widen_real and to_real exactly, the tags of the three forms.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>

#include "core/arena.h"
#include "core/errors.h"
#include "values/numeric.h"
#include "values/r40_reference.h"

using namespace zorb;
using namespace zorb::test;

namespace {

// The Real64 form holds a double's bit pattern as two words: hi has the sign, exponent and top
// fraction bits, and lo has the low 32 bits.
NumericValue bits_of(double d) {
    uint64_t b = std::bit_cast<uint64_t>(d);
    return {uint32_t(b >> 32), uint32_t(b)};
}

// Doubles spread over the Real40 range and a little beyond it, with both signs and with
// low fraction bits that are all ones, all zeros or exactly the halfway pattern.
NumericValue random_double(std::mt19937_64 &rng) {
    // The biased exponents run from 891 to 1155. The Real40 exponent bytes 1 and 255 stand for
    // 2^−127 and 2^127, which are biased 896 and 1150, so five binades lie past each end.
    uint64_t biased = 895 - 4 + rng() % 265;
    uint64_t fraction = rng() & 0xFFFFFFFFFFFFFull;
    // On one draw in four, the case with no label, the fraction stays fully random.
    switch (rng() % 4) {
    case 0: fraction = (fraction & ~0xFFFFFull) | 0x80000; break; // exactly half of the 32nd bit
    case 1: fraction |= 0xFFFFFFFFFull; break;
    case 2: fraction &= ~0xFFFFFull; break;
    }
    // The sign bit is drawn separately, so both signs come up equally often.
    uint64_t b = (rng() & 1) << 63 | biased << 52 | fraction;
    return {uint32_t(b >> 32), uint32_t(b)};
}

template <class F> Outcome run(F f) {
    try {
        return {0, f()};
    } catch (const BasicError &e) {
        return {e.number, {}};
    }
}

// Nearest Real40 of a double, halves away from zero, computed on the value.
Outcome narrow_reference(double d) {
    // Real40 keeps 32 significant bits, so its last place is 2^(e2−31). For d = 3, e2 is 1 and the
    // ulp is 2^−30.
    long double v = std::fabs((long double)d);
    int e2 = std::ilogb(v);
    long double ulp = std::ldexp(1.0L, e2 - 31);
    long double lower = std::floor(v / ulp) * ulp;
    // The value is a magnitude here, so rounding ties upward means rounding them away from zero.
    long double r = (v - lower >= ulp / 2) ? lower + ulp : lower;
    // Rounding can carry up to 2^128, which is past byte 255, and that is reported as error 20.
    if (r >= std::ldexp(1.0L, 128)) return {20, {}};
    // Results below 2^−127 flush to zero without an error, the case counted as underflow.
    if (r < std::ldexp(1.0L, -127)) return {0, kZero};
    int e = std::ilogb(r);
    // The leading bit is masked off, since the Real40 form leaves it implicit, and the exponent
    // byte is e + 128.
    uint32_t m = uint32_t(std::ldexp(r, 31 - e)) & 0x7FFFFFFFu;
    return {0, {uint32_t(e + 128), m | (d < 0 ? 0x80000000u : 0u)}};
}

Outcome integer_reference(long double v) {
    // Any |v| of 2^31 or more is an error, −2^31 included. Everything else truncates toward zero,
    // unlike fn_int, which floors.
    if (std::fabs(v) >= 2147483648.0L) return {20, {}};
    return {0, make_int(int32_t(std::trunc(v)))};
}

} // namespace

TEST(NumericConversion, NarrowRealMatchesNearestOnRandomDoubles) {
    std::mt19937_64 rng(7);
    long mismatches = 0, errors = 0, zeros = 0;
    for (int i = 0; i < 300000; ++i) {
        NumericValue v = random_double(rng);
        Outcome want = narrow_reference(real64_bits_to_double(v));
        Outcome got = run([&] { return narrow_real(v); });
        // Overflow and underflow cases are counted so that the last two checks prove both edges
        // were reached.
        errors += want.error != 0;
        zeros += want.error == 0 && is_zero(want.value);
        // Every mismatch is counted, but only the first five are reported.
        if (!(got == want) && mismatches++ < 5)
            ADD_FAILURE() << std::hex << v.hi << ":" << v.lo << " gave " << got.value.hi << ":"
                          << got.value.lo << " want " << want.value.hi << ":" << want.value.lo;
    }
    std::printf("narrow_real: 300000 doubles, %ld mismatches (%ld overflow, %ld underflow)\n",
                mismatches, errors, zeros);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(errors, 100);
    EXPECT_GT(zeros, 100);
}

TEST(NumericConversion, ToIntegerTruncatesBothRealForms) {
    std::mt19937_64 rng(11);
    long mismatches = 0;
    for (int i = 0; i < 300000; ++i) {
        // Magnitudes around the integer range's edge are the interesting part.
        int e = int(rng() % 40) - 6;
        NumericValue r40{uint32_t(128 + e), uint32_t(rng())};
        // A 53-bit integer is scaled by 2^(e−53), which puts the Real64 operand below 2^e with
        // every fraction bit in play.
        NumericValue r64 =
            bits_of(std::ldexp(double(int64_t(rng() >> 11)), e - 53) * ((rng() & 1) ? -1 : 1));
        for (NumericValue v : {r40, r64}) {
            // The Real64 draw can be zero, and zero is skipped.
            if (is_zero(v)) continue;
            long double exact = is_real40(v) ? to_long_double(v) : real64_bits_to_double(v);
            Outcome want = integer_reference(exact);
            Outcome got = run([&] { return make_int(to_integer(v)); });
            if (!(got == want) && mismatches++ < 5)
                ADD_FAILURE() << (double)exact << " gave " << int32_t(got.value.lo) << " error "
                              << got.error;
        }
    }
    std::printf("to_integer: 600000 reals, %ld mismatches\n", mismatches);
    EXPECT_EQ(mismatches, 0);
}

// {158, 0x7FFFFFFF} is 0xFFFFFFFF × 2^−1 = 2147483647.5, which truncates to INT32_MAX. {127,
// 0x7FFFFFFF} lies just under 1, and {1, 0} is 2^31 × 2^−158 = 2^−127.
TEST(NumericConversion, IntegerEdges) {
    struct Case {
        NumericValue v;
        Outcome want;
    } cases[] = {
        {{159, 0x80000000u}, {20, {}}},                 // -2147483648.0 cannot be converted
        {{159, 0}, {20, {}}},                           // 2^31
        {{158, 0x7FFFFFFF}, {0, make_int(INT32_MAX)}},  // 2^31 - 1
        {{158, 0xFFFFFFFF}, {0, make_int(-INT32_MAX)}}, //
        {{127, 0x7FFFFFFF}, {0, make_int(0)}},          // 0.99999...
        {{128, 0x80000000u}, {0, make_int(-1)}},        // -1.0
        {{1, 0}, {0, make_int(0)}},                     // the smallest Real40
        {bits_of(-1.5), {0, make_int(-1)}},
        {bits_of(-2147483648.0), {20, {}}},
        {bits_of(2147483647.999), {0, make_int(INT32_MAX)}},
        {bits_of(1e300), {20, {}}},
        {bits_of(1e-300), {0, make_int(0)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run([&] { return make_int(to_integer(c.v)); }), c.want)
            << std::hex << c.v.hi << ":" << c.v.lo;
}

TEST(NumericConversion, WidenIsExactAndToRealFollowsTheMode) {
    ASSERT_EQ(arena_reserve(), nullptr);
    std::mt19937_64 rng(3);
    for (int i = 0; i < 10000; ++i) {
        // The exponent byte is never 0, so v is always a nonzero Real40.
        NumericValue v{1 + uint32_t(rng() % 255), uint32_t(rng())};
        NumericValue w = widen_real(v);
        ASSERT_TRUE(is_real64(w));
        ASSERT_EQ((long double)real64_bits_to_double(w), to_long_double(v));
        // Widening must be exact, so narrowing it back gives v unchanged.
        ASSERT_EQ(narrow_real(w), v);
    }
    // This test has no fixture, so it sets the mode bit itself and clears it again at the end.
    sa().option_flags &= uint8_t(~kOptionReal64);
    EXPECT_EQ(to_real(make_int(1)), (NumericValue{0x80, 0}));
    // {0x83, 0x20000000} is 0xA0000000 × 2^(131−159) = 10.
    EXPECT_EQ(to_real(make_int(10)), (NumericValue{0x83, 0x20000000}));
    EXPECT_EQ(to_real(make_int(INT32_MIN)), (NumericValue{159, 0x80000000u}));
    // Zero gives the same kZero in both modes.
    EXPECT_EQ(to_real(make_int(0)), kZero);
    sa().option_flags |= kOptionReal64;
    EXPECT_EQ(to_real(make_int(-3)), bits_of(-3.0));
    EXPECT_EQ(to_real(make_int(0)), kZero);
    sa().option_flags &= uint8_t(~kOptionReal64);
}

TEST(NumericConversion, TagsAndZero) {
    EXPECT_TRUE(is_integer(make_int(-1)));
    EXPECT_TRUE(is_real40(NumericValue{1, 0}) && is_real40(NumericValue{255, 0}));
    EXPECT_TRUE(is_real64(bits_of(2.0)) && is_real64(bits_of(-2.0)));
    EXPECT_TRUE(is_real64(bits_of(2.2250738585072014e-308))); // the smallest normal
    EXPECT_EQ(make_real64(0.0), kZero);
    // Negative zero and subnormal doubles collapse to kZero rather than to a Real64.
    EXPECT_EQ(make_real64(-0.0), kZero);
    EXPECT_EQ(make_real64(4.9e-324), kZero); // subnormal
}
