// The screen as a PNG file: the ShadowScreen's top-left screen_width x screen_height pixels.
#pragma once

namespace zorb {

// Writes the image to `path`; false when the file cannot be written.
bool write_snapshot(const char *path);

} // namespace zorb
