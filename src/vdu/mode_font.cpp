// The fonts MODE creates for cells other than 8 pixels wide: the stock glyphs scaled to the cell
// and emboldened, built once per cell size and kept in a small cache.
#include <memory>

#include "vdu/font.h"

namespace zorb {

namespace {

// A glyph row is 32 bits; a cell may be at most 255 rows high.
constexpr int kMaxWidth = 32, kMaxHeight = 255;
// Enough for every size a program switches between; a program that makes more user modes than
// this rebuilds the oldest.
constexpr int kSlots = 8;

struct ModeFont {
    int width = 0, height = 0;
    bool oem = false;
    std::unique_ptr<uint32_t[]> rows;
    Font font{0, 0, nullptr};
};
ModeFont g_cache[kSlots];
int g_next_slot = 0;

// Each cell pixel takes the stock pixel under its centre's share of the glyph; every dot also
// inks the pixel to its right, as a heavy weight does.
std::unique_ptr<uint32_t[]> scale(const Font &base, int width, int height) {
    auto rows = std::make_unique<uint32_t[]>(256 * size_t(height));
    for (int c = 0; c < 256; c++) {
        const uint32_t *from = base.glyph(uint8_t(c));
        for (int y = 0; y < height; y++) {
            uint32_t src = from[y * base.height / height], row = 0;
            for (int x = 0; x < width; x++)
                if (src & (0x80000000u >> (x * base.width / width))) row |= 0x80000000u >> x;
            rows[size_t(c) * height + y] = row | (row >> 1);
        }
    }
    return rows;
}

} // namespace

const Font *mode_font(bool oem, int width, int height) {
    if (width < 1 || width > kMaxWidth || height < 1 || height > kMaxHeight) return nullptr;
    for (ModeFont &f : g_cache)
        if (f.rows && f.width == width && f.height == height && f.oem == oem) return &f.font;
    ModeFont &f = g_cache[g_next_slot];
    g_next_slot = (g_next_slot + 1) % kSlots;
    f.rows = scale(oem ? oem_fixed_font() : system_fixed_font(), width, height);
    f.width = width, f.height = height, f.oem = oem;
    f.font = Font{width, height, f.rows.get()};
    return &f.font;
}

} // namespace zorb
