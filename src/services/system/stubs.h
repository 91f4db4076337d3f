// The stub page: one 4-byte slot per function that machine code, SYS and CALL reach by address.
// Slot 0 is where every call returns to; slots 1-12 are the OS entries; the rest are given out as
// names are resolved. Each slot holds the return instruction the function's convention needs, so
// machine code that calls it comes back as from the real function.
#pragma once
#include <cstdint>

#include "core/arena.h"

namespace zorb {

enum class StubKind : uint8_t { OsEntry, Own, Native };

// An own system function: takes its arguments (at most 16) as 32-bit words, returns EAX.
using OwnFunction = uint32_t (*)(const uint32_t *args);

struct StubFunction {
    StubKind kind;
    uint8_t arg_count;  // Own: words the function removes from the stack on return
    uint8_t os_entry;   // OsEntry: its index in the OS entry table
    OwnFunction own;    // Own
    void *native;       // Native: a C function of the process
};

inline constexpr uint32_t kStubSlotSize = 4;
inline constexpr uint32_t kStubSlots = 0x1000 / kStubSlotSize;
inline constexpr uint32_t kStubReturn = kStubPage; // slot 0: the return address of every call
inline constexpr int kOsEntryCount = 12;

inline constexpr uint32_t os_entry_address(int index) { return kStubPage + kStubSlotSize * (1 + index); }

// The function whose slot starts at `address`, nullptr when none does.
const StubFunction *stub_function_at(uint32_t address);
// A slot for the function, 0 when the page is full. Writes the slot's return instruction.
uint32_t stub_allocate(const StubFunction &f);
// Writes the return slot and the OS entries' slots into the page (again, in case a program
// overwrote them).
void stub_page_write();

} // namespace zorb
