// Real64 numeric functions through the C library's long double routines.
#include "values/real64_functions.h"

#include <cmath>

#include "core/errors.h"
#include "values/real64.h"

namespace zorb {

static long double arg(NumericValue x) { return to_double(x); }

// The unit refuses to reduce arguments of 2^63 and above.
static long double trig_arg(NumericValue x) {
    long double v = arg(x);
    if (std::fabs(v) >= 0x1p63L) raise_error(kErrAccuracyLost);
    return v;
}

NumericValue r64_sqr(NumericValue x) {
    long double v = arg(x);
    if (v < 0) raise_error(kErrNegativeRoot);
    return real64_result(std::sqrt(v));
}

NumericValue r64_ln(NumericValue x) {
    long double v = arg(x);
    if (v <= 0) raise_error(kErrLogRange);
    return real64_result(std::log(v));
}

NumericValue r64_log(NumericValue x) {
    long double v = arg(x);
    if (v <= 0) raise_error(kErrLogRange);
    return real64_result(std::log10(v));
}

static NumericValue exp_result(long double x) {
    double d = double(x);
    if (std::isinf(d)) raise_error(kErrExponentRange);
    return make_real64(d);
}

NumericValue r64_exp(NumericValue x) { return exp_result(std::exp(arg(x))); }

NumericValue r64_power(NumericValue x, NumericValue y) {
    long double base = arg(x);
    if (base <= 0) raise_error(kErrLogRange);
    return exp_result(std::exp(arg(y) * std::log(base)));
}

NumericValue r64_sin(NumericValue x) { return real64_result(std::sin(trig_arg(x))); }
NumericValue r64_cos(NumericValue x) { return real64_result(std::cos(trig_arg(x))); }

NumericValue r64_tan(NumericValue x) {
    long double v = trig_arg(x);
    return real64_result(std::sin(v) / std::cos(v));
}

NumericValue r64_atn(NumericValue x) { return real64_result(std::atan(arg(x))); }

// The arcsine and arccosine of the C library: π/2 less a computed arcsine cancels most of its
// bits as |x| nears 1, where the direct routine keeps them.
NumericValue r64_asn(NumericValue x) {
    long double v = arg(x);
    if (std::fabs(v) > 1) raise_error(kErrNegativeRoot);
    return real64_result(std::asin(v));
}

NumericValue r64_acs(NumericValue x) {
    long double v = arg(x);
    if (std::fabs(v) > 1) raise_error(kErrNegativeRoot);
    return real64_result(std::acos(v));
}

NumericValue r64_deg(NumericValue x) {
    return real64_result(arg(x) * (long double)kR64DegreesPerRadian);
}
NumericValue r64_rad(NumericValue x) {
    return real64_result(arg(x) / (long double)kR64DegreesPerRadian);
}

int32_t r64_int(NumericValue x) {
    long double v = std::floor(arg(x));
    if (v < -2147483648.0L || v > 2147483647.0L) raise_error(kErrNumberTooBig);
    return int32_t(v);
}

} // namespace zorb
