// Conversions between the integer, Real40 and Real64 forms of a NumericValue.
#include "values/numeric.h"

#include "core/errors.h"

namespace zorb {

// A Real64's biased exponent, rebased to the Real40 bias.
static int real64_exponent40(NumericValue v) { return int((v.hi >> 20) & 0x7FF) - 895; }

// Both real forms meet here as a Real40 shape: exponent byte and 31 fraction bits, unrounded.
static int32_t truncate40(int e, uint32_t fraction, bool negative) {
    if (e >= 159) raise_error(kErrNumberTooBig);
    if (159 - e >= 32) return 0;
    uint32_t mag = (fraction | 0x80000000u) >> (159 - e);
    return int32_t(negative ? 0u - mag : mag);
}

int32_t real_to_integer(NumericValue v) {
    if (is_real40(v)) return truncate40(int(v.hi), v.lo & 0x7FFFFFFFu, v.lo >> 31);
    int e = real64_exponent40(v);
    if (e < 1) return 0;
    if (e > 255) raise_error(kErrNumberTooBig);
    uint32_t fraction = (v.hi & 0xFFFFFu) << 11 | v.lo >> 21;
    return truncate40(e, fraction, v.hi >> 31);
}

NumericValue widen_real(NumericValue v) {
    if (!is_real40(v)) return v;
    uint32_t fraction = v.lo & 0x7FFFFFFFu;
    return {(v.lo & 0x80000000u) | (v.hi + 895) << 20 | fraction >> 11, fraction << 21};
}

NumericValue narrow_real(NumericValue v) {
    if (!is_real64(v)) return v;
    // The top 32 fraction bits plus one, less their lowest bit: nearest, halves away from zero.
    uint64_t top = uint64_t((v.hi & 0xFFFFFu) << 12 | v.lo >> 20) + 1;
    int e = real64_exponent40(v) + int(top >> 32);
    if (e < 1) return kZero;
    if (e > 255) raise_error(kErrNumberTooBig);
    return {uint32_t(e), (v.hi & 0x80000000u) | (uint32_t(top) >> 1 & 0x7FFFFFFFu)};
}

double to_double(NumericValue v) {
    if (v.hi == 0) return double(int32_t(v.lo));
    return real64_bits_to_double(widen_real(v));
}

} // namespace zorb
