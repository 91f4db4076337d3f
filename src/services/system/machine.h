// Machine code on an emulated 32-bit x86 processor. The engine is created on the first run; the
// arena's committed memory is mapped at its own addresses, the routine runs on the system stack in
// a clean processor context, OS entries and system functions in the stub page are performed on
// the host, and a fault, Escape or the window's close ends the routine with a BASIC error.
#pragma once
#include <cstdint>

namespace zorb {

// The error that an invalid instruction, a divide error or another processor exception gives.
inline constexpr int kErrMachineCodeFault = 55;

// The code segment selector that a far return pops.
inline constexpr uint32_t kCodeSelector = 0x08;

struct MachineEntry {
    uint32_t eax, ebx, ecx, edx, esi, edi, ebp, eflags;
};

// Runs the code at `entry` with the registers and the system stack holding `words` (the first at
// ESP: the return address, kStubReturn), until it returns there. Returns EAX. Errors: 8 for an
// access or a jump outside the arena, kErrMachineCodeFault, 17 for Escape, 245 when the engine
// cannot be loaded.
uint32_t machine_run(uint32_t entry, const MachineEntry &regs, const uint32_t *words, int count);

// For the fuzz target: at most this many blocks per call, then Escape; 0 for no limit.
void machine_set_block_limit(uint64_t blocks);

} // namespace zorb
