// The pieces of star-command arguments: spaces, decimal and hexadecimal numbers, the ON/OFF
// switch. Command text always ends with 13.
#pragma once
#include <cstdint>

namespace zorb {

const uint8_t *skip_spaces(const uint8_t *p);
inline bool at_end(const uint8_t *p) { return *p == 13; }
// A number in base 10 or 16 with the spaces around it and an optional comma after it skipped;
// no digits read as 0.
uint32_t read_number(const uint8_t *&p, int base);
// An optional O, then a hexadecimal number: 0 (ON, or nothing) is on, anything else (OFF) off.
bool read_switch(const uint8_t *&p);

} // namespace zorb
