// Variables: name classes, the chains of heap records, creation, arrays and their elements.
#pragma once
#include <cstdint>

#include "core/text.h"
#include "values/value.h"

namespace zorb {

// Chain index of a name's first character (A-Z 0-25, "_" 26, "`" 27, a-z 28-53), -1 if none.
int chain_index(uint8_t c);

struct FoundVariable {
    bool is_name;      // false: the text does not start a name
    bool found;
    VarRef ref;        // when found
    uint32_t link;     // when not found: the address of the last link of the chain
    const uint8_t *end; // text after the name (suffix and "(" included)
};

// Looks the name at `p` up; does not move the text position.
FoundVariable find_variable(const uint8_t *p);

// Lookups are remembered by the text position of the name while this generation holds. Whatever
// can change a name's record, the chains or the text itself moves it: clearing the variables,
// switching the real mode, any store through indirection, text tokenized by EVAL, memory loaded
// from a file, a star command, a library installed or dropped.
extern uint64_t g_lookup_generation;
inline void forget_variable_lookups() { ++g_lookup_generation; }

// A found lookup: where the name's text was, its slot and the length of the name as written.
struct LookupEntry {
    const uint8_t *text;
    uint64_t generation;
    uint32_t slot;
    uint8_t type;
    uint8_t length;
};
inline constexpr uint32_t kLookupEntries = 1024;
extern LookupEntry g_lookups[kLookupEntries];

inline LookupEntry &lookup_entry(const uint8_t *p) {
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return g_lookups[(a ^ (a >> 10)) & (kLookupEntries - 1)];
}
// The remembered lookup of the name at p, or nullptr.
inline const LookupEntry *remembered_lookup(const uint8_t *p) {
    const LookupEntry &e = lookup_entry(p);
    return e.text == p && e.generation == g_lookup_generation ? &e : nullptr;
}
// Appends a record for the name at `p` to the chain (link address from find_variable). Raises
// `refusal` for names beginning with "@".
VarRef create_variable(const uint8_t *p, uint32_t link, int refusal);

// The slot that the text at g_p names (variable, element, indirection); moves g_p past it.
// `create`: a missing variable is created (assignment, INPUT, READ); else "No such variable".
// Returns the type kNotAVariable, g_p unchanged, when the text is not a variable at all.
inline constexpr uint8_t kNotAVariable = 0xFF;
VarRef variable_slot(bool create);
// What follows a variable or element (at g_p): "?" or "!" make it the base of an indirection.
VarRef indirection_after(VarRef ref, bool create);
inline VarRef after_variable(VarRef ref, bool create) {
    skip_spaces();
    if ((*g_p == '?' || *g_p == '!') && ref.type != kSlotStringVar) return indirection_after(ref, create);
    return ref;
}
// The same as a test: false when the text is not a variable.
inline bool variable_reference(VarRef &out, bool create) {
    out = variable_slot(create);
    return out.type != kNotAVariable;
}

// Address of an element given a dimensioned array's block: evaluates the subscripts at g_p
// (after the "(") and the ")".
uint32_t element_address(uint32_t block, uint8_t element_type);
uint32_t array_block(uint32_t slot); // "Bad use of array" when not dimensioned
uint32_t array_element_count(uint32_t block);
uint32_t element_size(uint8_t type);
uint32_t array_elements(uint32_t block); // address of the first element

// Statements and functions on variables.
void statement_dim();
void statement_swap();
void array_assignment(VarRef target);
Value function_dim();
Value function_sum();

} // namespace zorb
