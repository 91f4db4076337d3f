// Star-command argument parsing.
#include "services/star/star_parse.h"

namespace zorb {

const uint8_t *skip_spaces(const uint8_t *p) {
    while (*p == ' ')
        ++p;
    return p;
}

static int digit_value(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Setting bit 5 folds 'A'-'F' onto 'a'-'f', so hexadecimal digits read in either case.
    c |= 0x20;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // 99 is above both bases used, 10 and 16, so any non-digit ends read_number's loop.
    return 99;
}

uint32_t read_number(const uint8_t *&p, int base) {
    p = skip_spaces(p);
    uint32_t n = 0;
    for (int d; (d = digit_value(*p)) < base; ++p)
        n = n * uint32_t(base) + uint32_t(d);
    p = skip_spaces(p);
    if (*p == ',') ++p;
    return n;
}

bool read_switch(const uint8_t *&p) {
    // Worked case: "ON" skips the O, reads N as no digits, giving 0 and so true; "OFF" reads FF,
    // giving 255 and so false.
    if ((*p | 0x20) == 'o') ++p;
    return read_number(p, 16) == 0;
}

} // namespace zorb
