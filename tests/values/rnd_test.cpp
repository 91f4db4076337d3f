// RND: seeding, the sequence of the 33-bit shift register, and each argument form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/arena.h"
#include "core/errors.h"
#include "values/rnd.h"

using namespace zorb;

namespace {

// The register as one 33-bit number: X above W.
struct Register {
    // X is bit 32 and W is bits 0 to 31, so the register's 33 bits fit in one word.
    uint64_t s;
    uint32_t w() const { return uint32_t(s); }
    void step() {
        // The bit leaving at the top is X. The new X is W's bits 31 and 18 exclusive-ored.
        uint64_t out = s >> 32 & 1, feedback = (s >> 31 ^ s >> 18) & 1;
        // Shifting left and masking to 32 bits moves W up by one and drops its bit 31. The old X
        // comes back in as W's bit 0, so the 33 bits rotate with feedback into X.
        s = ((s << 1) & 0xFFFFFFFFull) | out | feedback << 32;
    }
};

class Rnd : public ::testing::Test {
  protected:
    // Each test starts from a reserved arena with the Real64 option cleared, so RND works in its
    // default mode.
    void SetUp() override {
        ASSERT_EQ(arena_reserve(), nullptr);
        sa().option_flags &= uint8_t(~kOptionReal64);
    }
    void TearDown() override { sa().option_flags &= uint8_t(~kOptionReal64); }
    static uint32_t seed_word() {
        uint32_t w;
        std::memcpy(&w, sa().rnd_seed, 4);
        return w;
    }
    // The fraction of a state: W's halves swapped, over 2^32.
    static long double fraction(uint32_t w) {
        // For example, w = 0x00010000 swaps to 1, giving 2^-32. The result always lies in [0, 1).
        return std::ldexp((long double)(w << 16 | w >> 16), -32);
    }
    static long double value(NumericValue v) {
        // An exponent byte of 0 marks an integer, whose value is lo read as signed.
        if (v.hi == 0) return int32_t(v.lo);
        EXPECT_TRUE(is_real40(v));
        // The exponent byte less 159 (128 plus 31) scales the 32-bit mantissa, with its hidden bit
        // forced on. For example, 0x80:0 is 2^31 · 2^-31 = 1.
        return std::ldexp((long double)(v.lo | 0x80000000u), int(v.hi) - 159);
    }
};

} // namespace

TEST_F(Rnd, SeedingGivesTheArgumentAndAKnownState) {
    EXPECT_EQ(rnd_value(make_int(-1)), make_int(-1));
    EXPECT_EQ(seed_word(), 0xFFFFFFFFu);
    EXPECT_EQ(sa().rnd_seed[4] & 1, 1);
    EXPECT_EQ(rnd_value(make_int(-5)), make_int(-5));
    EXPECT_EQ(seed_word(), uint32_t(-5));
}

TEST_F(Rnd, SequenceFollowsTheShiftRegister) {
    for (int32_t seed : {-1, -5, -123456789, INT32_MIN}) {
        rnd_value(make_int(seed));
        Register reg{uint64_t(1) << 32 | uint32_t(seed)};
        for (int n = 0; n < 200; ++n) {
            // Each plain RND draw advances the register 32 steps and returns W as a signed
            // integer.
            for (int k = 0; k < 32; ++k)
                reg.step();
            ASSERT_EQ(rnd_value(), make_int(int32_t(reg.w()))) << seed << " draw " << n;
        }
    }
}

TEST_F(Rnd, ArgumentForms) {
    rnd_value(make_int(-42));
    NumericValue f = rnd_value(make_int(1));
    uint32_t w = seed_word();
    EXPECT_EQ(value(f), fraction(w));
    EXPECT_EQ(rnd_value(make_int(0)), f); // repeats without stepping
    EXPECT_EQ(seed_word(), w);
    // RND(n) for n > 1 steps and scales the fraction: an integer from 1 to n.
    int seen[7] = {};
    for (int k = 0; k < 600; ++k) {
        NumericValue v = rnd_value(make_int(6));
        ASSERT_TRUE(is_integer(v));
        int32_t n = int32_t(v.lo);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 6);
        // Truncating the fraction times 6 gives 0 to 5, and adding one gives the die value. The
        // fraction is taken from the state after the step.
        ASSERT_EQ(n, int32_t(fraction(seed_word()) * 6) + 1);
        ++seen[n];
    }
    for (int n = 1; n <= 6; ++n)
        EXPECT_GT(seen[n], 50) << n;
    EXPECT_EQ(rnd_value(make_real64(-7.9)), make_int(-7)); // the argument is truncated
    EXPECT_THROW(rnd_value(make_real64(1e10)), BasicError);
}

TEST_F(Rnd, FractionIsAReal40InEitherModeAndZeroIsTheInteger) {
    sa().option_flags |= kOptionReal64;
    rnd_value(make_int(-3));
    NumericValue f = rnd_value(make_int(1));
    EXPECT_TRUE(is_real40(f));
    EXPECT_LT(value(f), 1.0L);
    // A state whose W is 0 gives the integer 0.
    std::memset(sa().rnd_seed, 0, 4);
    EXPECT_EQ(rnd_value(make_int(0)), make_int(0));
}

TEST_F(Rnd, StartSeedsFromTime) {
    rnd_start(0x12345);
    EXPECT_EQ(seed_word(), 0x12345u);
    // The start value's low byte lands in byte 4. A start of 0 becomes a W of 1 with byte 4
    // cleared, so W is not left at zero.
    EXPECT_EQ(sa().rnd_seed[4], 0x45);
    rnd_start(0);
    EXPECT_EQ(seed_word(), 1u);
    EXPECT_EQ(sa().rnd_seed[4], 0);
}
