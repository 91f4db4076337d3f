// Numbers to text and text to numbers: decimal, hexadecimal and binary constants, VAL, the
// @%-driven formats (G, E, F), hexadecimal output and STR$. Nothing here allocates.
#pragma once
#include <cstddef>
#include <cstdint>

#include "values/numeric.h"

namespace zorb {

// Room for any text format_number can write (255 digits or decimals, sign, point, exponent),
// and for any field width on top of it.
inline constexpr int kNumberTextMax = 270;
inline constexpr int kNumberFieldMax = kNumberTextMax + 255;

// A format word laid out as @%: byte 0 field width, byte 1 digit count N, byte 2 type (bit 0 E,
// else bit 1 F, else G), byte 3 the STR$ flag.
inline constexpr uint32_t kStrFormat = 0x00000900; // width 0, N 9, G

// The text of v under the format word (its width not applied); returns the length.
int format_number(NumericValue v, uint32_t format, char *out);
// As format_number, right-justified in `field` characters (PRINT's field rule).
int format_number_field(NumericValue v, uint32_t format, int field, char *out);
// to_integer(v) as unsigned uppercase hexadecimal without leading zeros.
int format_hex(NumericValue v, char *out);
// STR$: under @% when its byte 3 is non-zero, else under kStrFormat.
int str_number(NumericValue v, char *out);

struct ParsedNumber {
    NumericValue value;
    const uint8_t *end; // the first byte after the constant
};

// A decimal constant at a digit or "."; no sign. "Number too big" on overflow, 0 on underflow.
ParsedNumber parse_decimal(const uint8_t *p);
// The digits after "&" or "%": "Bad hex or binary" when there is none.
ParsedNumber parse_hex(const uint8_t *p);
ParsedNumber parse_binary(const uint8_t *p);
// VAL: leading spaces, one sign, a decimal number; anything else gives 0.
NumericValue val_number(const uint8_t *s, size_t length);

} // namespace zorb
