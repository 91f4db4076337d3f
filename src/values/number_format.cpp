// Writing numbers: decimal digit generation for both real forms, the G, E and F layouts under an
// @%-style format word, hexadecimal, and STR$.
#include "values/number_format.h"

#include <cmath>
#include <cstring>

#include "values/decimal_powers.h"
#include "values/real40.h"

namespace zorb {

static constexpr uint64_t kPow10[] = {1,
                                      10,
                                      100,
                                      1000,
                                      10000,
                                      100000,
                                      1000000,
                                      10000000,
                                      100000000,
                                      1000000000,
                                      10000000000,
                                      100000000000,
                                      1000000000000,
                                      10000000000000,
                                      100000000000000,
                                      1000000000000000,
                                      10000000000000000,
                                      100000000000000000,
                                      1000000000000000000};

// value = 0.D × 10^x; digits past `length` are zero.
struct Decimal {
    uint8_t d[16];
    int length;
    int x;
};

static int digit_count(uint64_t n) {
    int count = 1;
    while (count < 19 && n >= kPow10[count])
        ++count;
    return count;
}

// An integer of `count` digits, rounded half up to `keep` significant digits, into D; returns the
// number of integer digits it stands for (one more if rounding carried out of the first digit).
static int spell(uint64_t n, int count, int keep, Decimal &out) {
    if (count > keep) {
        uint64_t unit = kPow10[count - keep];
        n = (n + unit / 2) / unit;
        if (n == kPow10[keep]) {
            n /= 10;
            ++count;
        }
    } else {
        n *= kPow10[keep - count];
    }
    out.length = keep;
    for (int i = keep - 1; i >= 0; --i, n /= 10)
        out.d[i] = uint8_t(n % 10);
    return count;
}

// A positive Real40: scaled by a power of ten chosen from its binary exponent so that ten times
// it has 10 or 11 digits, that taken as an integer (half up at the first dropped bit), then
// rounded half up to 10 digits.
static void digits40(NumericValue v, Decimal &out) {
    int p = 9 - floor_log10_2(int(v.hi) - 127);
    NumericValue s = r40_scale10(v, p);
    uint64_t ten = uint64_t(s.lo | 0x80000000u) * 10;
    int shift = 159 - int(s.hi);
    uint64_t n = shift <= 0 ? ten << -shift : ((ten >> (shift - 1)) + 1) >> 1;
    out.x = spell(n, digit_count(n), 10, out) - 1 - p;
}

// A positive Real64: scaled into the 16- to 17-digit integer range at extended precision,
// rounded to the nearest integer, then half up to 16 digits.
static void digits64(NumericValue v, Decimal &out) {
    int p = 16 - floor_log10_2(int((v.hi >> 20) & 0x7FF) - 1022);
    long double s = extended_scale10(real64_bits_to_double(v), p);
    uint64_t n = uint64_t(std::llrint(s));
    out.x = spell(n, digit_count(n), 16, out) - p;
}

static void set_zero(Decimal &g) {
    std::memset(g.d, 0, sizeof g.d);
    g.length = 16;
    g.x = 1;
}

static bool all_zero(const Decimal &g) {
    for (int i = 0; i < g.length; ++i)
        if (g.d[i]) return false;
    return true;
}

// D half up to r significant digits, looking only at digit r + 1.
static void round_to(Decimal &g, int r) {
    if (r >= g.length) return;
    bool up = g.d[r] >= 5;
    std::memset(g.d + r, 0, size_t(g.length - r));
    if (up) {
        int i = r - 1;
        for (; i >= 0 && g.d[i] == 9; --i)
            g.d[i] = 0;
        if (i >= 0) {
            ++g.d[i];
        } else {
            g.d[0] = 1;
            ++g.x;
        }
    }
    if (all_zero(g)) g.x = 1;
}

static int significant(const Decimal &g) {
    int n = g.length;
    while (n > 0 && g.d[n - 1] == 0)
        --n;
    return n;
}

static char digit_at(const Decimal &g, int i) { return char('0' + (i < g.length ? g.d[i] : 0)); }

// Digits with the point after the x-th; stops at the last non-zero digit once `z` are written.
static char *fixed_layout(const Decimal &g, int z, char *o) {
    if (g.x <= 0) {
        *o++ = '0';
        *o++ = '.';
        for (int i = g.x; i < 0; ++i)
            *o++ = '0';
    }
    int last = significant(g);
    for (int i = 0; i < last || i < z; ++i) {
        if (i == g.x && g.x > 0) *o++ = '.';
        *o++ = digit_at(g, i);
    }
    return o;
}

static char *write_int(int n, char *o) {
    char tmp[12];
    int len = 0;
    unsigned u = n < 0 ? 0u - unsigned(n) : unsigned(n);
    do
        tmp[len++] = char('0' + u % 10);
    while (u /= 10);
    if (n < 0) *o++ = '-';
    while (len)
        *o++ = tmp[--len];
    return o;
}

// d.ddd then E and x - 1. The E format writes exactly n digits and pads the exponent to three.
static char *exponent_layout(const Decimal &g, bool e_format, int n, char *o) {
    int last = significant(g);
    int count = e_format ? n : (last > 1 ? last : 1);
    *o++ = digit_at(g, 0);
    if (count > 1) *o++ = '.';
    for (int i = 1; i < count; ++i)
        *o++ = digit_at(g, i);
    *o++ = 'E';
    char *e = o;
    o = write_int(g.x - 1, o);
    if (e_format)
        while (o - e < 3)
            *o++ = ' ';
    return o;
}

int format_number(NumericValue v, uint32_t format, char *out) {
    int n = int(format >> 8 & 0xFF);
    int type = int(format >> 16 & 0xFF);
    bool e_format = type & 1, f_format = !e_format && (type & 2);
    int n_sig = n == 0 ? 9 : n;
    char *o = out;
    v = to_real(v);
    Decimal g;
    if (is_zero(v)) {
        set_zero(g);
    } else if (is_real40(v)) {
        if (v.lo >> 31) *o++ = '-';
        digits40({v.hi, v.lo & 0x7FFFFFFFu}, g);
    } else {
        if (v.hi >> 31) *o++ = '-';
        digits64({v.hi & 0x7FFFFFFFu, v.lo}, g);
    }
    int r = f_format ? n + g.x : n_sig;
    if (r < 0)
        set_zero(g);
    else if (r < 16)
        round_to(g, r);
    if (e_format) return int(exponent_layout(g, true, n_sig, o) - out);
    if (f_format) {
        int m = n + g.x;
        if (m <= 16 && (m <= 10 || real_mode() == RealMode::k64))
            return int(fixed_layout(g, m, o) - out);
    }
    if (g.x < -3 || g.x > n_sig) return int(exponent_layout(g, false, n_sig, o) - out);
    return int(fixed_layout(g, g.x > 0 ? g.x : 0, o) - out);
}

int format_number_field(NumericValue v, uint32_t format, int field, char *out) {
    char text[kNumberTextMax];
    int len = format_number(v, format, text);
    int pad = field > len ? field - len : 0;
    std::memset(out, ' ', size_t(pad));
    std::memcpy(out + pad, text, size_t(len));
    return pad + len;
}

int format_hex(NumericValue v, char *out) {
    uint32_t u = uint32_t(to_integer(v));
    int len = 0;
    char tmp[8];
    do
        tmp[len++] = "0123456789ABCDEF"[u & 15];
    while (u >>= 4);
    for (int i = 0; i < len; ++i)
        out[i] = tmp[len - 1 - i];
    return len;
}

int str_number(NumericValue v, char *out) {
    uint32_t at = uint32_t(sa().at_percent);
    return format_number(v, (at >> 24) ? at : kStrFormat, out);
}

} // namespace zorb
