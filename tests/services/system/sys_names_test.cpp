// The name look-up that SYS and the assembler's CALL "name" share, and the stub slots it gives out.
#include "services/system/sys_names.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/arena.h"
#include "services/system/stubs.h"

using namespace zorb;

// Each test starts only after arena_reserve returns null; the stub bytes are then read through
// host().
class SysNames : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(arena_reserve(), nullptr); }
    // Passes the full C-string length; sys_address_of gives 0 for a name it cannot resolve.
    static uint32_t address_of(const char *name) { return sys_address_of(name, std::strlen(name)); }
};

TEST_F(SysNames, OsEntriesHaveFixedAddressesInTableOrderAndCaseMatters) {
    const char *names[] = {"osbget", "osbput", "osrdch", "osasci", "osnewl", "oswrch",
                           "osword", "osbyte", "oscli",  "oskey",  "csenter", "csleave"};
    for (int i = 0; i < 12; ++i) {
        uint32_t a = address_of(names[i]);
        // Slots are 4 bytes apart, starting at kStubPage + 4: osbget is at +4 and csleave at +48.
        // os_entry holds the table index.
        EXPECT_EQ(a, kStubPage + 4 * (1 + i)) << names[i];
        const StubFunction *f = stub_function_at(a);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kind, StubKind::OsEntry);
        EXPECT_EQ(f->os_entry, i);
    }
    // Look-up is case-sensitive, so OSWRCH is not found.
    EXPECT_EQ(address_of("OSWRCH"), 0u);
    EXPECT_EQ(sys_address_of("oswrchX", 6), address_of("oswrch")); // the length bounds the name
}

TEST_F(SysNames, OwnFunctionsRemoveTheirArgumentsOnReturn) {
    uint32_t sleep = address_of("Sleep");
    ASSERT_NE(sleep, 0u);
    const StubFunction *f = stub_function_at(sleep);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, StubKind::Own);
    // C2 04 00 is the x86 return that also pops 4 bytes of arguments; C3 is the plain return.
    const uint8_t ret4[] = {0xC2, 4, 0};
    EXPECT_EQ(std::memcmp(host(sleep), ret4, 3), 0);
    EXPECT_EQ(*host(address_of("GetTickCount")), 0xC3); // no arguments: a plain RET
}

TEST_F(SysNames, LibraryFunctionsThroughDlsymWithAPlainReturn) {
    uint32_t a = address_of("strlen");
    ASSERT_NE(a, 0u);
    // Looking a name up twice returns the same slot, not a new one.
    EXPECT_EQ(address_of("strlen"), a); // one slot per name
    const StubFunction *f = stub_function_at(a);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, StubKind::Native);
    EXPECT_EQ(*host(a), 0xC3);
    // environ resolves but is data, so it gets no slot.
    EXPECT_EQ(address_of("environ"), 0u); // data, not a function
}

TEST_F(SysNames, RetriesWithTheASuffixOnlyWhenNotFound) {
    uint32_t a = address_of("GetModuleHandleA");
    ASSERT_NE(a, 0u);
    // GetModuleHandle is found only by retrying with "A" appended. A name missing in both forms
    // still yields 0, as does the empty name.
    EXPECT_EQ(address_of("GetModuleHandle"), a);
    EXPECT_EQ(address_of("NoSuchFunctionAnywhere"), 0u);
    EXPECT_EQ(address_of("NoSuchFunctionAnywhereA"), 0u);
    EXPECT_EQ(address_of(""), 0u);
    EXPECT_EQ(stub_function_at(kStubReturn), nullptr);
    // Only a slot's first address maps to a function, so kStubReturn and a + 1 give null.
    EXPECT_EQ(stub_function_at(a + 1), nullptr);
}
