// The arena: one low, fixed mapping holding the interpreter's fixed data (StaticArea first) and the
// 256 MB MemoryBlock, so that a BASIC address is the host address of the same byte. Every address
// the interpreter takes from memory a program can write goes through the checked access here.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>

#include "core/errors.h"
#include "core/static_area.h"

namespace zorb {

inline constexpr uint32_t kFixedDataSize = 0x10000;
inline constexpr uint32_t kMemoryBlockStart = kArenaBase + kFixedDataSize; // B
inline constexpr uint32_t kMemoryBlockSize = 0x10000000;
inline constexpr uint32_t kMemoryBlockEnd = kMemoryBlockStart + kMemoryBlockSize;
inline constexpr uint32_t kInitialCommit = 0x100000;

// Fixed data after the StaticArea.
inline constexpr uint32_t kMessageBuffer = kArenaBase + 0x400; // current error message, 256 bytes
inline constexpr uint32_t kBanner = kArenaBase + 0x500;        // REPORT's text before any error
inline constexpr uint32_t kChannelArea = kArenaBase + 0x600;   // @hfile%( block, channel table
inline constexpr uint32_t kStubPage = kArenaBase + 0x1000;     // OS entries for machine code
// Machine code's stack, above a page that machine code may read but not write, so that runaway
// recursion stops at it. 0x2000-0x6FFF is free for other fixed records.
inline constexpr uint32_t kSystemStackGuard = kArenaBase + 0x7000;
inline constexpr uint32_t kSystemStackBase = kArenaBase + 0x8000;
inline constexpr uint32_t kSystemStackTop = kArenaBase + 0x10000;

// Workspace pages, offsets from B.
inline constexpr uint32_t kWorkspaceSize = 6144;
inline constexpr uint32_t kStringAccumulator = kMemoryBlockStart + 0x0000;
inline constexpr uint32_t kParameterBlock = kMemoryBlockStart + 0x0100;
inline constexpr uint32_t kNameBuffer = kMemoryBlockStart + 0x0200;
inline constexpr uint32_t kKeyStrings = kMemoryBlockStart + 0x0300;
inline constexpr uint32_t kKeyBuffer = kMemoryBlockStart + 0x0400;
inline constexpr uint32_t kEventQueue = kMemoryBlockStart + 0x0500;
inline constexpr uint32_t kEnvelopes = kMemoryBlockStart + 0x0600;
inline constexpr uint32_t kFileBuffers = kMemoryBlockStart + 0x0800;
inline constexpr uint32_t kUserCharacters = kMemoryBlockStart + 0x1000;
inline constexpr uint32_t kInitialPage = kMemoryBlockStart + kWorkspaceSize;

// Reserves the arena and commits the fixed data and the first 1 MB of the MemoryBlock. Returns
// nullptr on success, else the message for the user.
const char *arena_reserve();
// Commits the MemoryBlock from its start up to `top`; only the window thread calls this. Returns
// false when the address is beyond the block or the system refuses.
bool arena_commit(uint32_t top);
// Gives back every page past the first megabyte (used between unit tests).
void arena_reset_commit();

// The committed top: written by the window thread, read by the interpreter. The span is the same
// top less the arena base, kept beside it as a whole word for the access check.
extern std::atomic<uint32_t> g_committed_top;
extern std::atomic<uint64_t> g_committed_span;

// One comparison: an address below the arena wraps to an offset far beyond any committed top.
inline bool in_arena(uint32_t addr, uint32_t len) {
    return uint64_t(uint32_t(addr - kArenaBase)) + len <= g_committed_span.load(std::memory_order_relaxed);
}

// Checked access to n bytes at a BASIC address of the arena: error 8 outside the committed memory.
inline uint8_t *mem(uint32_t addr, uint32_t len = 1) {
    if (!in_arena(addr, len)) raise_error(kErrAddressOutOfRange);
    return reinterpret_cast<uint8_t *>(uintptr_t{addr});
}
// Unchecked host pointer for addresses the interpreter itself placed in fixed data or workspace.
inline uint8_t *host(uint32_t addr) { return reinterpret_cast<uint8_t *>(uintptr_t{addr}); }
inline uint32_t basic_address(const void *p) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

inline uint32_t load_u32(const uint8_t *p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store_u32(uint8_t *p, uint32_t v) { std::memcpy(p, &v, 4); }
inline uint16_t load_u16(const uint8_t *p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline void store_u16(uint8_t *p, uint16_t v) { std::memcpy(p, &v, 2); }

// The length of the zero-terminated text at a BASIC address, at most `max`; error 8 when it runs
// out of committed memory first (the address came from memory a program can write).
inline uint32_t checked_text_length(uint32_t addr, uint32_t max) {
    for (uint32_t n = 0;; ++n)
        if (n == max || *mem(addr + n) == 0) return n;
}

// A program line at a BASIC address: its header and, as far as its length byte reaches, its
// bytes are checked to lie in committed memory.
inline const uint8_t *checked_line(uint32_t line) {
    uint32_t top = g_committed_top.load(std::memory_order_relaxed);
    if (line < kArenaBase || line > top - 4 || *host(line) > top - line) raise_error(kErrAddressOutOfRange);
    return host(line);
}

// Checked word reads and writes at BASIC addresses.
inline uint32_t peek32(uint32_t addr) { return load_u32(mem(addr, 4)); }
inline void poke32(uint32_t addr, uint32_t v) { store_u32(mem(addr, 4), v); }

} // namespace zorb
