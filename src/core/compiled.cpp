// The table of compiled statements (compiled.h).
#include "core/compiled.h"

#include <cstring>

namespace zorb {

CompiledStatement g_compiled[kCompiledEntries];

void forget_compiled() {
    for (CompiledStatement &c : g_compiled)
        c = CompiledStatement{};
}

bool watch_rest_of_line(uint32_t at) {
    // Searches at most 256 bytes from the statement for its CR; if none is found, nothing is
    // watched and false is returned.
    const void *cr = std::memchr(host(at), 13, 256);
    if (!cr) return false;
    // The watched range ends one byte past the CR, so a store into the CR itself also forgets the
    // form.
    watch(at, basic_address(cr) + 1);
    return true;
}

} // namespace zorb
