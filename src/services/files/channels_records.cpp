// Record formats of PRINT#, INPUT# and READ#, line reading for GET$#, strings for BPUT#.
#include "services/files/channels_records.h"

#include "services/files/channels.h"

namespace zorb {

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
    if (real_mode() == RealMode::k64) {
        put_word(c, v.lo, 4);
        put_word(c, v.hi, 4);
        return;
    }
    if (is_real64(v)) v = narrow_real(v);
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
    v.hi = get_word(c, real_mode() == RealMode::k64 ? 4 : 1);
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

// A line longer than a string can hold comes in pieces of 255: the byte after a full piece is left
// for the next GET$#, so no byte of the file is lost.
uint32_t get_line(int c, uint8_t *out) {
    uint32_t n = 0;
    while (n < 255) {
        int b = bget(c);
        if (b == 13 || b == 10 || b == 0) return n;
        out[n++] = uint8_t(b);
    }
    return n;
}

void bput_string(int c, const uint8_t *s, uint32_t len, bool line_end) {
    for (uint32_t i = 0; i < len; ++i)
        bput(c, s[i]);
    if (line_end) bput(c, 10);
}

} // namespace zorb
