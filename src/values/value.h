// A value as the evaluator produces it: a NumericValue, or a StringValue (address and length);
// and the slot operations that read and write values where variables keep them.
#pragma once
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

struct Value {
    NumericValue n;
    StringValue s;
    bool is_string;
};

inline Value number_value(NumericValue n) { return Value{n, {0, 0}, false}; }
inline Value int_value(int32_t i) { return Value{make_int(i), {0, 0}, false}; }
inline Value string_value(uint32_t addr, uint32_t len) { return Value{{0, 0}, {addr, len}, true}; }

// The slot of a variable, array element or indirection.
struct VarRef {
    uint32_t addr;
    uint8_t type;
};

NumericValue load_number(uint32_t addr, uint8_t type);
void store_number(uint32_t addr, uint8_t type, NumericValue v);
StringValue load_string(uint32_t addr, uint8_t type);
// Copies the string into the variable's block (descriptor at `desc`), allocating as needed.
void assign_string(uint32_t desc, StringValue v);
// Writes a string with its CR at an address ($ target).
void store_cr_string(uint32_t addr, StringValue v);

// String temporaries on the interpreter stack.
void push_string(StringValue v);
StringValue pop_string(); // back to the start of the StringAccumulator

// Copies a string to the StringAccumulator (if it is not there already).
StringValue to_accumulator(StringValue v);

} // namespace zorb
