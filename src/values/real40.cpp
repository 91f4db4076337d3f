// Real40 division; the other operations are inline in the header.
#include "values/real40.h"

namespace zorb {

static uint32_t magnitude(NumericValue v) { return v.lo | 0x80000000u; }

NumericValue r40_div(NumericValue a, NumericValue b) {
    if (b.hi == 0) raise_error(kErrDivisionByZero);
    if (a.hi == 0) return kZero;
    uint32_t divisor = magnitude(b);
    // A dividend mantissa not below the divisor's goes one place right, for a 32-bit quotient.
    uint32_t over = magnitude(a) >= divisor;
    uint64_t dividend = (uint64_t(magnitude(a)) << 32) >> over;
    uint32_t quotient = uint32_t(dividend / divisor);
    uint64_t twice_remainder = (dividend % divisor) * 2;
    uint32_t rounding = twice_remainder > divisor    ? 0xFFFFFFFFu
                        : twice_remainder == divisor ? 0x80000000u
                                                     : 0u;
    return r40_pack(int(a.hi) - int(b.hi) + 127 + int(over), quotient, rounding,
                    (a.lo ^ b.lo) & 0x80000000u);
}

} // namespace zorb
