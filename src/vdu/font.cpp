// The stock fixed fonts, widened at compile time from the generated 8-bit rows to the canvas's
// 32-bit rows.
#include "vdu/font.h"

#include <array>

#include "vdu/system_font_glyphs.h"

namespace zorb {

namespace {
constexpr int kRows = 16;
using Rows = std::array<uint32_t, 256 * kRows>;

constexpr Rows widen(const uint8_t (&glyphs)[256][kRows]) {
    Rows rows{};
    for (int c = 0; c < 256; c++)
        for (int y = 0; y < kRows; y++)
            rows[c * kRows + y] = uint32_t(glyphs[c][y]) << 24;
    return rows;
}

constexpr Rows kSystemRows = widen(kSystemFixedGlyphs);
constexpr Rows kOemRows = widen(kOemFixedGlyphs);
constexpr Font kSystemFont{8, kRows, kSystemRows.data()};
constexpr Font kOemFont{8, kRows, kOemRows.data()};
} // namespace

const Font &system_fixed_font() { return kSystemFont; }
const Font &oem_fixed_font() { return kOemFont; }

} // namespace zorb
