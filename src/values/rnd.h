// RND: the 33-bit shift-register generator over the StaticArea's RndSeed (W in bytes 0-3, X in
// bit 0 of byte 4).
#pragma once
#include <cstdint>

#include "values/numeric.h"

namespace zorb {

// RND with no argument: 32 steps, then W as a signed integer.
NumericValue rnd_value();
// RND(n): n < 0 seeds (W = n, X = 1) and gives n; 0 repeats the last fraction; 1 steps and gives
// a fraction in [0, 1) (a Real40 in either RealMode); n > 1 steps and gives an integer 1..n.
NumericValue rnd_value(NumericValue n);
// The start-up seed from the TIME value.
void rnd_start(uint32_t time);

} // namespace zorb
