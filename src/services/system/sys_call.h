// Calling the function behind a stub slot with its arguments as 32-bit words: our own functions
// and the process's C functions, which run on the host, never in the emulator.
#pragma once
#include <cstdint>

#include "services/system/stubs.h"

namespace zorb {

inline constexpr int kMaxSysArguments = 16;

// `args` holds kMaxSysArguments words (unused ones zero); returns the function's EAX. An OS entry
// runs with cleared registers, as it would from machine code that set none.
uint32_t call_stub(const StubFunction &f, const uint32_t *args);

} // namespace zorb
