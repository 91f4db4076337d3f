// The key times are CLOCK_MONOTONIC nanoseconds, so a test can subtract the moment it sent each
// key.
#include "host/window/window_stats.h"

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/window/window_paint.h"

namespace zorb {

namespace {
const char *g_path = nullptr;
constexpr int kMaxKeys = 4096;
int64_t g_key_times[kMaxKeys];
int g_keys = 0;
} // namespace

void stats_start() { g_path = std::getenv("ZORB_WINDOW_STATS"); }

void note_key_pressed() {
    if (!g_path || g_keys == kMaxKeys) return;
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    g_key_times[g_keys++] = int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void write_stats(const Painter &painter) {
    if (!g_path) return;
    FILE *f = std::fopen(g_path, "w");
    if (!f) return;
    std::fprintf(f, "frames %lu\nuploads %lu\n", painter.frames, painter.uploads);
    for (int i = 0; i < g_keys; ++i)
        std::fprintf(f, "key %lld\n", (long long)g_key_times[i]);
    std::fclose(f);
}

} // namespace zorb
