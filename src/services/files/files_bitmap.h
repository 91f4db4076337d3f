// Bitmap files and the ShadowScreen: drawing a bitmap file image stretched into a rectangle, and
// the 24-bit bitmap file image of a rectangle of the screen.
#pragma once
#include <cstdint>
#include <vector>

#include "host/host.h"

namespace zorb {

// Draws the image (a whole bitmap file of `size` bytes) stretched to `to` (pixels), under the
// screen lock. Headers that point outside the image draw nothing there: no byte beyond `size` is
// read. False when the image is not a bitmap file this can read.
bool draw_bitmap_file(const uint8_t *image, uint32_t size, const Rect &to);
// The width and height a bitmap file declares, or false.
bool bitmap_file_size(const uint8_t *image, uint32_t size, int &width, int &height);
// The bitmap file of rectangle `r` of the screen, bottom row first; pixels off the screen are
// black.
std::vector<uint8_t> screen_bitmap_file(const Rect &r);

} // namespace zorb
