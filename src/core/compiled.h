// Compiled statements: a statement that has run once is remembered at its address while the
// lookup generation holds, as a handler with what it resolved (branch targets, where its
// expression starts), and from then on runs by one dispatch without reading its syntax again.
// What invalidates an entry: whatever moves the generation (see LookupEntry). The text each form
// was made from is watched (write_watch.h) and every target in it comes from that text or from a
// remembered walk, whose bytes are watched too, so a store into any of them forgets the form.
// A handler that evaluates an expression checks the generation again after it: the expression
// may have run a function that changed what the form depends on.
#pragma once
#include <cstdint>

#include "core/executor.h"
#include "values/variables.h"

namespace zorb {

struct CompiledStatement;
using CompiledRun = Flow (*)(CompiledStatement &c);

// Every statement that runs gets an entry, compiled or not (then its form runs it from its
// bytes), and each entry remembers its exits: for the last two ways it ended (its Flow and g_p's
// address), where the statement after it started when no more than spaces, a ":" or a line entry
// with nothing to do but start the line lay between (remember_exit in the executor). The executor
// goes on there at once while no signal waits. An exit depends only on the bytes from the end to
// the next statement, which are watched, and on TRACE being off: exits are remembered only then,
// and TRACE forgets everything as it goes on.
struct alignas(64) CompiledStatement {
    uint64_t key; // generation and the statement's address (before its spaces)
    CompiledRun run;
    uint32_t at;                 // where the statement's operands start, or the jump's target line
    uint32_t to[2];              // continuations, 0 while not known (per form)
    uint8_t flow[2];             // how each continuation goes on (a Flow)
    uint64_t exit_from[2] = {};  // a Flow in the high half, g_p's address in the low half; 0: none
    uint32_t exit_to[2] = {};    // where the statement after that exit starts
    uint16_t exit_entry[2] = {}; // and the index of its entry
    uint32_t more = 0;           // one more operand (per form)
};
static_assert(sizeof(CompiledStatement) == 64);
inline constexpr uint32_t kCompiledEntries = 1024;
extern CompiledStatement g_compiled[kCompiledEntries];

void forget_compiled(); // empties the table (when the generations start again)

inline uint32_t compiled_index(uint32_t at) { return (at ^ (at >> 10)) & (kCompiledEntries - 1); }
inline CompiledStatement &compiled_entry(uint32_t at) { return g_compiled[compiled_index(at)]; }
// The compiled form of the statement at `at`, or nullptr.
inline CompiledStatement *compiled_statement(uint32_t at) {
    CompiledStatement &c = compiled_entry(at);
    return c.key == g_lookup_epoch + at ? &c : nullptr;
}
// True while `c`, made under `key`, still holds: not replaced and the generation unchanged.
inline bool still_compiled(const CompiledStatement &c, uint64_t key) {
    return c.key == key && key == g_lookup_epoch + uint32_t(key);
}
// The statement at `at` may be compiled: program text in the arena, not on the stack.
inline bool compilable(uint32_t at) { return rememberable_text(host(at)); }
// Watches the statement's line from `at` to its CR; false when no CR follows within a line's
// length (nothing is then compiled).
bool watch_rest_of_line(uint32_t at);

} // namespace zorb
