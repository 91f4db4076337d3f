// The CharMap: one byte per character cell of the screen, 150 rows of 200, holding the code last
// drawn there (space for blank), so that text can be read back without reading pixels.
#pragma once
#include <cstdint>

#include "host/host.h"

namespace zorb {

inline constexpr int kCharMapColumns = 200, kCharMapRows = 150;
inline constexpr int kCharMapSize = kCharMapColumns * kCharMapRows;

// The 30000 bytes, row by row.
uint8_t *char_map();
// The cell under pixel (x, y) for the current cell size, or nullptr when it lies outside the grid.
uint8_t *char_map_cell(int32_t x, int32_t y);
// Sets the cells of a pixel rectangle (those whose top-left corner it holds) to c.
void char_map_fill(const Rect &r, uint8_t c);
// Moves the cells of a pixel rectangle one cell in direction (dx, dy), each -1, 0 or 1, and
// blanks the row or column that is vacated.
void char_map_scroll(const Rect &r, int dx, int dy);

} // namespace zorb
