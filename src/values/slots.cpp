// Loading and storing values in slots, string assignment with the capacity rule, and string
// temporaries on the interpreter stack.
#include <cstring>

#include "core/stack.h"
#include "values/value.h"

namespace zorb {

// Byte slots read zero-extended (0..255) and integer slots as signed 32-bit words; the eight-byte
// default case takes the high word from offset 4 and the low word from offset 0.
NumericValue load_number_slot(uint32_t addr, uint8_t type) {
    switch (type) {
    case kSlotByte: return make_int(*mem(addr));
    case kSlotInt: return make_int(int32_t(peek32(addr)));
    case kSlotReal40: return load_number(addr, type);
    default: {
        const uint8_t *p = mem(addr, 8);
        return NumericValue{load_u32(p + 4), load_u32(p)};
    }
    }
}

void store_number_slot(uint32_t addr, uint8_t type, NumericValue v) {
    switch (type) {
    // Only the low 8 bits are kept, so storing 300 leaves 44.
    case kSlotByte: *mem(addr) = uint8_t(to_integer(v)); return;
    case kSlotInt: poke32(addr, uint32_t(to_integer(v))); return;
    case kSlotReal40: {
        // A Real64 is narrowed first, then laid out as the mantissa word at offset 0 and the
        // exponent byte at offset 4.
        if (is_real64(v)) v = narrow_real(v);
        uint8_t *p = mem(addr, 5);
        store_u32(p, v.lo);
        p[4] = uint8_t(v.hi);
        return;
    }
    default: {
        uint8_t *p = mem(addr, 8);
        store_u32(p, v.lo);
        store_u32(p + 4, v.hi);
    }
    }
}

StringValue load_string(uint32_t addr, uint8_t type) {
    if (type == kSlotStringVar) {
        const uint8_t *d = mem(addr, 6);
        StringValue v{load_u32(d), d[4]};
        if (v.len == 0) return StringValue{kStringAccumulator, 0}; // never a null address
        mem(v.addr, v.len);
        return v;
    }
    // $address: up to the first CR within 256 bytes, else empty.
    uint8_t *acc = host(kStringAccumulator);
    // Each byte is range-checked before it is read; the CR is not counted, and no CR in 256 bytes
    // gives an empty string.
    for (uint32_t i = 0; i < 256; ++i) {
        if (!in_arena(addr + i, 1)) raise_error(kErrAddressOutOfRange);
        uint8_t c = *host(addr + i);
        if (c == 13) {
            std::memmove(acc, host(addr), i);
            return StringValue{kStringAccumulator, i};
        }
    }
    return StringValue{kStringAccumulator, 0};
}

void assign_string(uint32_t desc, StringValue v) {
    uint8_t *d = mem(desc, 6);
    uint32_t addr = load_u32(d);
    uint32_t cap = d[5];
    StaticArea &s = sa();
    bool grew = false;
    // The capacity rule: room grows to the length plus 7, at most 255, so 10 bytes gets 17. The
    // old block is extended in place only when it ends at heap_top; otherwise new room starts at
    // heap_top and the old bytes are left behind.
    if (v.len > cap) {
        uint32_t new_cap = v.len + 7 > 255 ? 255 : v.len + 7;
        if (addr == 0 || addr + cap != s.heap_top) addr = s.heap_top;
        mem(addr, new_cap);
        cap = new_cap;
        grew = true;
    }
    if (v.len) std::memmove(host(addr), mem(v.addr, v.len), v.len);
    store_u32(d, addr);
    d[4] = uint8_t(v.len);
    d[5] = uint8_t(cap);
    // heap_top moves only after the copy and the descriptor (address, length, capacity) are
    // written, and check_room then checks the new top.
    if (grew) {
        s.heap_top = addr + cap;
        check_room();
    }
}

void store_cr_string(uint32_t addr, StringValue v) {
    uint8_t *p = mem(addr, v.len + 1);
    if (v.len) std::memmove(p, host(v.addr), v.len);
    p[v.len] = 13;
}

void push_string(StringValue v) {
    // A pushed string is a length word followed by its bytes padded to whole words: length 5 takes
    // 4 + 8 = 12 bytes.
    uint32_t words = (v.len + 3) / 4;
    uint32_t at = stack_alloc(words * 4 + 4);
    if (v.len) std::memmove(host(at + 4), host(v.addr), v.len);
    store_u32(host(at), v.len);
}

StringValue pop_string() {
    StringValue s = pushed_string();
    std::memmove(host(kStringAccumulator), host(s.addr), s.len);
    drop_pushed_string();
    return StringValue{kStringAccumulator, s.len};
}

StringValue pushed_string() {
    uint32_t len = load_u32(stack_top(4)) & 0xFF;
    stack_top(4 + len);
    return StringValue{g_sp + 4, len};
}

void drop_pushed_string() {
    // This is the size push_string reserved, worked out from the low byte of the length word.
    uint32_t size = 4 + ((load_u32(stack_top(4)) & 0xFF) + 3) / 4 * 4;
    stack_top(size);
    g_sp += size;
}

StringValue to_accumulator(StringValue v) {
    if (v.addr != kStringAccumulator && v.len) std::memmove(host(kStringAccumulator), host(v.addr), v.len);
    return StringValue{kStringAccumulator, v.len};
}

} // namespace zorb
