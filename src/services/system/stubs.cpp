// The stub page's slot table.
#include "services/system/stubs.h"

namespace zorb {

// Holds the function behind each 4-byte slot of the stub page and writes each slot's return
// instruction into arena memory. g_used is the next free slot. stub_allocate appends there,
// stub_function_at maps an address back to its entry, and stub_page_write rewrites slot 0 and
// every used slot.
static StubFunction g_slots[kStubSlots];
static uint32_t g_used = [] {
    // At static initialisation, slots 1 to kOsEntryCount get OS entry indexes 0 onward; slot 0
    // stays empty, and g_used starts just past the last entry.
    for (int i = 0; i < kOsEntryCount; ++i) g_slots[1 + i] = StubFunction{StubKind::OsEntry, 0, uint8_t(i), nullptr, nullptr};
    return 1u + kOsEntryCount;
}();

static void write_slot(uint32_t slot) {
    const StubFunction &f = g_slots[slot];
    uint8_t *p = host(kStubPage + slot * kStubSlotSize);
    if (f.kind == StubKind::Own && f.arg_count != 0) {
        // With arg_count 3 the immediate is 12, removing three words on return; the fourth byte is
        // INT3.
        p[0] = 0xC2; // RET imm16: the arguments go with the return, as the platform's own functions do
        store_u16(p + 1, uint16_t(4 * f.arg_count));
        p[3] = 0xCC;
    } else {
        store_u32(p, 0xCCCCCCC3); // RET
    }
}

void stub_page_write() {
    // Slot 0 holds only INT3 bytes.
    store_u32(host(kStubReturn), 0xCCCCCCCC);
    for (uint32_t s = 1; s < g_used; ++s) write_slot(s);
}

const StubFunction *stub_function_at(uint32_t address) {
    uint32_t offset = address - kStubPage;
    // An address outside the page, one not at a slot's start, slot 0 and unused slots all give
    // nullptr.
    if (offset >= 0x1000 || offset % kStubSlotSize != 0) return nullptr;
    uint32_t slot = offset / kStubSlotSize;
    return slot != 0 && slot < g_used ? &g_slots[slot] : nullptr;
}

uint32_t stub_allocate(const StubFunction &f) {
    if (g_used == kStubSlots) return 0;
    g_slots[g_used] = f;
    write_slot(g_used);
    return kStubPage + kStubSlotSize * g_used++;
}

} // namespace zorb
