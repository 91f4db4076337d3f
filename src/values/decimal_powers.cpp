// Powers of ten in both real forms.
#include "values/decimal_powers.h"

#include <array>
#include <bit>

#include "values/real40.h"

namespace zorb {

using u128 = unsigned __int128;

// 10^n = 5^n × 2^n: the 32 leading bits of 5^n, rounded to nearest with halves up.
static constexpr NumericValue exact_power10(int n) {
    // 5^n is built in 128 bits, which holds it up to the table's largest n of 38; bits is its bit
    // length.
    u128 five = 1;
    for (int i = 0; i < n; ++i)
        five *= 5;
    int bits = 0;
    for (u128 t = five; t; t >>= 1)
        ++bits;
    uint64_t m;
    if (bits <= 32) {
        m = uint64_t(five) << (32 - bits);
    } else {
        // The 32 leading bits are kept and the next bit below them rounds. If rounding carries
        // into a 33rd bit, the mantissa halves and the length grows by one.
        int drop = bits - 32;
        m = uint64_t(five >> drop) + uint64_t((five >> (drop - 1)) & 1);
        if (m >> 32) {
            m >>= 1;
            ++bits;
        }
    }
    // Worked for n=1: five=5 and bits=3, so the exponent is 127+3+1=0x83 and the mantissa is
    // 5<<29=0xA0000000. Its leading bit is cleared, giving 0x20000000.
    return {uint32_t(127 + bits + n), uint32_t(m) & 0x7FFFFFFFu};
}

static constexpr auto kPowers40 = [] {
    std::array<NumericValue, 39> table{};
    for (int n = 0; n < 39; ++n)
        table[n] = exact_power10(n);
    return table;
}();
static_assert(kPowers40[1] == NumericValue{0x83, 0x20000000});
static_assert(kPowers40[11] == NumericValue{0xA4, 0x3A43B740});

NumericValue r40_power10(int n) { return kPowers40[n]; }

NumericValue r40_scale10(NumericValue v, int k) {
    bool down = k < 0;
    unsigned n = down ? 0u - unsigned(k) : unsigned(k);
    auto apply = [&](NumericValue p) { v = down ? r40_div(v, p) : r40_mul(v, p); };
    // Large scales take steps of 10^11 until fewer than 39 remain. For k=-50, n goes 50, 39, 28,
    // and the last step divides by 10^28.
    for (; n >= 39; n -= 11) {
        apply(kPowers40[11]);
        if (v.hi == 0) return v; // underflowed: nothing more to scale
    }
    if (n != 0) apply(kPowers40[n]);
    return v;
}

// Double literals, so each power is rounded to double before widening.
static constexpr long double kPowers64[] = {1e1, 1e2, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};
static constexpr long double kPowersExtended[] = {1e1L,  1e2L,  1e4L,   1e8L,  1e16L,
                                                  1e32L, 1e64L, 1e128L, 1e256L};

static long double scale(const long double *powers, long double v, int k) {
    bool down = k < 0;
    unsigned n = down ? 0u - unsigned(k) : unsigned(k);
    // Each set bit of n picks one power. For k=13 (binary 1101) the factors are 1e1, 1e4 and 1e8.
    for (int i = 0; n != 0; ++i, n >>= 1)
        if (n & 1) v = down ? v / powers[i] : v * powers[i];
    return v;
}

long double r64_scale10(long double v, int k) { return scale(kPowers64, v, k); }
long double extended_scale10(long double v, int k) { return scale(kPowersExtended, v, k); }

} // namespace zorb
