// The screen's text as Ctrl+Tab copies it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "vdu/charmap.h"

namespace zorb {

// Room for every row in UTF-8 with its CR LF, and the terminating zero.
inline constexpr size_t kScreenTextRoom = kCharMapRows * (kCharMapColumns * 3 + 2) + 1;

// The CharMap's rows up to the last one holding a non-space, each without its trailing spaces and
// followed by CR LF, in UTF-8 and ended by a zero byte; returns the length before the zero.
size_t screen_text(const uint8_t *char_map, char *out);

} // namespace zorb
