// The page as text, for hosts that show it on a terminal: each cell as one Unicode character,
// the teletext symbols as their own characters and the mosaics as block sextants.
#include "vdu/teletext/teletext.h"

namespace zorb {

namespace {

// The symbols at the 7-bit codes 91-96 and 123-127 (35 is the pound sign).
constexpr uint32_t kSymbols[] = {0x2190, 0x00BD, 0x2192, 0x2191, '#', 0x2014};
constexpr uint32_t kSymbolsHigh[] = {0x00BC, 0x2016, 0x00BE, 0x00F7, 0x2588};

// The six blocks 1 2 / 4 8 / 16 64 as the sextant numbering 1 2 / 4 8 / 16 32. The sextants run
// from U+1FB00 in that order, leaving out the two half blocks and the full block, which have
// characters of their own in every block-drawing font.
uint32_t mosaic_unicode(uint8_t code, bool sextants) {
    uint32_t v = (code & 31u) | ((code & 64u) >> 1);
    switch (v) {
    case 0: return ' ';
    case 21: return 0x258C; // the left half
    case 42: return 0x2590; // the right half
    case 63: return 0x2588;
    }
    return sextants ? 0x1FB00 + v - 1 - (v > 21) - (v > 42) : ' ';
}

} // namespace

uint32_t teletext_unicode(const TeletextCell &cell, bool flash_hidden, bool sextants) {
    uint8_t code = cell.code;
    // Concealed text (its foreground turned to the background) is not there to copy either.
    if ((cell.flash && flash_hidden) || cell.fg == cell.bg) return ' ';
    if (cell.mosaic) return mosaic_unicode(code, sextants);
    if (code == 35) return 0x00A3;
    if (code >= 91 && code <= 96) return kSymbols[code - 91];
    if (code >= 123) return kSymbolsHigh[code - 123];
    return code;
}

} // namespace zorb
