// The statement executor's main loop: next_line, after_statement and next_statement, the signal
// checks and event servicing.
#include "core/executor.h"

#include <cstdio>
#include <cstring>

#include "core/compiled.h"
#include "core/control.h"
#include "core/frames.h"
#include "core/interpreter.h"
#include "core/output.h"
#include "core/text.h"
#include "core/tokens.h"
#include "core/walks.h"
#include "host/keys.h"
#include "values/system_variables.h"

namespace zorb {

Value g_fn_result;

[[noreturn]] void end_program() {
    close_all_channels();
    reset_stack();
    stopped_state();
}

// Runs the event handler at the head of the queue, as a GOSUB from the current position.
static bool service_event() {
    EventRecord e;
    if (!event_take(e)) return false;
    poke32(system_variable_slot("lparam%"), e.lparam);
    poke32(system_variable_slot("wparam%"), e.wparam);
    poke32(system_variable_slot("msg%"), e.msg);
    if (e.handler == 0) return false;
    push_frame(kGosubFrame, basic_address(g_p));
    g_p = mem(e.handler, 1);
    return true;
}

// after_statement's full check.
static void full_check() {
    escape_check();
    if (signal_set(kSignalEvent)) service_event();
}

void trace_line_number(uint16_t number) {
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, number ? "[%u] " : "[] ", unsigned(number));
    print_text(std::string_view(buf, size_t(n)));
}

static Flow skip_block(uint8_t closer, uint8_t opener, int error);

// The tokens that make a line's entry skip a block: ELSE, WHEN and OTHERWISE.
static constexpr struct SkippedAtLineStart {
    bool is[256] = {};
    constexpr SkippedAtLineStart() { is[kTokElse] = is[kTokWhen] = is[kTokOtherwise] = true; }
} kSkippedAtLineStart;

// next_line's entry when the line asks for more than a start: the end marker, TRACE, or ELSE,
// WHEN or OTHERWISE first. Kept apart: the common entry then saves no registers.
[[gnu::noinline]] static Flow line_entry(uint32_t line) {
    StaticArea &s = sa();
    uint8_t *h = mem(line, 4);
    if (h[0] == 0) {
        if (line >= s.page) end_program();
        reset_stack();
        stopped_state();
    }
    uint16_t number = load_u16(h + 1);
    if (s.trace_limit != 0 && number <= s.trace_limit) trace_line_number(number);
    g_p = h + 3;
    // The statement's own entry records it too; these paths can raise an error before that.
    if (kSkippedAtLineStart.is[*g_p]) {
        s.current_statement = line + 3;
        if (*g_p == kTokElse) return skip_block(kTokEndif, kTokThen, kErrMissingEndif);
        return skip_block(kTokEndcase, kTokOf, kErrMissingEndcase);
    }
    if (signal_flags().load(std::memory_order_relaxed) == 0) return Flow::Next;
    s.current_statement = line + 3;
    return quick_check() ? Flow::After : Flow::Next;
}

// next_line: g_p is at a line header.
static inline Flow next_line() {
    StaticArea &s = sa();
    uint32_t line = basic_address(g_p);
    const uint8_t *h = mem(line, 4);
    if (h[0] == 0 || s.trace_limit != 0 || kSkippedAtLineStart.is[h[3]]) return line_entry(line);
    g_p = h + 3;
    if (signal_flags().load(std::memory_order_relaxed) == 0) return Flow::Next;
    s.current_statement = line + 3;
    return quick_check() ? Flow::After : Flow::Next;
}

// From the line at g_p - 3 (whose first byte is ELSE, WHEN or OTHERWISE): on past the closer.
static Flow skip_block(uint8_t closer, uint8_t opener, int error) {
    uint32_t after = block_search(basic_address(g_p) - 3, closer, closer, closer, opener);
    if (after == 0) raise_error(error);
    g_p = host(after);
    return Flow::After;
}

// The statement at g_p from its bytes, by the statement table.
static Flow dispatch_bytes() {
    while (*g_p == ' ')
        ++g_p;
    return g_statement_table[*g_p++]();
}
// The form of a statement that is not compiled.
static Flow run_bytes(CompiledStatement &) { return dispatch_bytes(); }

// Remembers `to` as the newest exit of `c`, for statements that end as `from` says: 0, its index.
static int add_exit(CompiledStatement &c, uint64_t from, uint32_t to) {
    uint32_t end = uint32_t(from);
    if (to != end) watch(end, to + 1);
    c.exit_from[1] = c.exit_from[0];
    c.exit_to[1] = c.exit_to[0];
    c.exit_entry[1] = c.exit_entry[0];
    c.exit_from[0] = from;
    c.exit_to[0] = to;
    c.exit_entry[0] = uint16_t(compiled_index(to));
    return 0;
}

// Where the statement after one that ended as `from` says (a Flow and g_p's address, as in an
// exit) starts, when no more than spaces, a ":", an ELSE with the rest of its line or a line entry
// with nothing to do but start the line lies between; remembered as an exit of `c`, the bytes read
// watched. -1 when something else lies between (the end marker, a line starting ELSE, WHEN or
// OTHERWISE) or when TRACE is on.
[[gnu::noinline]] static int remember_exit(CompiledStatement &c, uint64_t from) {
    Flow f = Flow(from >> 32);
    uint32_t end = uint32_t(from), line = end;
    if (sa().trace_limit != 0) return -1;
    if (f != Flow::NextLine) {
        const uint8_t *p = host(end);
        while (*p == ' ')
            ++p;
        if (*p == ':') return add_exit(c, from, basic_address(p) + 1);
        if (*p == kTokElse) { // ELSE ends a THEN part: on past the line's CR, as statement_else goes
            if (!in_arena(basic_address(p), 256)) return -1; // the search stays in committed memory
            p = static_cast<const uint8_t *>(std::memchr(p, 13, 256));
            if (!p) return -1;
        } else if (*p != 13) {
            return add_exit(c, from, end); // a statement follows at once
        }
        line = basic_address(p) + 1;
    }
    if (!in_arena(line, 4)) return -1;
    const uint8_t *h = host(line);
    if (h[0] == 0 || kSkippedAtLineStart.is[h[3]]) return -1;
    return add_exit(c, from, line + 3);
}

// Runs the statement at `at` (g_p), then each that follows it through a remembered exit while no
// signal waits; returns how the last one run goes on.
static Flow run_from(uint32_t at) {
    StaticArea &s = sa();
    CompiledStatement *c = &compiled_entry(at);
    for (;;) {
        s.current_statement = at;
        if (__builtin_expect(c->key != g_lookup_epoch + at, 0)) {
            if (!compilable(at)) return dispatch_bytes();
            *c = CompiledStatement{g_lookup_epoch + at, run_bytes, 0, {0, 0}, {0, 0}};
        }
        Flow f = c->run(*c);
        if (c->key != g_lookup_epoch + at || signal_flags().load(std::memory_order_relaxed) != 0)
            return f;
        uint64_t from = uint64_t(f) << 32 | basic_address(g_p);
        if (__builtin_expect(c->exit_from[0] == from, 1)) {
            at = c->exit_to[0];
            c = &g_compiled[c->exit_entry[0]];
        } else {
            int k = c->exit_from[1] == from ? 1
                    : f == Flow::FnReturn   ? -1
                                            : remember_exit(*c, from);
            if (k < 0) return f;
            at = c->exit_to[k];
            c = &g_compiled[c->exit_entry[k]];
        }
        g_p = host(at);
    }
}

void run_statements(Flow f) {
    for (;;) {
        switch (f) {
        case Flow::NextLine: f = next_line(); continue;
        case Flow::FnReturn: return;
        case Flow::After:
            if (signal_flags().load(std::memory_order_relaxed) != 0) full_check();
            if (*g_p == 13) { // the CR's own entry, taken at once: the next line
                ++g_p;
                f = next_line();
                continue;
            }
            [[fallthrough]];
        case Flow::Next: f = run_from(basic_address(g_p));
        }
    }
}

void run_program() {
    StaticArea &s = sa();
    reset_stack();
    clear_variables();
    s.error_handler = 0;
    s.error_local_level = 0;
    for (uint32_t &h : s.event_handlers) h = 0;
    restore_data_pointer();
    g_p = mem(s.page, 1);
    run_statements(Flow::NextLine);
    raise_error(kErrNotInFunction); // "=" outside any function
}

void resume_at_handler() {
    // A handler that fails at once would loop without passing a statement boundary: closing the
    // window must still end it.
    quick_check();
    g_p = mem(sa().error_handler, 1);
    run_statements(Flow::Next);
    raise_error(kErrNotInFunction);
}

bool at_statement_end() {
    skip_spaces();
    uint8_t c = *g_p;
    return c == ':' || c == 13 || c == kTokElse;
}

void require_statement_end() {
    if (!at_statement_end()) raise_error(kErrSyntax);
}

void skip_to_statement_end() {
    bool in_string = false;
    const uint8_t *q = g_p;
    for (;; ++q) {
        uint8_t c = *q;
        if (c == 13) break;
        if (c == '"') in_string = !in_string;
        if (!in_string && (c == ':' || c == kTokElse)) break;
    }
    g_p = q;
}

// scan_line's walk when it is not remembered, kept apart: a remembered one then saves no registers.
[[gnu::noinline]] static const uint8_t *scan_line_afresh(uint32_t from, uint8_t c) {
    uint32_t found;
    const void *cr = std::memchr(g_p, 13, 256);
    if (!cr) raise_error(kErrSyntax); // a line overwritten without its CR
    const void *at = c == 13 ? nullptr : std::memchr(g_p, c, size_t(static_cast<const uint8_t *>(cr) - g_p));
    found = basic_address(at ? at : cr);
    watch(from, found + 1);
    remember_walk(from, c, found);
    return host(found);
}

// The first byte `c` or CR from g_p on, remembered as a walk from g_p's address.
static const uint8_t *scan_line(uint8_t c) {
    uint32_t from = basic_address(g_p), found;
    if (remembered_walk(from, c, found)) return host(found);
    return scan_line_afresh(from, c);
}

void skip_line() { g_p = scan_line(13) + 1; }

const uint8_t *first_else_or_end() { return scan_line(kTokElse); }

WalkEntry g_walks[kWalkEntries];

void forget_walks() { std::memset(g_walks, 0, sizeof g_walks); }

static uint32_t walk_to_line(uint32_t n) {
    uint32_t p = sa().page;
    uint32_t top = g_committed_top.load(std::memory_order_relaxed);
    for (;;) {
        if (p < kArenaBase || p > top - 3) raise_error(kErrAddressOutOfRange);
        const uint8_t *h = host(p);
        watch(p, p + 3);
        uint16_t number = h[0] == 0 ? 0xFFFF : load_u16(h + 1);
        if (number >= n) return number == n ? p : 0;
        p += h[0];
    }
}

// A line number's walk is remembered under the number; block walks start at line addresses,
// which are never below 65536.
uint32_t find_line(uint32_t n) {
    n &= 0xFFFF;
    uint32_t found;
    if (remembered_walk(n, 0, found)) return found;
    found = walk_to_line(n);
    remember_walk(n, 0, found);
    return found;
}

Flow goto_line(uint32_t n) {
    uint32_t line = find_line(n);
    if (line == 0) raise_error(kErrNoSuchLine);
    g_p = host(line);
    return Flow::NextLine;
}

} // namespace zorb
