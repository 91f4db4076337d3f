// What PRINT#, INPUT#, READ#, GET$# and BPUT# with a string move through a channel. Records carry
// no types or lengths: a number is 5 raw bytes (8 when reals are 64-bit), a string ends with 13.
#pragma once
#include <cstdint>

#include "values/numeric.h"

namespace zorb {

// PRINT# items.
void write_number_record(int c, NumericValue v);
void write_string_record(int c, const uint8_t *s, uint32_t len);
// INPUT# / READ# items. A string goes to `out` (255 bytes); its length is returned.
NumericValue read_number_record(int c);
uint32_t read_string_record(int c, uint8_t *out);
// GET$#: bytes up to 13, 10 or 0, at most 255 into `out`; the length is returned.
uint32_t get_line(int c, uint8_t *out);
// BPUT# c, s$ (then byte 10 when `line_end`, which a closing ";" turns off).
void bput_string(int c, const uint8_t *s, uint32_t len, bool line_end);

} // namespace zorb
