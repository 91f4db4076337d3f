// The tick count, from the monotonic clock.
#include "services/clock.h"

#include <ctime>

namespace zorb {

uint32_t tick_count_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint32_t(uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1000000);
}

} // namespace zorb
