// Code page tracking: a bit per arena page, and copies of at most kKept pages.
#include "services/system/code_pages.h"

#include <cstring>

#include "core/arena.h"

namespace zorb {

// Records, from the block hook, which arena pages have run as code: one bit each in g_seen, and a
// byte copy of the first kKept such pages in g_copies. code_pages_check compares each copy with
// memory, removes the translations of any page that differs and copies it again. After an overflow
// it removes the whole given range instead. code_pages_forget clears bits, copies and the overflow
// flag together.
static constexpr uint32_t kPageSize = 0x1000;
static constexpr uint32_t kPages = (kFixedDataSize + kMemoryBlockSize) / kPageSize;
static constexpr uint32_t kKept = 64;

struct PageCopy {
    uint32_t address;
    uint8_t bytes[kPageSize];
};

static uint64_t g_seen[kPages / 64];
static PageCopy g_copies[kKept];
static uint32_t g_kept = 0;
static bool g_overflow = false;

static void mark(uint32_t address) {
    // An address below kArenaBase wraps to a huge page number and is dropped by the range test.
    uint32_t page = (address - kArenaBase) / kPageSize;
    if (page >= kPages) return;
    uint64_t bit = uint64_t(1) << (page % 64);
    if (g_seen[page / 64] & bit) return;
    g_seen[page / 64] |= bit;
    // Past kKept the page's bit stays set but it has no copy, so a later change to it could go
    // unseen; that is why an overflow clears everything.
    if (g_kept == kKept) {
        g_overflow = true;
        return;
    }
    PageCopy &c = g_copies[g_kept++];
    c.address = kArenaBase + page * kPageSize;
    std::memcpy(c.bytes, host(c.address), kPageSize);
}

void code_executed(uint32_t address, uint32_t size) {
    // The block's last byte, taking size 0 as 16 bytes. For address 0x10FF8 and size 16, last is
    // 0x11007; the XOR 0x1FFF reaches 0x1000, so the second page is marked too.
    uint32_t last = address + (size ? size - 1 : 15);
    mark(address);
    if ((last ^ address) >= kPageSize) mark(last);
}

void code_pages_forget() {
    std::memset(g_seen, 0, sizeof g_seen);
    g_kept = 0;
    g_overflow = false;
}

void code_pages_check(uint32_t lo, uint32_t hi, RemoveTranslations remove) {
    if (g_overflow) {
        remove(lo, hi);
        code_pages_forget();
        return;
    }
    for (uint32_t i = 0; i < g_kept; ++i) {
        PageCopy &c = g_copies[i];
        if (std::memcmp(c.bytes, host(c.address), kPageSize) == 0) continue;
        remove(c.address, c.address + kPageSize);
        // The fresh copy stops the same change from removing translations again at the next check.
        std::memcpy(c.bytes, host(c.address), kPageSize);
    }
}

} // namespace zorb
