// Decoded expressions: a numeric expression evaluated twice at one place in the same lookup
// generation is decoded into a short list of operations (its variables' slots, its constants,
// its operators in the order the evaluator applies them) and from then on run from that list
// instead of the text, while the generation holds. Whatever could change the text or a lookup
// moves the generation (see LookupEntry): the text decoded, with the byte that ended it, is
// watched (write_watch.h), so the list always does what the text would.
#pragma once
#include <cstdint>

#include "core/stack.h"
#include "values/value.h"
#include "values/variables.h"

namespace zorb {

struct DecodedOp; // one operation of a list (decoded.cpp)
// The value of an operation that takes nothing from the stack: a list of one runs by it alone.
using Direct = Value (*)(const DecodedOp &op);

struct DecodedEntry {
    uint64_t key;         // as a LookupEntry's: generation and the text address of the expression
    Direct direct;        // a list of one operation with a direct form: that form, else nullptr
    const DecodedOp *ops; // the list in the pool
    uint16_t count;       // operations; 0 while not decoded
    uint8_t end;          // length of the expression's text, spaces after it included
    uint8_t state;        // kSeen or kRefused while count is 0; kCalls when the list calls FNs
};
static_assert(sizeof(DecodedEntry) == 32);
inline constexpr uint8_t kSeen = 1, kRefused = 2, kCalls = 3;
inline constexpr uint32_t kDecodedEntries = 1024;
extern DecodedEntry g_decoded[kDecodedEntries];

void forget_decoded(); // empties the table (when the generations start again)

inline DecodedEntry &decoded_entry(const uint8_t *p) {
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return g_decoded[(a ^ (a >> 10)) & (kDecodedEntries - 1)];
}

// Runs a decoded expression, leaving g_p after its text: a direct form at once, any other list
// on a stack of values.
inline Value run_direct(const DecodedEntry &d) {
    check_room();
    g_p += d.end; // no operation reads the text position
    return d.direct(*d.ops);
}
Value run_list(const DecodedEntry &d);
// After the text of an expression from `start` to g_p was evaluated to a number: decodes it into
// the entry, or marks it refused when it holds anything that is not decoded.
void decode_expression(DecodedEntry &d, const uint8_t *start);

} // namespace zorb
