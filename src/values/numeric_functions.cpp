// The numeric function entries: choosing the Real40 or Real64 routine for the argument.
#include "values/numeric_functions.h"

#include <numbers>

#include "values/real40.h"
#include "values/real40_functions.h"
#include "values/real64.h"
#include "values/real64_functions.h"

namespace zorb {

using Routine = NumericValue (*)(NumericValue);

// to_real turns a non-zero integer into the real form of the current RealMode, so only the integer
// 0 reaches the mode test. A real keeps its own width whatever the mode is.
static NumericValue apply(NumericValue x, Routine r40, Routine r64) {
    x = to_real(x);
    bool wide = is_real64(x) || (x.hi == 0 && real_mode() == RealMode::k64);
    return wide ? r64(x) : r40(x);
}

NumericValue fn_acs(NumericValue x) { return apply(x, r40_acs, r64_acs); }
NumericValue fn_asn(NumericValue x) { return apply(x, r40_asn, r64_asn); }
NumericValue fn_atn(NumericValue x) { return apply(x, r40_atn, r64_atn); }
NumericValue fn_cos(NumericValue x) { return apply(x, r40_cos, r64_cos); }
NumericValue fn_deg(NumericValue x) { return apply(x, r40_deg, r64_deg); }
NumericValue fn_exp(NumericValue x) { return apply(x, r40_exp, r64_exp); }
NumericValue fn_ln(NumericValue x) { return apply(x, r40_ln, r64_ln); }
NumericValue fn_log(NumericValue x) { return apply(x, r40_log, r64_log); }
NumericValue fn_rad(NumericValue x) { return apply(x, r40_rad, r64_rad); }
NumericValue fn_sin(NumericValue x) { return apply(x, r40_sin, r64_sin); }
NumericValue fn_sqr(NumericValue x) { return apply(x, r40_sqr, r64_sqr); }
NumericValue fn_tan(NumericValue x) { return apply(x, r40_tan, r64_tan); }

NumericValue fn_abs(NumericValue x) {
    if (x.hi == 0) {
        // Every other integer keeps the integer form. −2147483648 instead goes to the current real
        // form and has its sign cleared there.
        if (x.lo != 0x80000000u)
            return make_int(int32_t(x.lo) < 0 ? -int32_t(x.lo) : int32_t(x.lo));
        x = to_real(x); // -2147483648 has no integer magnitude
    }
    // A Real40 keeps its sign in bit 31 of lo, and a Real64 keeps it in bit 31 of hi.
    if (is_real40(x)) return {x.hi, x.lo & 0x7FFFFFFFu};
    return {x.hi & 0x7FFFFFFFu, x.lo};
}

NumericValue fn_sgn(NumericValue x) {
    // Integers give −1, 0 or 1 from two comparisons. A real is never zero, so only its sign bit
    // decides.
    if (x.hi == 0) return make_int((int32_t(x.lo) > 0) - (int32_t(x.lo) < 0));
    uint32_t sign = is_real40(x) ? x.lo >> 31 : x.hi >> 31;
    return make_int(sign ? -1 : 1);
}

NumericValue fn_int(NumericValue x) {
    if (x.hi == 0) return x;
    // r40_int rounds toward minus infinity: −2.5 gives −3.
    return make_int(is_real40(x) ? r40_int(x) : r64_int(x));
}

NumericValue fn_pi() {
    if (real_mode() == RealMode::k40) return kR40Pi;
    // π is taken as a long double and then rounded to the nearest double.
    return make_real64(double(std::numbers::pi_v<long double>));
}

} // namespace zorb
