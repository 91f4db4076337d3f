// The bitmap fonts: the stock system fixed font (Windows-1252), the stock OEM fixed font (code page
// 437), and the 8 x 8 character patterns that `osword` answers with.
#pragma once
#include <cstdint>

#include "vdu/canvas.h"

namespace zorb {

const Font &system_fixed_font();
const Font &oem_fixed_font();

// Patterns for codes 0-127: one byte per row from the top, bit 7 the leftmost dot.
extern const uint8_t kOswordFont[128][8];

} // namespace zorb
