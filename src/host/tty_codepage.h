// The Western code page against Unicode, for the terminal host: what a typed character is as a key
// code, and what a CharMap byte is on the terminal.
#pragma once
#include <cstdint>

namespace zorb {

// Unicode for the code page's bytes 0x80-0x9F; 0 where it has no character.
inline constexpr uint16_t kCodePageHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte for a code point, or -1 when the code page lacks it.
constexpr int code_page_byte(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
    for (int i = 0; i < 32; ++i)
        if (kCodePageHigh[i] != 0 && kCodePageHigh[i] == cp) return 0x80 + i;
    return -1;
}

// The code point a byte shows as; 0 for bytes without a character.
constexpr uint32_t code_page_unicode(uint8_t b) {
    if (b >= 0x80 && b < 0xA0) return kCodePageHigh[b - 0x80];
    return b;
}

} // namespace zorb
