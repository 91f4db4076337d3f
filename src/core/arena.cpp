// Reservation and commitment of the arena.
#include "core/arena.h"

#include <sys/mman.h>

#include <cstring>

namespace zorb {

std::atomic<uint32_t> g_committed_top{0};
std::atomic<uint64_t> g_committed_span{0};
static uint32_t g_mapped_top = 0; // page-rounded end of what mprotect opened

// A read-only page of CRs lies just past the mapped memory: text read from wherever a program
// pointed the interpreter (a return address it overwrote, say) ends at a line end before it could
// leave the mapping, and the next line's header is then outside committed memory, error 8.
static constexpr uint32_t kGuardSize = 0x1000;
static constexpr uint32_t kArenaSize = kFixedDataSize + kMemoryBlockSize + kGuardSize;

static bool place_guard(uint32_t at) {
    if (mprotect(host(at), kGuardSize, PROT_READ | PROT_WRITE) != 0) return false;
    std::memset(host(at), 13, kGuardSize);
    return mprotect(host(at), kGuardSize, PROT_READ) == 0;
}

static void set_committed_top(uint32_t top) {
    g_committed_span.store(top - kArenaBase);
    g_committed_top.store(top);
}

const char *arena_reserve() {
    if (g_committed_top.load() != 0) return nullptr;
    void *want = host(kArenaBase);
    void *got = mmap(want, kArenaSize, PROT_NONE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
    if (got != want) {
        if (got != MAP_FAILED) munmap(got, kArenaSize);
        return "Couldn't allocate virtual memory";
    }
    if (mprotect(want, kFixedDataSize, PROT_READ | PROT_WRITE) != 0) return "Insufficient memory";
    set_committed_top(kMemoryBlockStart);
    g_mapped_top = kMemoryBlockStart;
    if (!arena_commit(kMemoryBlockStart + kInitialCommit)) return "Insufficient memory";
    return nullptr;
}

bool arena_commit(uint32_t top) {
    if (top <= g_committed_top.load()) return true;
    if (top > kMemoryBlockEnd) return false;
    uint32_t end = (top + 0xFFF) & ~0xFFFu;
    if (end > g_mapped_top) {
        if (!place_guard(end)) return false;
        if (mprotect(host(g_mapped_top), end - g_mapped_top, PROT_READ | PROT_WRITE) != 0)
            return false;
        std::memset(host(g_mapped_top), 0, kGuardSize); // the old guard, now memory like the rest
        g_mapped_top = end;
    }
    set_committed_top(top);
    return true;
}

void arena_reset_commit() {
    uint32_t keep = kMemoryBlockStart + kInitialCommit;
    if (g_mapped_top > keep) {
        mmap(host(keep), g_mapped_top + kGuardSize - keep, PROT_NONE,
             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
        place_guard(keep);
    }
    g_mapped_top = keep;
    set_committed_top(keep);
}

} // namespace zorb
