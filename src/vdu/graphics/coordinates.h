// Graphics units to pixels: two units a pixel, x to the right and y upwards from the bottom-left
// pixel, moved by the origin; pixels count y downwards. 64-bit, as the origin and the cursors
// come from memory a program may write.
#pragma once
#include <cstdint>

#include "vdu/driver.h"

namespace zorb {

inline int64_t pixel_x(int64_t x) { return (x + vdu().origin_x) >> 1; }
inline int64_t pixel_y(int64_t y) {
    return int64_t(sa().screen_height) - 1 - ((y + vdu().origin_y) >> 1);
}

// A signed 16-bit parameter, low byte first.
inline int16_t param16(const uint8_t *p) { return int16_t(p[0] | p[1] << 8); }

} // namespace zorb
