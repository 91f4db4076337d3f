// A value as the evaluator produces it: a NumericValue, or a StringValue (address and length);
// and the slot operations that read and write values where variables keep them.
#pragma once
#include <bit>
#include <cstdint>

#include "core/arena.h"
#include "values/numeric.h"

namespace zorb {

// Slot type codes.
enum SlotType : uint8_t {
    kSlotByte = 0,
    kSlotInt = 4,
    kSlotReal40 = 5,
    kSlotReal64 = 8,
    kSlotString = 0x80,    // CR-terminated string at an address ($)
    kSlotStringVar = 0x81, // string variable through a StringDescriptor
    kSlotArray = 0x40,     // added for a whole array
};

struct StringValue {
    uint32_t addr;
    uint32_t len;
};

// A number or a string in two 64-bit words, so that it travels in registers and is never
// assembled from narrower stores (which stalls store forwarding on every factor).
struct Value {
    uint64_t bits;      // NumericValue (hi, lo) or StringValue (addr, len), as laid out in memory
    uint64_t is_string;
    NumericValue num() const { return std::bit_cast<NumericValue>(bits); }
    StringValue str() const { return std::bit_cast<StringValue>(bits); }
};

inline Value number_value(NumericValue n) { return Value{std::bit_cast<uint64_t>(n), 0}; }
inline Value int_value(int32_t i) { return number_value(make_int(i)); }
inline Value string_value(uint32_t addr, uint32_t len) {
    return Value{std::bit_cast<uint64_t>(StringValue{addr, len}), 1};
}
inline Value string_value(StringValue s) { return string_value(s.addr, s.len); }

// The slot of a variable, array element or indirection.
struct VarRef {
    uint32_t addr;
    uint8_t type;
};

NumericValue load_number_slot(uint32_t addr, uint8_t type);
void store_number_slot(uint32_t addr, uint8_t type, NumericValue v);
// Integer and 40-bit real slots are the common cases: kept inline.
inline NumericValue load_number(uint32_t addr, uint8_t type) {
    if (type == kSlotInt) return make_int(int32_t(peek32(addr)));
    if (type == kSlotReal40) {
        const uint8_t *p = mem(addr, 5);
        return NumericValue{p[4], load_u32(p)};
    }
    return load_number_slot(addr, type);
}
inline void store_number(uint32_t addr, uint8_t type, NumericValue v) {
    if (type == kSlotInt && v.hi == 0) return poke32(addr, v.lo);
    if (type == kSlotReal40 && v.hi != 0 && v.hi <= 255) {
        uint8_t *p = mem(addr, 5);
        store_u32(p, v.lo);
        p[4] = uint8_t(v.hi);
        return;
    }
    store_number_slot(addr, type, v);
}
StringValue load_string(uint32_t addr, uint8_t type);
// Copies the string into the variable's block (descriptor at `desc`), allocating as needed.
void assign_string(uint32_t desc, StringValue v);
// Writes a string with its CR at an address ($ target).
void store_cr_string(uint32_t addr, StringValue v);

// String temporaries on the interpreter stack.
void push_string(StringValue v);
StringValue pop_string(); // back to the start of the StringAccumulator
StringValue pushed_string(); // the string on top, where it lies
void drop_pushed_string();

// Copies a string to the StringAccumulator (if it is not there already).
StringValue to_accumulator(StringValue v);

} // namespace zorb
