// The Real40 routines rewritten for speed, against the forms they replaced (kept here, not in the
// product), bit for bit and error for error, on random and edge operands. The unit run draws a few
// hundred thousand operands per routine; ZORB_R40_OPERANDS=N draws N for a longer run by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/errors.h"
#include "values/r40_reference.h"
#include "values/real40.h"
#include "values/real40_functions.h"

using namespace zorb;
using namespace zorb::test;

namespace previous {

NumericValue r40_add(NumericValue a, NumericValue b) {
    if (a.hi == 0) return b;
    if (b.hi == 0) return a;
    uint64_t ka = uint64_t(a.hi) << 32 | (a.lo & 0x7FFFFFFFu);
    uint64_t kb = uint64_t(b.hi) << 32 | (b.lo & 0x7FFFFFFFu);
    if (kb > ka) std::swap(a, b);
    uint32_t diff = a.hi - b.hi;
    if (diff >= 64) return a;
    uint64_t big = uint64_t(a.lo | 0x80000000u) << 32;
    uint64_t small = (uint64_t(b.lo | 0x80000000u) << 32) >> diff;
    int exponent = int(a.hi);
    uint32_t sign = a.lo & 0x80000000u;
    if (((a.lo ^ b.lo) >> 31) == 0) {
        uint64_t sum = big + small;
        bool carry = sum < big;
        uint64_t m = carry ? sum >> 1 | uint64_t(1) << 63 : sum;
        return r40_pack64(exponent + carry, m, sign);
    }
    uint64_t difference = big - small;
    if (difference == 0) return kZero;
    int shift = std::countl_zero(difference);
    return r40_pack64(exponent - shift, difference << shift, sign);
}

int r40_compare(NumericValue a, NumericValue b) {
    bool na = a.lo >> 31, nb = b.lo >> 31;
    if (na != nb) return na ? -1 : 1;
    uint64_t ka = uint64_t(a.hi) << 32 | (a.lo & 0x7FFFFFFFu);
    uint64_t kb = uint64_t(b.hi) << 32 | (b.lo & 0x7FFFFFFFu);
    int order = ka < kb ? -1 : ka > kb ? 1 : 0;
    return na ? -order : order;
}

NumericValue r40_poly(const NumericValue *table, NumericValue t) {
    NumericValue acc = table[0];
    for (const NumericValue *c = table + 1;; ++c) {
        acc = previous::r40_add(zorb::r40_mul(acc, t), *c);
        if (c->hi >= 0x80) return acc;
    }
}

NumericValue r40_sqr(NumericValue x) {
    if (x.hi == 0) return kZero;
    if (x.lo >> 31) raise_error(kErrNegativeRoot);
    int e = int(x.hi) - 128;
    uint64_t n = uint64_t(x.lo | 0x80000000u) << (31 + (e & 1));
    using Wide = unsigned __int128;
    uint64_t root = uint64_t(std::sqrt(double(n)));
    while (Wide(root) * root > n)
        --root;
    while (Wide(root + 1) * (root + 1) <= n)
        ++root;
    uint64_t rem = n - root * root;
    return r40_pack(128 + (e >> 1), uint32_t(root), rem > root ? 0xFFFFFFFFu : 0u, 0);
}

} // namespace previous

namespace {

long operand_count() {
    const char *n = std::getenv("ZORB_R40_OPERANDS");
    return n ? std::atol(n) : 300000;
}

struct Draw {
    std::mt19937_64 rng{1606};

    uint32_t mantissa() { return draw_mantissa(rng); }
    // Any exponent byte, often near 1 and 255 (underflow, overflow) or near 128.
    uint32_t exponent() {
        switch (rng() % 8) {
        case 0: return 1 + uint32_t(rng() % 8);
        case 1: return 248 + uint32_t(rng() % 8);
        case 2: return 1 + uint32_t(rng() % 255);
        default: return 96 + uint32_t(rng() % 64);
        }
    }
    NumericValue real() { return rng() % 64 == 0 ? kZero : NumericValue{exponent(), mantissa()}; }
    // b near a: equal or neighbouring exponents and mantissas, so that magnitudes cancel.
    NumericValue near(NumericValue a) {
        if (a.hi == 0 || rng() % 2) return real();
        int e = int(a.hi) + int(rng() % 5) - 2;
        uint32_t m = (a.lo + uint32_t(rng() % 5) - 2) ^ (rng() % 2 ? 0x80000000u : 0u);
        return {uint32_t(std::clamp(e, 1, 255)), m};
    }
    // A coefficient table as the polynomial tables are made: small coefficients, the last one
    // (and only it) with an exponent byte of 0x80 or more.
    std::vector<NumericValue> table() {
        std::vector<NumericValue> t;
        size_t n = 1 + rng() % 8;
        for (size_t i = 0; i < n; ++i) {
            NumericValue c = real();
            if (c.hi >= 0x80) c.hi = 1 + uint32_t(rng() % 0x7F);
            if (c.hi == 0) c = {0x7F, mantissa()};
            t.push_back(c);
        }
        t.push_back({0x80 + uint32_t(rng() % 128), mantissa()});
        return t;
    }
};

struct Tally {
    const char *name;
    long count = 0, mismatches = 0, errors = 0;
    void check(Outcome got, Outcome want, NumericValue a, NumericValue b) {
        ++count;
        if (want.error) ++errors;
        if (got == want) return;
        if (mismatches++ < 3)
            ADD_FAILURE() << name << " of " << std::hex << a.hi << ":" << a.lo << ", " << b.hi
                          << ":" << b.lo << " gave " << got.error << " " << got.value.hi << ":"
                          << got.value.lo << ", previously " << want.error << " " << want.value.hi
                          << ":" << want.value.lo;
    }
    void report() const {
        std::printf("  %-8s %ld operands, %ld mismatches, %ld errors\n", name, count, mismatches,
                    errors);
    }
};

} // namespace

TEST(Real40Rewrites, AddAndCompareAsBefore) {
    Draw d;
    Tally add{"+"}, sub{"-"}, cmp{"compare"};
    for (long i = 0, n = operand_count(); i < n; ++i) {
        NumericValue a = d.real(), b = d.near(a);
        add.check(outcome_of([&] { return r40_add(a, b); }),
                  outcome_of([&] { return previous::r40_add(a, b); }), a, b);
        NumericValue nb = r40_negate(b);
        sub.check(outcome_of([&] { return r40_sub(a, b); }),
                  outcome_of([&] { return previous::r40_add(a, nb); }), a, b);
        int c = r40_compare(a, b), p = previous::r40_compare(a, b);
        cmp.check({0, make_int((c > 0) - (c < 0))}, {0, make_int((p > 0) - (p < 0))}, a, b);
    }
    std::printf("Rewritten Real40 routines against the previous ones:\n");
    for (const Tally *t : {&add, &sub, &cmp})
        t->report();
    EXPECT_GT(add.errors, 0); // overflow was reached
}

TEST(Real40Rewrites, PolynomialsAsBefore) {
    Draw d;
    const NumericValue *tables[] = {kPolySin, kPolyCos, kPolyExp, kPolyLn, kPolyAtn};
    Tally poly{"poly"};
    for (long i = 0, n = operand_count(); i < n; ++i) {
        NumericValue t = d.real();
        if (i % 2 == 0) {
            const NumericValue *table = tables[i / 2 % std::size(tables)];
            poly.check(outcome_of([&] { return r40_poly(table, t); }),
                       outcome_of([&] { return previous::r40_poly(table, t); }), t, table[0]);
        } else {
            std::vector<NumericValue> table = d.table();
            poly.check(outcome_of([&] { return r40_poly(table.data(), t); }),
                       outcome_of([&] { return previous::r40_poly(table.data(), t); }), t,
                       table[0]);
        }
    }
    poly.report();
    EXPECT_GT(poly.errors, 0);
}

// Random radicands; exact squares; radicands whose root lies just below an integer, by less than
// half the double's last place (so the double's root rounds up to it): n = K² less its lower
// bits, for K = t·2^(31-j) + 2^j, whose square's lower bits are just 2^2j; all-ones mantissas;
// both exponent parities (the radicand's shift, 31 or 32); negative ones.
TEST(Real40Rewrites, SquareRootsAsBefore) {
    Draw d;
    std::vector<NumericValue> edges;
    for (int shift : {31, 32}) {
        uint32_t hi = shift == 32 ? 0x81 : 0x80; // an odd exponent byte less 128 shifts by 32
        for (int j = 0; j <= 5; ++j)
            for (uint64_t K = (uint64_t(1) << 31) + (uint64_t(1) << j); !(K >> 32);
                 K += uint64_t(1) << (31 - j)) {
                uint64_t m = (K * K) >> shift; // K² = m·2^shift + 2^2j
                if (m >> 31 && !(m >> 32)) edges.push_back({hi, uint32_t(m) & 0x7FFFFFFFu});
            }
        for (uint64_t k = 32768; k < 65536; k += 97) { // m = k² or 2k²
            uint64_t m = shift == 32 ? k * k : 2 * k * k;
            if (m >> 31 && !(m >> 32)) edges.push_back({hi, uint32_t(m) & 0x7FFFFFFFu});
        }
    }
    Tally sqr{"SQR"};
    auto check = [&](NumericValue x) {
        sqr.check(outcome_of([&] { return r40_sqr(x); }),
                  outcome_of([&] { return previous::r40_sqr(x); }), x, x);
    };
    for (NumericValue x : edges)
        check(x);
    for (long i = 0, n = operand_count(); i < n; ++i) {
        NumericValue x = d.real();
        if (i % 7 == 0) x.lo = 0x7FFFFFFFu | (d.rng() % 2 ? 0x80000000u : 0u);
        check(x);
    }
    sqr.report();
    EXPECT_GT(sqr.errors, 0); // negative radicands were drawn
}
