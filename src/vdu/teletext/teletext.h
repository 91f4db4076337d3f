// The teletext mode (MODE 7): what the VDU driver, the interpreter's poll and the hosts ask of the
// renderer. The page is the first 40 cells of the first 25 CharMap rows; the renderer keeps no
// state of its own but the flash phase (VduFlags 0x80), recomputing every row from the CharMap.
#pragma once
#include <cstdint>

#include "core/static_area.h"

namespace zorb {

inline constexpr int kTeletextColumns = 40, kTeletextRows = 25;

// MODE 7 is in force: the graphics codes (VDU 16, VDU 25) and VDU 5 are refused.
inline bool teletext_active() { return sa().vdu.mode == 7; }

// The number sign, underscore and grave accent are stored moved round, so that they show as the
// number sign, a long dash and the pound sign; reading a cell back moves them back.
constexpr uint8_t teletext_stored(uint8_t c) {
    return c == 35 ? 95 : c == 95 ? 96 : c == 96 ? 35 : c;
}
constexpr uint8_t teletext_read_back(uint8_t c) {
    return c == 35 ? 96 : c == 96 ? 95 : c == 95 ? 35 : c;
}

// Stores code c (translated) in a CharMap cell and redraws what the change affects.
void teletext_store(uint8_t *cell, uint8_t c);
// Redraws all 25 rows: after a scroll, a clear or any other bulk change of the CharMap.
void teletext_redraw_page();
// Toggles the flash phase and redraws the cells that flash.
void teletext_flash_tick();

// What one cell of the page shows, as the walk along its row finds it.
struct TeletextCell {
    uint8_t code;       // the character or mosaic shown, 32-127; a space shows as 32
    bool mosaic;        // a block mosaic: bits 1, 2, 4, 8, 16 and 64 of `code` are its blocks
    bool separated;     // mosaics drawn separated
    bool flash;         // flashing: a space while the flash phase bit is set
    bool double_height; // drawn twice as tall: the upper half, or the lower in a lower-half row
    bool lower_half;    // the row shows the lower halves of double-height characters
    bool hold;          // hold graphics is on for this cell
    uint8_t fg, bg;     // colour numbers 0-7
};
// The 40 cells of page row `row` (0-24), from the CharMap.
void teletext_row(int row, TeletextCell cells[kTeletextColumns]);
// A cell's colour number as 0x00RRGGBB.
uint32_t teletext_rgb(uint8_t colour);
// The Unicode character a cell shows; mosaics other than the full and the half blocks are block
// sextants, or spaces on a terminal without them. A cell drawn in its background colour alone
// (concealed) shows a space.
uint32_t teletext_unicode(const TeletextCell &cell, bool flash_hidden, bool sextants);

} // namespace zorb
