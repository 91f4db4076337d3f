// The bitmap fonts: the stock system fixed font (Windows-1252), the stock OEM fixed font (code page
// 437), and the 8 x 8 character patterns that `osword` answers with.
#pragma once
#include <cstdint>

#include "vdu/canvas.h"

namespace zorb {

const Font &system_fixed_font();
const Font &oem_fixed_font();
// The font MODE makes for a cell other than 8 pixels wide, from the system (or OEM) glyphs scaled
// and emboldened; nullptr when no font can be made for that cell. The caller holds the screen's
// lock: the font it replaces in the cache may be the one selected.
const Font *mode_font(bool oem, int width, int height);

// What `screen_font` reads for each kind of screen font.
enum ScreenFontHandle : int32_t {
    kSystemFixedFontHandle = 1,
    kOemFixedFontHandle = 2,
    kModeFontHandle = 3,
    kNamedFontHandle = 4,
};

// Patterns for codes 0-127: one byte per row from the top, bit 7 the leftmost dot.
extern const uint8_t kOswordFont[128][8];

} // namespace zorb
