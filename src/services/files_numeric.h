// The two-word form of a number (hi tags it: 0 integer, 1-255 a 40-bit real's exponent, else the
// top word of a 64-bit real), as the PRINT# and INPUT# records carry it.
#pragma once
#include <cstdint>

namespace zorb {

struct NumericValue {
    uint32_t hi, lo;
};

} // namespace zorb
