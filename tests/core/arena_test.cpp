// The arena: fixed placement, commitment on request, checked access.
#include <gtest/gtest.h>

#include "core/arena.h"

using namespace zorb;

TEST(Arena, ReservesAtFixedAddressWithFirstMegabyteCommitted) {
    ASSERT_EQ(arena_reserve(), nullptr);
    EXPECT_EQ(g_committed_top.load(), kMemoryBlockStart + kInitialCommit);
    EXPECT_EQ(kMemoryBlockStart % 0x10000, 0u);
    sa().page = kInitialPage;
    EXPECT_EQ(load_u32(host(kArenaBase + 340)), kInitialPage);
}

TEST(Arena, CheckedAccessRaisesAddressOutOfRange) {
    ASSERT_EQ(arena_reserve(), nullptr);
    uint32_t top = g_committed_top.load();
    EXPECT_NO_THROW(mem(top - 4, 4));
    EXPECT_NO_THROW(mem(kArenaBase, 4));
    for (uint32_t bad : {top - 3, top, 0u, 100u, 65536u, kArenaBase - 1, 0xFFFFFFFFu}) {
        try {
            mem(bad, 4);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const BasicError &e) {
            EXPECT_EQ(e.number, 8);
        }
    }
}

TEST(Arena, CommitGrowsToTheExactAddressAndRefusesBeyondTheBlock) {
    ASSERT_EQ(arena_reserve(), nullptr);
    uint32_t want = kMemoryBlockStart + 5 * 0x100000 + 12;
    arena_reset_commit();
    uint32_t old_top = g_committed_top.load(); // the first megabyte's end, a page boundary
    EXPECT_EQ(*host(old_top), 13); // the page past the mapping reads as line ends
    ASSERT_TRUE(arena_commit(want));
    EXPECT_EQ(g_committed_top.load(), want);
    *host(want - 1) = 7; // writable
    EXPECT_EQ(*host(old_top), 0); // the old guard page is now memory like the rest
    EXPECT_EQ(*host((want + 0xFFF) & ~0xFFFu), 13);
    EXPECT_FALSE(arena_commit(kMemoryBlockEnd + 1));
    EXPECT_TRUE(arena_commit(want - 100)); // not above the top: granted at once
    arena_reset_commit();
    EXPECT_EQ(g_committed_top.load(), kMemoryBlockStart + kInitialCommit);
}
