// Our own implementations of the system functions that programs in this dialect commonly reach
// with SYS, done with what Linux offers (the table is in README).
#pragma once
#include <cstdint>

#include "services/system/stubs.h"

namespace zorb {

struct SystemFunction {
    const char *name;
    uint8_t arg_count;
    OwnFunction call;
};

// The function of that exact name, nullptr when we have none.
const SystemFunction *find_system_function(const char *name);

// The last-error code of GetLastError and SetLastError; the name look-up clears it on a miss.
extern uint32_t g_last_error;

} // namespace zorb
