// Variables: name classes, the chains of heap records and the lookups remembered from them,
// creation, arrays and their elements.
#pragma once
#include <cstdint>

#include "core/stack.h"
#include "core/text.h"
#include "core/write_watch.h"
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

// Lookups are remembered by the text position of the name while their generation holds:
// variables (their slot) and the names of FN and PROC calls (their definition). Whatever can
// change a name's record, the chains, the definitions or the text itself moves the generation:
// clearing the variables, creating one, switching the real mode, a store into the name's text or
// into a record's link or name (write_watch.h), memory loaded from a file, a star command, machine
// code, a library installed or dropped, a scan of the definitions. Text on the interpreter stack
// (EVAL's) is never remembered: the stack is rewritten without notice.
struct LookupEntry {
    uint64_t key;   // generation in the high half, the text's address in the low half
    uint32_t slot;  // a variable's slot, or the address of a definition's text after its name
    uint8_t type;   // a variable's slot type, or whether a call's name ends in "("
    uint8_t length; // the extent of the name as written
    uint8_t spaces; // spaces after the name, or kIndirectionFollows when "?" or "!" comes next
};
inline constexpr uint8_t kIndirectionFollows = 0xFF;
static_assert(sizeof(LookupEntry) == 16);
inline constexpr uint32_t kLookupEntries = 1024;
extern LookupEntry g_lookups[kLookupEntries];
extern uint64_t g_lookup_epoch; // the current generation, shifted to the high half

// Empties the table and starts the generations again (before they could reach the text half).
void restart_lookups();
inline void forget_lookups() {
    g_lookup_epoch += uint64_t(1) << 32;
    if (int64_t(g_lookup_epoch) < 0) restart_lookups();
}

inline LookupEntry &lookup_entry(const uint8_t *p) {
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return g_lookups[(a ^ (a >> 10)) & (kLookupEntries - 1)];
}
// The remembered lookup of the name at p, or nullptr. Only text in the arena (below 4 GB) is
// remembered; the key of any other text has a later generation than every entry.
inline const LookupEntry *remembered_lookup(const uint8_t *p) {
    const LookupEntry &e = lookup_entry(p);
    return e.key == g_lookup_epoch + reinterpret_cast<uintptr_t>(p) ? &e : nullptr;
}
// Text a result may be remembered for: in the arena (below 4 GB) and not on the stack.
inline bool rememberable_text(const uint8_t *p) {
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return a >> 32 == 0 && (uint32_t(a) < g_sp || uint32_t(a) >= g_stack_base);
}
// Remembers the lookup of the name at p (length bytes), watching the text it was read from.
void remember_lookup(const uint8_t *p, uint32_t slot, uint8_t type, size_t length);
// Appends a record for the name at `p` to the chain (link address from find_variable). Raises
// `refusal` for names beginning with "@".
VarRef create_variable(const uint8_t *p, uint32_t link, int refusal);

// The slot that the text at g_p names (variable, element, indirection); moves g_p past it.
// `create`: a missing variable is created (assignment, INPUT, READ); else "No such variable".
// Returns the type kNotAVariable, g_p unchanged, when the text is not a variable at all.
inline constexpr uint8_t kNotAVariable = 0xFF;
VarRef variable_slot(bool create);
// A store by indirection into the slot is coming: forgets what it may change (write_watch.h). A
// $ target may take up to 256 bytes.
void note_store(VarRef ref);
// What follows a variable or element (at g_p): "?" or "!" make it the base of an indirection.
VarRef indirection_after(VarRef ref, bool create);
inline VarRef after_variable(VarRef ref, bool create) {
    skip_spaces();
    if ((*g_p == '?' || *g_p == '!') && ref.type != kSlotStringVar) return indirection_after(ref, create);
    return ref;
}
// The static integer variables "@%" to "Z%": their slots in the fixed data, and whether the name
// of one (a capital and "%" not followed by "(") starts at p.
inline uint32_t static_variable_slot(uint8_t capital) {
    return kArenaBase + 4u * uint32_t(capital - '@');
}
// Stores a number into a static integer variable, whose slot lies in fixed data.
inline void store_static_int(uint32_t slot, NumericValue v) {
    if (v.hi == 0) store_u32(host(slot), v.lo);
    else store_number_slot(slot, kSlotInt, v);
}
inline bool static_variable_at(const uint8_t *p) {
    return p[0] >= '@' && p[0] <= 'Z' && p[1] == '%' && p[2] != '(';
}
// A static integer variable with no space or indirection after it, the commonest reference.
inline bool bare_static_variable_at(const uint8_t *p) {
    return static_variable_at(p) && p[2] != ' ' && p[2] != '?' && p[2] != '!';
}
// The same as a test: false when the text is not a variable. A bare static integer variable is
// taken at once.
inline bool variable_reference(VarRef &out, bool create) {
    if (bare_static_variable_at(g_p)) {
        out = VarRef{static_variable_slot(*g_p), kSlotInt};
        g_p += 2;
        return true;
    }
    out = variable_slot(create);
    return out.type != kNotAVariable;
}

// Address of an element of the array whose slot is given: evaluates the subscripts at g_p
// (after the "(") and the ")". "Bad use of array" when it is not dimensioned.
uint32_t element_address(uint32_t slot, uint8_t element_type);
// The block of the array whose slot is given; "Bad use of array" when it is not dimensioned (a
// dimensioned block holds at least its count of dimensions and one size).
inline uint32_t array_block(uint32_t slot) {
    uint32_t block = peek32(slot);
    if (block == 0 || *mem(block, 5) == 0) raise_error(kErrBadUseOfArray);
    return block;
}
uint32_t array_element_count(uint32_t block);
constexpr uint32_t element_size(uint8_t type) {
    switch (type & ~kSlotArray) {
    case kSlotInt: return 4;
    case kSlotReal40: return 5;
    case kSlotReal64: return 8;
    default: return 6;
    }
}
uint32_t array_elements(uint32_t block); // address of the first element

// Statements and functions on variables.
void statement_dim();
void statement_swap();
void array_assignment(VarRef target);
Value function_dim();
Value function_sum();

} // namespace zorb
