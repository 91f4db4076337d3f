// Record formats of PRINT#, INPUT# and READ#, line reading for GET$#, strings for BPUT#.
#include "services/channels_records.h"

#include "core/errors.h"
#include "core/static_area.h"
#include "services/channels.h"

namespace zorb {

static bool real_mode_64() { return (sa().option_flags & kOptionReal64) != 0; }

// A 64-bit real in the 40-bit form, rounded to nearest (halves away from zero); too small is the
// integer 0, too large "Number too big".
static NumericValue narrow_real(NumericValue v) {
    uint32_t biased = (v.hi >> 20) & 0x7FF;
    uint64_t fraction = (uint64_t(v.hi & 0xFFFFF) << 32) | v.lo;
    uint64_t top = (fraction >> 20) + 1; // the top 32 fraction bits, plus a rounding half
    int exponent = int(biased) - 895 + int(top >> 32);
    if (exponent <= 0) return {0, 0};
    if (exponent > 255) raise_error(kErrNumberTooBig);
    uint32_t mantissa = (v.hi & 0x80000000u) | (uint32_t(top >> 1) & 0x7FFFFFFFu);
    return {uint32_t(exponent), mantissa};
}

static void put_word(int c, uint32_t w, int bytes) {
    for (int i = 0; i < bytes; ++i)
        bput(c, uint8_t(w >> (8 * i)));
}

static uint32_t get_word(int c, int bytes) {
    uint32_t w = 0;
    for (int i = 0; i < bytes; ++i)
        w |= uint32_t(bget(c)) << (8 * i);
    return w;
}

void write_number_record(int c, NumericValue v) {
    if (real_mode_64()) {
        put_word(c, v.lo, 4);
        put_word(c, v.hi, 4);
        return;
    }
    if (v.hi > 255) v = narrow_real(v);
    put_word(c, v.lo, 4);
    bput(c, uint8_t(v.hi));
}

void write_string_record(int c, const uint8_t *s, uint32_t len) {
    for (uint32_t i = 0; i < len; ++i)
        bput(c, s[i]);
    bput(c, 13);
}

NumericValue read_number_record(int c) {
    NumericValue v;
    v.lo = get_word(c, 4);
    v.hi = get_word(c, real_mode_64() ? 4 : 1);
    return v;
}

// A record longer than a string can hold keeps its first 255 bytes; the rest up to its 13 is
// skipped so that the next item is read from the next record. A file that ends without the 13
// ends the string there (past the end every byte reads as 0 and no 13 would ever come).
uint32_t read_string_record(int c, uint8_t *out) {
    uint32_t n = 0;
    for (int b; (b = bget(c)) != 13;) {
        if (b == 0 && is_file_channel(c) && eof(c)) break;
        if (n < 255) out[n++] = uint8_t(b);
    }
    return n;
}

uint32_t get_line(int c, uint8_t *out) {
    uint32_t n = 0;
    for (;;) {
        int b = bget(c);
        if (b == 13 || b == 10 || b == 0) return n;
        if (n == 255) return n; // the 256th byte is read and dropped
        out[n++] = uint8_t(b);
    }
}

void bput_string(int c, const uint8_t *s, uint32_t len, bool line_end) {
    for (uint32_t i = 0; i < len; ++i)
        bput(c, s[i]);
    if (line_end) bput(c, 10);
}

} // namespace zorb
