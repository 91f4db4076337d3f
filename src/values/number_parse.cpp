// Reading numbers: decimal constants (program text, VAL), hexadecimal and binary constants.
#include "values/number_format.h"

#include <bit>
#include <cstring>

#include "core/errors.h"
#include "values/arith.h"
#include "values/decimal_powers.h"
#include "values/real64.h"

namespace zorb {

// Lowercase e in exponents and lowercase hex digits a to f are accepted only when this option bit
// is set.
static bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }
static bool lowercase_option() { return sa().option_flags & kOptionLowercase; }

// Digits into a 64-bit accumulator; a digit that would reach bit 63 is dropped, with every digit
// after it, and counted.
struct Accumulator {
    uint64_t value = 0;
    bool full = false;
    int64_t dropped = 0;

    // The test keeps value × 10 + digit at or below 2^63 − 1. After the first refusal, full stays
    // set, so only a leading run of digits is ever kept.
    bool take(uint8_t digit) {
        if (!full && value <= (0x7FFFFFFFFFFFFFFFull - digit) / 10) {
            value = value * 10 + digit;
            return true;
        }
        full = true;
        return false;
    }
};

// The accumulator cut to its top 32 bits, truncated.
static NumericValue accumulator_real40(uint64_t a) {
    // a must be non-zero, because parse_decimal returns before 0 gets here. a = 1 gives top 0 and
    // mantissa 0x80000000, so the result is {128, 0}, the same as kR40One.
    int top = 63 - std::countl_zero(a);
    uint32_t m = top <= 31 ? uint32_t(a << (31 - top)) : uint32_t(a >> (top - 31));
    return {uint32_t(128 + top), m & 0x7FFFFFFFu};
}

static NumericValue scaled_real(uint64_t a, int64_t k) {
    if (real_mode() == RealMode::k40) {
        int kk = k > 1000000000 ? 1000000000 : k < -1000000000 ? -1000000000 : int(k);
        return r40_scale10(accumulator_real40(a), kk);
    }
    if (k >= 512) raise_error(kErrNumberTooBig);
    if (k <= -512) return kZero;
    return real64_result(r64_scale10(double(a), int(k)));
}

ParsedNumber parse_decimal(const uint8_t *p) {
    Accumulator acc;
    for (; is_digit(*p); ++p)
        if (!acc.take(*p - '0')) ++acc.dropped;
    int64_t fraction = 0;
    if (*p == '.') {
        for (++p; is_digit(*p); ++p)
            if (acc.take(*p - '0')) ++fraction;
    }
    uint32_t exponent = 0;
    if (*p == 'E' || (*p == 'e' && lowercase_option())) {
        ++p;
        bool minus = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; is_digit(*p); ++p)
            exponent = exponent * 10 + (*p - '0');
        if (minus) exponent = 0u - exponent;
    }
    // Only a plain integer constant stays an integer: "123" gives make_int(123), but "123.0"
    // counts one fraction digit and becomes a real.
    if (acc.value <= 0x7FFFFFFF && fraction == 0 && acc.dropped == 0 && exponent == 0)
        return {make_int(int32_t(acc.value)), p};
    if (acc.value == 0) return {kZero, p};
    // For "12.5E2" the value is 125, fraction 1 and exponent 2, so k = 2 + 0 − 1 = 1 and the
    // result is 125 × 10^1.
    int64_t k = int64_t(int32_t(exponent)) + acc.dropped - fraction;
    return {scaled_real(acc.value, k), p};
}

static int hex_digit(uint8_t c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f' && lowercase_option()) return c - 'a' + 10;
    return -1;
}

ParsedNumber parse_hex(const uint8_t *p) {
    const uint8_t *start = p;
    uint32_t v = 0;
    // Only the low 32 bits survive, since bits shifted past bit 31 are lost; &FFFFFFFF reads back
    // as −1.
    for (int d; (d = hex_digit(*p)) >= 0; ++p)
        v = v << 4 | uint32_t(d);
    if (p == start) raise_error(kErrBadHex);
    return {make_int(int32_t(v)), p};
}

ParsedNumber parse_binary(const uint8_t *p) {
    const uint8_t *start = p;
    uint32_t v = 0;
    for (; *p == '0' || *p == '1'; ++p)
        v = v << 1 | uint32_t(*p - '0');
    if (p == start) raise_error(kErrBadHex);
    return {make_int(int32_t(v)), p};
}

NumericValue val_number(const uint8_t *s, size_t length) {
    uint8_t text[257];
    if (length > 255) length = 255;
    std::memcpy(text, s, length);
    // Byte 13 ends the copy, and it is no digit, point or E, so parsing always stops inside the
    // buffer.
    text[length] = 13;
    const uint8_t *p = text;
    while (*p == ' ')
        ++p;
    bool minus = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // Anything else after the optional sign gives 0. Text after the number is ignored, so "-1.5x"
    // gives −1.5.
    if (!is_digit(*p) && *p != '.') return kZero;
    NumericValue v = parse_decimal(p).value;
    return minus ? negate(v) : v;
}

} // namespace zorb
