// Real40 +, -, *, / and comparison against the exact model, over a million random operand pairs
// drawn to reach every exponent range, both signs, equal and far-apart exponents and halfway
// cases.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "core/errors.h"
#include "values/r40_reference.h"
#include "values/real40.h"

using namespace zorb;
using namespace zorb::test;

namespace {

struct Generator {
    std::mt19937_64 rng{20240611};

    uint32_t mantissa() { return draw_mantissa(rng); }
    uint32_t exponent() {
        return rng() % 8 == 0 ? 1 + uint32_t(rng() % 255) : 64 + uint32_t(rng() % 128);
    }
    NumericValue real(uint32_t e) { return {e, mantissa()}; }

    // b's exponent is often close to a's, or just around the 32- and 64-bit alignment edges.
    std::pair<NumericValue, NumericValue> pair() {
        uint32_t ea = exponent(), eb;
        static const int kDeltas[] = {0, 0, 1, -1, 2, 31, 32, 33, -32, 63, 64, 65, -64};
        if (rng() % 2) {
            eb = uint32_t(int(ea) + kDeltas[rng() % std::size(kDeltas)]);
            if (eb < 1 || eb > 255) eb = ea;
        } else {
            eb = exponent();
        }
        NumericValue a = real(ea), b = real(eb);
        if (rng() % 100 == 0) a = kZero;
        if (rng() % 100 == 0) b = kZero;
        if (rng() % 8 == 0) b.lo = (a.lo & 0x7FFFFFFFu) | (b.lo & 0x80000000u); // equal mantissas
        return {a, b};
    }
};

struct Tally {
    const char *name;
    long mismatches = 0, halves = 0, errors = 0;
    NumericValue first_a{}, first_b{};

    void check(NumericValue a, NumericValue b, Outcome got, Outcome want) {
        if (want.error) ++errors;
        if (got == want) return;
        if (mismatches++ == 0) {
            first_a = a;
            first_b = b;
        }
    }
    void report() const {
        std::printf("  %s: %ld mismatches, %ld errors", name, mismatches, errors);
        if (halves) std::printf(", %ld exactly half-way", halves);
        if (mismatches)
            std::printf(" (first: %08X:%08X with %08X:%08X)", first_a.hi, first_a.lo, first_b.hi,
                        first_b.lo);
        std::printf("\n");
    }
};

// True when the exact result lies exactly half-way between two Real40s.
bool is_halfway(Exact exact) {
    if (exact.sig == 0) return false;
    u128 mag = u128(exact.sig < 0 ? -exact.sig : exact.sig);
    int drop = bit_length(mag) - 32;
    return drop > 0 && (mag & ((u128(1) << drop) - 1)) == (u128(1) << (drop - 1));
}

} // namespace

TEST(Real40Property, MatchesExactModelOnAMillionPairs) {
    Generator gen;
    Tally add{"+"}, sub{"-"}, mul{"*"}, div{"/"}, cmp{"compare"};
    for (int i = 0; i < 1000000; ++i) {
        auto [a, b] = gen.pair();
        add.check(a, b, outcome_of([&] { return r40_add(a, b); }), ref_add(a, b));
        sub.check(a, b, outcome_of([&] { return r40_sub(a, b); }), ref_sub(a, b));
        mul.check(a, b, outcome_of([&] { return r40_mul(a, b); }), ref_mul(a, b));
        div.check(a, b, outcome_of([&] { return r40_div(a, b); }), ref_div(a, b));
        int c = r40_compare(a, b), want = ref_compare(a, b);
        cmp.check(a, b, {0, make_int((c > 0) - (c < 0))}, {0, make_int(want)});
        Exact x = exact_of(a), y = exact_of(b);
        if (x.exp == y.exp || std::abs(x.exp - y.exp) <= 32) {
            Exact s = x, t = y;
            align(s, t);
            add.halves += is_halfway({s.sig + t.sig, s.exp});
        }
        mul.halves += is_halfway({x.sig * y.sig, x.exp + y.exp});
    }
    std::printf("Real40 against the exact model, 1000000 pairs:\n");
    for (const Tally *t : {&add, &sub, &mul, &div, &cmp})
        t->report();
    EXPECT_EQ(add.mismatches + sub.mismatches + mul.mismatches + div.mismatches + cmp.mismatches,
              0);
    // The draw must have reached the cases the rounding rule singles out.
    EXPECT_GT(add.halves, 1000);
    EXPECT_GT(mul.halves, 1000);
    // (A quotient of two 32-bit mantissas is never exactly half-way: its odd part would need 33
    // bits of the dividend.)
    EXPECT_GT(mul.errors, 100);
}

TEST(Real40, WorkedValues) {
    const NumericValue one{0x80, 0}, ten{0x83, 0x20000000}, hundred{0x86, 0x48000000};
    EXPECT_EQ(r40_mul(ten, ten), hundred);
    EXPECT_EQ(r40_div(hundred, ten), ten);
    EXPECT_EQ(r40_sub(ten, ten), kZero); // exact zero is the integer 0
    EXPECT_EQ(r40_add(one, r40_negate(one)), kZero);
    EXPECT_EQ(r40_add(kZero, ten), ten);
    EXPECT_EQ(r40_add(one, NumericValue{0x80 - 64, 0}), one); // 64 places apart: vanishes
    EXPECT_EQ(r40_mul(NumericValue{1, 0}, NumericValue{0x7F, 0}), kZero); // underflow
    EXPECT_LT(r40_compare(NumericValue{0x80, 0x80000000u}, kZero), 0);
    EXPECT_GT(r40_compare(kZero, NumericValue{0x80, 0x80000000u}), 0);
    EXPECT_LT(r40_compare(NumericValue{0x81, 0x80000000u}, NumericValue{0x80, 0x80000000u}), 0);
}

TEST(Real40, ErrorsOfTheOperations) {
    const NumericValue big{255, 0x7FFFFFFF};
    EXPECT_EQ(outcome_of([&] { return r40_add(big, big); }).error, 20);
    EXPECT_EQ(outcome_of([&] { return r40_mul(big, NumericValue{0x81, 0}); }).error, 20);
    EXPECT_EQ(outcome_of([&] { return r40_div(big, kZero); }).error, 18);
    EXPECT_EQ(outcome_of([&] { return r40_div(kZero, kZero); }).error, 18);
}
