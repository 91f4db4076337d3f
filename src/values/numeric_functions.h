// The numeric function entries: ABS ACS ASN ATN COS DEG EXP INT LN LOG PI RAD SGN SIN SQR TAN.
// The argument goes through to_real; a Real64 takes the Real64 routine, a Real40 the Real40
// routine, and the integer 0 the routine of the current RealMode.
#pragma once
#include "values/numeric.h"

namespace zorb {

NumericValue fn_abs(NumericValue x);
NumericValue fn_acs(NumericValue x);
NumericValue fn_asn(NumericValue x);
NumericValue fn_atn(NumericValue x);
NumericValue fn_cos(NumericValue x);
NumericValue fn_deg(NumericValue x);
NumericValue fn_exp(NumericValue x);
NumericValue fn_int(NumericValue x);
NumericValue fn_ln(NumericValue x);
NumericValue fn_log(NumericValue x);
NumericValue fn_pi();
NumericValue fn_rad(NumericValue x);
NumericValue fn_sgn(NumericValue x);
NumericValue fn_sin(NumericValue x);
NumericValue fn_sqr(NumericValue x);
NumericValue fn_tan(NumericValue x);

} // namespace zorb
