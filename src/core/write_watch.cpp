// Write tracking: the watched bytes and the stores that forget what they may change.
#include "core/write_watch.h"

#include <cstring>

#include "values/variables.h"

namespace zorb {

uint64_t g_watched[kWatchWords];
// The words that may hold a mark, so that dropping them all touches only those.
static uint32_t g_first_word = kWatchWords, g_end_word = 0;

void watch(uint32_t from, uint32_t to) {
    uint32_t first = from - kArenaBase, end = to - kArenaBase;
    if (from < kArenaBase || to <= from || end > kWatchedBytes) return;
    uint32_t last = end - 1;
    if (first >> 6 < g_first_word) g_first_word = first >> 6;
    if ((last >> 6) + 1 > g_end_word) g_end_word = (last >> 6) + 1;
    for (uint32_t w = first >> 6; w <= last >> 6; ++w) g_watched[w] |= watch_mask(w, first, last);
}

void unwatch_all() {
    if (g_first_word < g_end_word)
        std::memset(&g_watched[g_first_word], 0, (g_end_word - g_first_word) * sizeof(uint64_t));
    g_first_word = kWatchWords;
    g_end_word = 0;
}

void note_write(uint32_t addr, uint32_t len) {
    if (len != 0 && watched(addr, len)) forget_lookups();
}

} // namespace zorb
