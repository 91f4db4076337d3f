// Process start and shut-down.
#include "host/startup.h"

#include "core/arena.h"

namespace zorb {

int start_process(int argc, char **argv) {
    if (arena_reserve() != nullptr) return 0;
    return 0;
}

} // namespace zorb
