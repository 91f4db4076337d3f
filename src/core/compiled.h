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

struct CompiledStatement {
    uint64_t key; // generation and the statement's address (before its spaces)
    CompiledRun run;
    uint32_t at;        // where the statement's operands start, or the jump's target line
    uint32_t to[2];     // continuations, 0 while not known (per form)
    uint8_t flow[2];    // how each continuation goes on (a Flow)
};
static_assert(sizeof(CompiledStatement) == 32);
inline constexpr uint32_t kCompiledEntries = 1024;
extern CompiledStatement g_compiled[kCompiledEntries];

void forget_compiled(); // empties the table (when the generations start again)

inline CompiledStatement &compiled_entry(uint32_t at) {
    return g_compiled[(at ^ (at >> 10)) & (kCompiledEntries - 1)];
}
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
