// Decoded expressions: a numeric expression evaluated twice at one place in the same lookup
// generation is decoded into a short list of operations (its variables' slots, its constants,
// its operators in the order the evaluator applies them) and from then on run from that list
// instead of the text, while the generation holds. Whatever could change the text or a lookup
// moves the generation (see LookupEntry), so the list always does what the text would.
#pragma once
#include <cstdint>

#include "values/value.h"
#include "values/variables.h"

namespace zorb {

struct DecodedEntry {
    uint64_t key;   // as a LookupEntry's: generation and the text address of the expression
    uint32_t first; // first operation in the pool
    uint16_t count; // operations; 0 while not decoded
    uint8_t end;    // length of the expression's text, spaces after it included
    uint8_t state;  // kSeen or kRefused while count is 0
};
static_assert(sizeof(DecodedEntry) == 16);
inline constexpr uint8_t kSeen = 1, kRefused = 2;
inline constexpr uint32_t kDecodedEntries = 1024;
extern DecodedEntry g_decoded[kDecodedEntries];

void forget_decoded(); // empties the table (when the generations start again)

inline DecodedEntry &decoded_entry(const uint8_t *p) {
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return g_decoded[(a ^ (a >> 10)) & (kDecodedEntries - 1)];
}

// Runs a decoded expression, leaving g_p after its text.
Value run_decoded(const DecodedEntry &d);
// After the text of an expression from `start` to g_p was evaluated to a number: decodes it into
// the entry, or marks it refused when it holds anything that is not decoded.
void decode_expression(DecodedEntry &d, const uint8_t *start);

} // namespace zorb
