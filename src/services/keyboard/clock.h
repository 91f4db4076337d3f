// The system tick count that TIME, INKEY's deadlines and the RND seed are taken from.
#pragma once
#include <cstdint>

namespace zorb {

// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t tick_count_ms();
// TIME: centiseconds, the tick count divided by 10 plus the offset that TIME= sets.
uint32_t time_value();
void set_time(uint32_t centiseconds);

} // namespace zorb
