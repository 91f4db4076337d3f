// The system variables' records, laid out as every heap record is: link, name tail without the
// implicit "@", terminator, slot. @hfile%( points at its array block in the fixed data.
#include "values/system_variables.h"

#include <cstring>

#include "core/arena.h"

namespace zorb {

static const char *const kNames[] = {"memhdc%", "prthdc%", "wparam%", "lparam%", "hpal%",
                                     "hwnd%",   "midi%",   "hcsr%",   "ispal%",  "msg%",
                                     "hfile%(", "vdu%",    "cmd$"};
static constexpr uint32_t kChainStart = kArenaBase + 824;
static constexpr uint32_t kChainEnd = kArenaBase + 1019;

uint32_t system_variables_head() { return kChainStart; }

static uint32_t slot_of(uint32_t record) {
    const char *tail = reinterpret_cast<const char *>(host(record + 4));
    return record + 4 + uint32_t(std::strlen(tail)) + 1;
}

uint32_t system_variable_slot(const char *tail) {
    for (uint32_t r = kChainStart; r != 0; r = load_u32(host(r)))
        if (std::strcmp(reinterpret_cast<const char *>(host(r + 4)), tail) == 0) return slot_of(r);
    return 0;
}

void build_system_variables() {
    uint32_t p = kChainStart;
    uint32_t previous = 0;
    for (const char *name : kNames) {
        if (previous) store_u32(host(previous), p);
        previous = p;
        store_u32(host(p), 0);
        size_t n = std::strlen(name);
        std::memcpy(host(p + 4), name, n + 1);
        uint32_t slot = p + 4 + uint32_t(n) + 1;
        uint32_t slot_size = name[n - 1] == '$' ? 6 : 4;
        std::memset(host(slot), 0, slot_size);
        p = slot + slot_size;
    }
    static_assert(kChannelArea >= kArenaBase + 1024);
    // @hfile%( element 0 is the channel buffers' address; the files layer fills the handles.
    uint8_t *block = host(kChannelArea);
    block[0] = 1;
    store_u32(block + 1, kHfileElements);
    store_u32(block + 5, kFileBuffers);
    store_u32(host(system_variable_slot("hfile%(")), kChannelArea);
    store_u32(host(system_variable_slot("vdu%")), kArenaBase + 576);
    (void)kChainEnd;
}

void set_command_line(uint32_t address, uint32_t length) {
    uint8_t *d = host(system_variable_slot("cmd$"));
    store_u32(d, address);
    d[4] = uint8_t(length);
    d[5] = 0;
}

} // namespace zorb
