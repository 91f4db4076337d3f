// Windows-1252 conversions: bytes 0x00-0x7F and 0xA0-0xFF are their own code points; 0x80-0x9F
// come from a table.
#include "core/code_page.h"

namespace zorb {

namespace {

// Code points of bytes 0x80-0x9F; an undefined byte stands for itself.
constexpr uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// One code point from UTF-8 at *p, advancing it; 0xFFFD for a malformed sequence.
uint32_t next_code_point(const uint8_t *&p) {
    uint8_t lead = *p++;
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if ((*p & 0xC0) != 0x80) return 0xFFFD; // also stops at the terminating zero
        cp = cp << 6 | (*p++ & 0x3F);
    }
    return cp;
}

} // namespace

uint8_t code_page_byte_of(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return uint8_t(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return uint8_t(0x80 + i);
    return '?';
}

uint32_t code_point_of(uint8_t b) { return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b; }

size_t utf8_to_code_page(const char *utf8, uint8_t *out, size_t room) {
    const uint8_t *p = reinterpret_cast<const uint8_t *>(utf8);
    size_t n = 0;
    while (*p && n < room)
        out[n++] = code_page_byte_of(next_code_point(p));
    return n;
}

size_t code_page_to_utf8(uint8_t byte, char *out) {
    uint32_t cp = code_point_of(byte);
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | cp >> 6);
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = char(0xE0 | cp >> 12);
    out[1] = char(0x80 | ((cp >> 6) & 0x3F));
    out[2] = char(0x80 | (cp & 0x3F));
    return 3;
}

std::string utf8_of(const char *text) {
    std::string out;
    char bytes[3];
    for (const char *p = text; *p; p++)
        out.append(bytes, code_page_to_utf8(uint8_t(*p), bytes));
    return out;
}

} // namespace zorb
