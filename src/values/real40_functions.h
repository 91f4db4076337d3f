// The numeric functions in Real40 software: polynomial tables, the 48-bit range reductions and the
// bit-by-bit square root. Arguments are Real40s or the integer 0. These are not correctly rounded;
// their results are what programs print, step for step.
#pragma once
#include "values/numeric.h"

namespace zorb {

NumericValue r40_sqr(NumericValue x);
NumericValue r40_ln(NumericValue x);
NumericValue r40_log(NumericValue x);
NumericValue r40_exp(NumericValue x);
NumericValue r40_sin(NumericValue x);
NumericValue r40_cos(NumericValue x);
NumericValue r40_tan(NumericValue x);
NumericValue r40_atn(NumericValue x);
NumericValue r40_asn(NumericValue x);
NumericValue r40_acs(NumericValue x);
NumericValue r40_deg(NumericValue x);
NumericValue r40_rad(NumericValue x);
// Largest integer <= x; "Number too big" whenever |x| >= 2^31.
int32_t r40_int(NumericValue x);

// Constants (exponent byte, mantissa word).
inline constexpr NumericValue kR40Pi{0x81, 0x490FDAA2};
inline constexpr NumericValue kR40HalfPi{0x80, 0x490FDAA2};
inline constexpr NumericValue kR40QuarterPi{0x7F, 0x490FDAA2};
inline constexpr NumericValue kR40Ln2{0x7F, 0x317217F8};
inline constexpr NumericValue kR40Log10e{0x7E, 0x5E5BD8A9};
inline constexpr NumericValue kR40TanPi8{0x7E, 0x5413CCD0};
inline constexpr NumericValue kR40Tan3Pi8{0x81, 0x1A82799A};
inline constexpr NumericValue kR40DegreesPerRadian{0x85, 0x652EE0D3};
inline constexpr uint32_t kR40Sqrt2Fraction = 0x3504F333;
// The two reductions' 48-bit constants, leading bit explicit: value = c × 2^-48.
inline constexpr uint64_t kQuarterPi48 = 0xC90FDAA22169;
inline constexpr uint64_t kLn2_48 = 0xB17217F7D1CF;

// The polynomial tables: c0 .. cn, ending at the first coefficient with exponent byte >= 0x80.
extern const NumericValue kPolySin[], kPolyCos[], kPolyExp[], kPolyLn[], kPolyAtn[];
// ((c0·t + c1)·t + c2)·t + … + cn with R40 rounding at every step.
NumericValue r40_poly(const NumericValue *table, NumericValue t);

} // namespace zorb
