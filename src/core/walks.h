// Line walks remembered while the lookup generation holds: every byte a walk reads is watched
// (write_watch.h), and the program's lines change only through what moves the generation (a store
// into watched bytes, loads, PAGE=, INSTALL ...), so a remembered walk gives what walking again
// would.
#pragma once
#include <cstdint>

#include "values/variables.h"

namespace zorb {

struct WalkEntry {
    uint64_t key;  // generation and where the walk starts (a line address or number)
    uint32_t what; // what it looks for
    uint32_t result;
};
inline constexpr uint32_t kWalkEntries = 256;
extern WalkEntry g_walks[kWalkEntries];

void forget_walks(); // empties the table (when the generations start again)

inline WalkEntry &walk_entry(uint32_t from, uint32_t what) {
    return g_walks[(from ^ (from >> 8) ^ what) & (kWalkEntries - 1)];
}
inline bool remembered_walk(uint32_t from, uint32_t what, uint32_t &result) {
    const WalkEntry &e = walk_entry(from, what);
    if (e.key != g_lookup_epoch + from || e.what != what) return false;
    result = e.result;
    return true;
}
inline void remember_walk(uint32_t from, uint32_t what, uint32_t result) {
    walk_entry(from, what) = WalkEntry{g_lookup_epoch + from, what, result};
}

} // namespace zorb
