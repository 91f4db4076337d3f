// Write tracking for what the interpreter remembers about memory (the remembered lookups, the
// decoded expressions, the line walks): each remembered result watches the bytes it was read
// from, and a store by the program into a watched byte forgets them all. Stores into byte blocks,
// array data, string bodies and free memory touch nothing watched and forget nothing.
//
// What is watched: the text each remembered result was read from (marked as it is remembered),
// the link and name of every variable record, the link, name and definition address of every FN
// and PROC record (marked as the record is made) and the whole StaticArea (the chain heads, PAGE
// and the other pointers). The marks are one bit per byte, outside the program's memory, so only
// a store into a watched byte forgets. Marks are dropped only where nothing remembered can depend
// on them: all at once when the variables are cleared (which forgets everything and empties the
// chains).
//
// Who reports stores: every store by indirection (? ! $ | and their two-operand forms), SWAP and
// the slice assignments, through note_write; what cannot say where it wrote (machine code by CALL
// and USR, functions reached by SYS, star commands, files loaded into memory) forgets everything.
#pragma once
#include <cstdint>

#include "core/arena.h"

namespace zorb {

// One bit per byte of the arena.
inline constexpr uint32_t kWatchedBytes = kMemoryBlockEnd - kArenaBase;
inline constexpr uint32_t kWatchWords = kWatchedBytes / 64;
extern uint64_t g_watched[kWatchWords];

// Marks the bytes [from, to) as read by something remembered (outside the arena: nothing).
void watch(uint32_t from, uint32_t to);
// Drops every mark (the StaticArea stays watched).
void unwatch_all();

// The bits of word w that fall in the byte offsets [first, last].
inline uint64_t watch_mask(uint32_t w, uint32_t first, uint32_t last) {
    uint64_t m = ~uint64_t(0);
    if (w == first >> 6) m &= m << (first & 63);
    if (w == last >> 6) m &= ~uint64_t(0) >> (63 - (last & 63));
    return m;
}

// True when a byte of [addr, addr + len) is watched; len is at least 1.
inline bool watched(uint32_t addr, uint32_t len) {
    uint32_t first = addr - kArenaBase;
    if (first < sizeof(StaticArea)) return true;
    if (first >= kWatchedBytes) return false; // not the arena: the store itself fails
    uint32_t last = len - 1 < kWatchedBytes - first ? first + len - 1 : kWatchedBytes - 1;
    for (uint32_t w = first >> 6; w <= last >> 6; ++w)
        if (g_watched[w] & watch_mask(w, first, last)) return true;
    return false;
}

// A store of len bytes at addr is about to happen (or has happened): forgets what it may change.
void note_write(uint32_t addr, uint32_t len);

} // namespace zorb
