// Real64 arithmetic through long double, the x87 extended format.
#include "values/real64.h"

#include <cmath>

#include "core/errors.h"

namespace zorb {

// Narrowing to double is the only rounding of the extended result; anything beyond the double
// range comes out infinite there and is reported as Number too big.
NumericValue real64_result(long double x) {
    double d = double(x);
    if (std::isinf(d)) raise_error(kErrNumberTooBig);
    return make_real64(d);
}

static long double ext(NumericValue v) { return to_double(v); }

NumericValue r64_add(NumericValue a, NumericValue b) { return real64_result(ext(a) + ext(b)); }
NumericValue r64_sub(NumericValue a, NumericValue b) { return real64_result(ext(a) - ext(b)); }
NumericValue r64_mul(NumericValue a, NumericValue b) { return real64_result(ext(a) * ext(b)); }

NumericValue r64_div(NumericValue a, NumericValue b) {
    // Checked first, since dividing by zero would give an infinity or NaN rather than this error.
    if (is_zero(b)) raise_error(kErrDivisionByZero);
    return real64_result(ext(a) / ext(b));
}

int r64_compare(NumericValue a, NumericValue b) {
    a = widen_real(a);
    b = widen_real(b);
    if (a.hi == 0) a = make_real64(double(int32_t(a.lo)));
    if (b.hi == 0) b = make_real64(double(int32_t(b.lo)));
    bool na = a.hi >> 31, nb = b.hi >> 31;
    if (na != nb) return na ? -1 : 1;
    // Both are now IEEE doubles, whose magnitude bits order like their values: 1.0 (high word
    // 0x3FF00000) sorts below 2.0 (0x40000000), and for two negatives the result is reversed.
    uint64_t ka = uint64_t(a.hi & 0x7FFFFFFFu) << 32 | a.lo;
    uint64_t kb = uint64_t(b.hi & 0x7FFFFFFFu) << 32 | b.lo;
    int order = ka < kb ? -1 : ka > kb ? 1 : 0;
    return na ? -order : order;
}

} // namespace zorb
