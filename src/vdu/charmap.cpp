// The CharMap and the cell arithmetic that maps pixel positions onto it. Cell sizes and positions
// come from memory a program may write: a zero size divides to nothing, and every index is checked
// against the grid.
#include "vdu/charmap.h"

#include <algorithm>
#include <cstring>

#include "core/static_area.h"

namespace zorb {

static uint8_t g_char_map[kCharMapSize];

uint8_t *char_map() { return g_char_map; }

uint8_t *char_map_cell(int32_t x, int32_t y) {
    const StaticArea &s = sa();
    if (s.char_width <= 0 || s.char_height <= 0) return nullptr;
    uint32_t column = uint32_t(x) / uint32_t(s.char_width);
    uint32_t row = uint32_t(y) / uint32_t(s.char_height);
    if (column >= kCharMapColumns || row >= kCharMapRows) return nullptr;
    return g_char_map + row * kCharMapColumns + column;
}

namespace {
struct Cells {
    int left, top, right, bottom;
    bool empty() const { return right <= left || bottom <= top; }
};

// The cells whose top-left corner lies in r, cut to the grid.
Cells cells_of(const Rect &r) {
    const StaticArea &s = sa();
    if (s.char_width <= 0 || s.char_height <= 0) return {0, 0, 0, 0};
    // The first cell whose corner is at or after `pixel`: a division rounding up.
    auto index = [](int64_t pixel, int64_t size, int limit) {
        int64_t i = pixel >= 0 ? (pixel + size - 1) / size : pixel / size;
        return int(std::clamp<int64_t>(i, 0, limit));
    };
    return Cells{index(r.left, s.char_width, kCharMapColumns),
                 index(r.top, s.char_height, kCharMapRows),
                 index(r.right, s.char_width, kCharMapColumns),
                 index(r.bottom, s.char_height, kCharMapRows)};
}
} // namespace

void char_map_fill(const Rect &r, uint8_t c) {
    Cells k = cells_of(r);
    if (k.empty()) return;
    for (int row = k.top; row < k.bottom; row++)
        std::memset(g_char_map + row * kCharMapColumns + k.left, c, size_t(k.right - k.left));
}

void char_map_scroll(const Rect &r, int dx, int dy) {
    Cells k = cells_of(r);
    if (k.empty()) return;
    int width = k.right - k.left, height = k.bottom - k.top;
    auto row = [&](int y) { return g_char_map + y * kCharMapColumns + k.left; };
    if (dy != 0) {
        for (int i = 0; i < height - 1; i++) {
            int y = dy < 0 ? k.top + i : k.bottom - 1 - i;
            std::memcpy(row(y), row(y - dy), size_t(width));
        }
        std::memset(row(dy < 0 ? k.bottom - 1 : k.top), ' ', size_t(width));
    }
    if (dx != 0) {
        for (int y = k.top; y < k.bottom; y++) {
            uint8_t *p = row(y);
            if (dx < 0)
                std::memmove(p, p + 1, size_t(width - 1));
            else
                std::memmove(p + 1, p, size_t(width - 1));
            p[dx < 0 ? width - 1 : 0] = ' ';
        }
    }
}

} // namespace zorb
