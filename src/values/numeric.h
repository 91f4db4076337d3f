// NumericValue: the two-word form of every number (integer, Real40 or Real64), its predicates,
// makers, the RealMode setting and the conversions between the three forms.
#pragma once
#include <bit>
#include <cstdint>

#include "core/static_area.h"

namespace zorb {

// hi 0: integer in lo. hi 1-255: Real40 with exponent byte hi, mantissa word lo (bit 31 the
// sign). Anything else: the high word of a Real64, lo its low word. Zero is only ever the
// integer 0: no real zero, subnormal or negative zero is produced.
struct NumericValue {
    uint32_t hi, lo;
};

constexpr bool operator==(NumericValue a, NumericValue b) { return a.hi == b.hi && a.lo == b.lo; }

inline bool is_integer(NumericValue v) { return v.hi == 0; }
inline bool is_real40(NumericValue v) { return v.hi - 1 < 255u; }
inline bool is_real64(NumericValue v) { return v.hi > 255; }
inline bool is_zero(NumericValue v) { return v.hi == 0 && v.lo == 0; }

inline NumericValue make_int(int32_t i) { return {0, uint32_t(i)}; }
inline constexpr NumericValue kZero{0, 0};

// The Real64 of a double; zero and subnormals become the integer 0. The caller guarantees a
// finite value.
inline NumericValue make_real64(double d) {
    uint64_t bits = std::bit_cast<uint64_t>(d);
    if ((bits & 0x7FF0000000000000ull) == 0) return kZero;
    return {uint32_t(bits >> 32), uint32_t(bits)};
}
// The double of a Real64 or of the integer 0.
inline double real64_bits_to_double(NumericValue v) {
    return std::bit_cast<double>(uint64_t(v.hi) << 32 | v.lo);
}

enum class RealMode : uint8_t { k40 = 40, k64 = 64 };
inline RealMode real_mode() {
    return (sa().option_flags & kOptionReal64) ? RealMode::k64 : RealMode::k40;
}

// Exact: an integer as a Real40 (0 stays the integer 0).
inline NumericValue int_to_real40(int32_t i) {
    if (i == 0) return kZero;
    uint32_t sign = uint32_t(i) & 0x80000000u;
    uint32_t mag = sign ? 0u - uint32_t(i) : uint32_t(i);
    int lz = std::countl_zero(mag);
    mag <<= lz;
    return {uint32_t(159 - lz), (mag & 0x7FFFFFFFu) | sign};
}

int32_t real_to_integer(NumericValue v);
// Real40 to Real64, exactly; other forms are returned unchanged.
NumericValue widen_real(NumericValue v);
// Real64 to Real40 (for a 5-byte slot): nearest, halves away from zero; 0 on underflow, "Number
// too big" on overflow. Other forms are returned unchanged.
NumericValue narrow_real(NumericValue v);

// Truncation toward zero; "Number too big" when |x| >= 2^31 (so -2147483648.0 too).
inline int32_t to_integer(NumericValue v) { return v.hi == 0 ? int32_t(v.lo) : real_to_integer(v); }

// An integer takes the real form of the current RealMode; reals and 0 are unchanged.
inline NumericValue to_real(NumericValue v) {
    if (v.hi != 0 || v.lo == 0) return v;
    if (real_mode() == RealMode::k40) return int_to_real40(int32_t(v.lo));
    return make_real64(double(int32_t(v.lo)));
}

// Any number as a double (exact for all three forms).
double to_double(NumericValue v);

} // namespace zorb
