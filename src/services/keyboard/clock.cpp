// The tick count, from the monotonic clock.
#include "services/keyboard/clock.h"

#include <ctime>

namespace zorb {

uint32_t tick_count_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint32_t(uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1000000);
}

static uint32_t g_time_offset = 0;

uint32_t time_value() { return tick_count_ms() / 10 + g_time_offset; }
void set_time(uint32_t centiseconds) { g_time_offset = centiseconds - tick_count_ms() / 10; }

} // namespace zorb
