// Control structures: GOTO, GOSUB, RETURN, ON, FOR, NEXT, REPEAT, UNTIL, WHILE, ENDWHILE, IF,
// CASE, READ and RESTORE, with the line walks they share (remembered as walks.h says).
#include "core/control.h"

#include <cstring>

#include "core/compiled.h"
#include "core/error_statements.h"
#include "core/frames.h"
#include "core/interpreter.h"
#include "core/procedures.h"
#include "core/text.h"
#include "core/tokens.h"
#include "core/walks.h"
#include "services/files/file_statements.h"
#include "values/arith.h"
#include "values/assign.h"
#include "values/eval.h"
#include "values/strings.h"
#include "values/variables.h"
#include "vdu/vdu_statements.h"

namespace zorb {

static uint32_t walk_block(uint32_t line, uint8_t t1, uint8_t t2, uint8_t closer, uint8_t opener) {
    int depth = 0;
    for (;;) {
        const uint8_t *h = checked_line(line);
        uint8_t len = h[0];
        watch(line, line + (len > 4 ? len : 4));
        if (len == 0) return 0;
        uint8_t first = h[3];
        if ((first == t1 || first == t2) && depth == 0) return line + 4;
        if (first == closer) {
            if (depth == 0) return line + 4;
            --depth;
        }
        if (len > 4 && h[len - 2] == opener) ++depth;
        line += len;
    }
}

uint32_t block_search(uint32_t line, uint8_t t1, uint8_t t2, uint8_t closer, uint8_t opener) {
    uint32_t what = uint32_t(t1) | uint32_t(t2) << 8 | uint32_t(closer) << 16 | uint32_t(opener) << 24;
    uint32_t found;
    if (remembered_walk(line, what, found)) return found;
    found = walk_block(line, t1, t2, closer, opener);
    remember_walk(line, what, found);
    return found;
}

uint32_t next_data_line(uint32_t line, uint32_t *fallback) {
    for (;;) {
        const uint8_t *h = checked_line(line);
        if (h[0] == 0) {
            if (fallback) *fallback = line - 1;
            return 0;
        }
        if (h[3] == kTokData) return line + 3;
        line += h[0];
    }
}

void restore_data_pointer() {
    uint32_t fallback = 0;
    uint32_t p = next_data_line(sa().page, &fallback);
    sa().data_pointer = p ? p : fallback;
}

// GOTO or GOSUB to a line written as a number, compiled: its target line and, for GOSUB, the
// place RETURN comes back to.
static Flow run_goto(CompiledStatement &c) {
    g_p = host(c.at);
    return Flow::NextLine;
}

static Flow run_gosub(CompiledStatement &c) {
    push_frame(kGosubFrame, c.to[0]);
    g_p = host(c.at);
    return Flow::NextLine;
}

// The jump of GOTO or GOSUB to line n, g_p at the end of the statement; then the statement is
// compiled as `run` when its operand was a line number and nothing but spaces followed it.
static Flow jump_and_compile(const uint8_t *operand, int32_t n, CompiledRun run, uint32_t back) {
    uint32_t at = sa().current_statement;
    const uint8_t *end = g_p;
    Flow f = goto_line(uint32_t(n));
    while (*operand == ' ') ++operand;
    if (*operand != kTokLineNumber || !compilable(at)) return f;
    for (const uint8_t *q = operand + 4; q < end; ++q)
        if (*q != ' ') return f;
    watch(at, basic_address(end) + 1);
    compiled_entry(at) = CompiledStatement{g_lookup_epoch + at, run, basic_address(g_p), {back, 0}, {0, 0}};
    return f;
}

Flow statement_goto() {
    const uint8_t *operand = g_p;
    int32_t n = evaluate_integer();
    require_statement_end();
    return jump_and_compile(operand, n, run_goto, 0);
}

Flow statement_gosub() {
    const uint8_t *operand = g_p;
    int32_t n = evaluate_integer();
    uint32_t back = basic_address(g_p);
    push_frame(kGosubFrame, back);
    require_statement_end();
    return jump_and_compile(operand, n, run_gosub, back);
}

Flow statement_return() {
    if (unwind_minor_frames() != kGosubFrame) raise_error(kErrNotInSubroutine);
    g_p = mem(frame_field(0), 1);
    drop_frame(1);
    return Flow::After;
}

// A line number written after THEN, ELSE or an out-of-range ON: a GOTO with the end test.
static bool encoded_goto(Flow &f) {
    skip_spaces();
    if (*g_p != kTokLineNumber) return false;
    int32_t n = evaluate_integer();
    require_statement_end();
    f = goto_line(uint32_t(n));
    return true;
}

Flow statement_on() {
    skip_spaces();
    uint8_t t = *g_p;
    if (at_statement_end()) return statement_cursor_on();
    if (t == kTokError) {
        ++g_p;
        return statement_on_error();
    }
    static const uint8_t kEventTokens[5] = {kTokTimeFn, kTokClose, kTokMove, kTokSys, kTokMouse};
    const uint8_t *event = static_cast<const uint8_t *>(std::memchr(kEventTokens, t, 5));
    if (event) {
        ++g_p;
        int slot = int(event - kEventTokens);
        skip_spaces();
        sa().event_handlers[slot] = *g_p == kTokOff ? 0 : basic_address(g_p);
        skip_line();
        return Flow::NextLine;
    }
    int32_t k = evaluate_integer();
    uint8_t kind = next_char();
    if (kind != kTokGoto && kind != kTokGosub && kind != kTokProc) raise_error(kErrOnSyntax);
    bool in_range = k >= 1 && k <= 255;
    uint8_t sep = kind == kTokProc ? uint8_t(kTokProc) : uint8_t(',');
    for (int32_t i = 1; in_range && i < k; ++g_p) {
        uint8_t c = *g_p;
        if (c == ':' || c == 13 || c == kTokElse) {
            in_range = false;
            break;
        }
        if (c == sep) ++i;
    }
    if (!in_range) {
        while (*g_p != kTokElse) {
            if (*g_p == 13) raise_error(kErrOnRange);
            ++g_p;
        }
        ++g_p;
        Flow f;
        if (encoded_goto(f)) return f;
        return Flow::Next;
    }
    if (kind == kTokGoto) return goto_line(uint32_t(evaluate_integer()));
    if (kind == kTokGosub) {
        int32_t n = evaluate_integer();
        skip_to_statement_end();
        push_frame(kGosubFrame, basic_address(g_p));
        return goto_line(uint32_t(n));
    }
    const uint8_t *call = g_p;
    g_p = call;
    skip_to_statement_end();
    uint32_t end = basic_address(g_p);
    g_p = call;
    return call_procedure(end);
}

Flow statement_for() {
    VarRef v;
    if (!variable_reference(v, true) || v.type >= kSlotString || (v.type & kSlotArray))
        raise_error(kErrBadForVariable);
    if (next_char() != '=') raise_error(kErrMistake);
    store_number(v.addr, v.type, evaluate_number());
    if (next_char() != kTokTo) raise_error(kErrMissingTo);
    NumericValue limit = evaluate_number();
    NumericValue step = make_int(1);
    if (*g_p == kTokStep) {
        ++g_p;
        step = evaluate_number();
        if (is_zero(step)) raise_error(kErrStepZero);
    }
    push_frame(kForFrame, v.addr, v.type, limit.hi, limit.lo, step.hi, step.lo, basic_address(g_p));
    return Flow::After;
}

static bool negative(NumericValue v) {
    return v.hi == 0 ? int32_t(v.lo) < 0 : v.hi <= 255 ? (v.lo >> 31) != 0 : (v.hi >> 31) != 0;
}

// NEXT with a variable: drops the loops inside the one of that variable.
[[gnu::noinline]] static void match_for_variable() {
    VarRef v;
    if (!variable_reference(v, false)) raise_error(kErrSyntax);
    while (load_u32(top_frame(7) + 4) != v.addr) {
        drop_frame(7);
        if (unwind_minor_frames() != kForFrame) raise_error(kErrCantMatchFor);
    }
}

// One step of a loop whose variable, limit or step is not an integer, or whose integer step
// overflows: true when the loop is finished.
[[gnu::noinline]] static bool general_step(uint32_t addr, uint8_t type, NumericValue limit,
                                           NumericValue step) {
    NumericValue value = add(load_number(addr, type), step);
    store_number(addr, type, value);
    return negative(step) ? compare(value, limit) < 0 : compare(limit, value) < 0;
}

// One step of the loop whose FOR frame's fields are at f: back to the loop's body (true), or
// finished, its frame dropped. The fields are read one word at a time: the integer loop then
// keeps them in registers.
static inline bool loop_again(const uint8_t *f) {
    uint32_t addr = load_u32(f);
    uint8_t type = f[4];
    uint32_t limit_hi = load_u32(f + 8), limit = load_u32(f + 12);
    uint32_t step_hi = load_u32(f + 16), step = load_u32(f + 20);
    bool finished;
    int32_t sum;
    uint8_t *slot;
    if (type == kSlotInt && (limit_hi | step_hi) == 0 &&
        !__builtin_add_overflow(int32_t(load_u32(slot = mem(addr, 4))), int32_t(step), &sum)) {
        // Integer loops: the same add, store and compare without the general entries.
        store_u32(slot, uint32_t(sum));
        finished = int32_t(step) < 0 ? sum < int32_t(limit) : int32_t(limit) < sum;
    } else {
        finished =
            general_step(addr, type, NumericValue{limit_hi, limit}, NumericValue{step_hi, step});
    }
    if (!finished) {
        g_p = mem(load_u32(f + 24), 1);
        return true;
    }
    drop_frame(7);
    return false;
}

static Flow next_loops(uint32_t at);

// NEXT compiled (compiled.h): where the statement ends (at), the loop variable's slot or 0 when
// none is written (to[0]) and where the text after NEXT starts (to[1]). The statement's text and
// the byte that ends it are watched; the slot comes from a lookup of the entry's generation. When
// the loop on top is not a FOR loop, or not that variable's, the statement goes on from its text.
static Flow run_next(CompiledStatement &c) {
    uint32_t sp = g_sp;
    if (uint64_t(sp) + 32 <= g_stack_base && load_u32(host(sp)) == kForFrame) {
        const uint8_t *f = host(sp + 4);
        if (c.to[0] == 0 || load_u32(f) == c.to[0]) {
            if (!loop_again(f)) g_p = host(c.at);
            return Flow::After;
        }
    }
    g_p = host(c.to[1]);
    return next_loops(0);
}

// A NEXT of one loop named by a plain name, or of none, that ends its statement is compiled (g_p
// after the name, moved over the spaces that follow).
static void compile_next(uint32_t at, const uint8_t *operand, const uint8_t *name, uint32_t slot) {
    // A subscript or an indirection names a slot that can change from one run to the next.
    for (const uint8_t *q = name; q < g_p; ++q)
        if (*q == '(' || *q == '?' || *q == '!') return;
    if (name == g_p) slot = 0;
    if (!compilable(at) || !at_statement_end()) return;
    watch(at, basic_address(g_p) + 1);
    compiled_entry(at) = CompiledStatement{
        g_lookup_epoch + at, run_next, basic_address(g_p), {slot, basic_address(operand)}, {0, 0}};
}

// NEXT from its text, compiled when `at` (the statement's address) is not 0.
static Flow next_loops(uint32_t at) {
    const uint8_t *operand = g_p;
    for (;;) {
        if (unwind_minor_frames() != kForFrame) raise_error(kErrNotInFor);
        skip_spaces();
        const uint8_t *name = g_p;
        uint8_t c = *g_p;
        if (c != ':' && c != 13 && c != kTokElse && c != ',') match_for_variable();
        const uint8_t *f = top_frame(7) + 4;
        if (at) compile_next(at, operand, name, load_u32(f));
        at = 0;
        if (loop_again(f)) return Flow::After;
        skip_spaces();
        if (*g_p != ',') return Flow::After;
        ++g_p;
    }
}

Flow statement_next() { return next_loops(sa().current_statement); }

Flow statement_repeat() {
    push_frame(kRepeatFrame, basic_address(g_p));
    return Flow::After;
}

Flow statement_until() {
    if (unwind_minor_frames() != kRepeatFrame) raise_error(kErrNotInRepeat);
    if (evaluate_integer() == 0) {
        g_p = mem(frame_field(0), 1);
        return Flow::After;
    }
    drop_frame(1);
    return Flow::After;
}

// Skips forward over nested WHILE ... ENDWHILE to the matching ENDWHILE, byte by byte, taking
// each line header as next_line does (TRACE, the end of the program).
static Flow skip_to_endwhile() {
    StaticArea &s = sa();
    int depth = 1;
    for (;;) {
        uint8_t c = *g_p++;
        if (c == kTokWhile) ++depth;
        else if (c == kTokEndwhile && --depth == 0) return Flow::After;
        else if (c == 13) {
            const uint8_t *h = mem(basic_address(g_p), 4);
            if (h[0] == 0) end_program();
            uint16_t number = load_u16(h + 1);
            if (s.trace_limit != 0 && number <= s.trace_limit) {
                g_p = h;
                trace_line_number(number);
            }
            g_p = h + 3;
            s.current_statement = basic_address(g_p);
        }
    }
}

Flow statement_while() {
    push_frame(kWhileFrame, basic_address(g_p));
    if (evaluate_integer() != 0) return Flow::After;
    drop_frame(1);
    return skip_to_endwhile();
}

Flow statement_endwhile() {
    if (unwind_minor_frames() != kWhileFrame) raise_error(kErrNotInWhile);
    const uint8_t *after = g_p;
    g_p = mem(frame_field(0), 1);
    if (evaluate_integer() != 0) return Flow::After;
    drop_frame(1);
    g_p = after;
    return Flow::After;
}

// Where IF goes on after its condition (g_p after it), from the text that follows.
static Flow if_outcome(int32_t cond) {
    skip_spaces();
    if (cond != 0) {
        if (*g_p == kTokThen) {
            ++g_p;
            Flow f;
            if (encoded_goto(f)) return f;
        }
        return Flow::Next;
    }
    // The rest of the line decides: its first ELSE, or a THEN that ends it (a multi-line IF).
    const uint8_t *at = first_else_or_end();
    if (*at == kTokElse) {
        g_p = at + 1;
        Flow f;
        if (encoded_goto(f)) return f;
        return Flow::Next;
    }
    if (at > g_p && at[-1] == kTokThen) {
        uint32_t after = block_search(basic_address(at) + 1, kTokElse, kTokElse, kTokEndif, kTokThen);
        if (after == 0) raise_error(kErrMissingEndif);
        g_p = host(after);
        return Flow::After;
    }
    g_p = at + 1;
    return Flow::NextLine;
}

// An outcome of a compiled IF taken for the first time: remembered in the entry.
[[gnu::noinline]] static Flow first_if_outcome(CompiledStatement &c, uint64_t key, int32_t cond) {
    Flow f = if_outcome(cond);
    if (still_compiled(c, key)) {
        c.to[cond != 0] = basic_address(g_p);
        c.flow[cond != 0] = uint8_t(f);
    }
    return f;
}

// IF compiled: where its condition starts, and each outcome's continuation once taken.
static Flow run_if(CompiledStatement &c) {
    uint64_t key = c.key;
    g_p = host(c.at);
    int32_t cond = evaluate_integer();
    if (!still_compiled(c, key)) return if_outcome(cond);
    uint32_t to = c.to[cond != 0];
    if (to == 0) return first_if_outcome(c, key, cond);
    g_p = host(to);
    return Flow(c.flow[cond != 0]);
}

Flow statement_if() {
    uint32_t at = sa().current_statement;
    const uint8_t *cond_at = g_p;
    // Watched before the condition runs: a function in it may rewrite the line.
    bool compile = compilable(at) && watch_rest_of_line(at);
    uint64_t key = g_lookup_epoch + at;
    int32_t cond = evaluate_integer();
    if (!compile || key != g_lookup_epoch + at) return if_outcome(cond);
    CompiledStatement &c = compiled_entry(at);
    c = CompiledStatement{key, run_if, basic_address(cond_at), {0, 0}, {0, 0}};
    return first_if_outcome(c, key, cond);
}

Flow statement_case() {
    Value v = evaluate();
    if (next_char() != kTokOf) raise_error(kErrMissingOf);
    if (*g_p != 13) raise_error(kErrOfNotLast);
    if (v.is_string) push_string(v.str());
    uint32_t line = basic_address(g_p) + 1;
    for (;;) {
        uint32_t after = block_search(line, kTokWhen, kTokOtherwise, kTokEndcase, kTokOf);
        if (after == 0) raise_error(kErrMissingEndcase);
        g_p = host(after);
        if (*host(after - 1) != kTokWhen) break;
        bool matched = false;
        for (;;) {
            Value w = evaluate();
            if (w.is_string != v.is_string) raise_error(kErrTypeMismatch);
            if (!matched) {
                if (v.is_string) {
                    matched = compare_strings(pushed_string(), w.str()) == 0;
                } else {
                    matched = compare(v.num(), w.num()) == 0;
                }
            }
            skip_spaces();
            if (*g_p != ',') break;
            ++g_p;
        }
        if (matched) break;
        skip_line();
        line = basic_address(g_p);
    }
    if (v.is_string) drop_pushed_string();
    return Flow::After;
}

// The next DATA item's start, moving the pointer over separators and on to later DATA lines.
static const uint8_t *next_data_item() {
    StaticArea &s = sa();
    if (s.data_pointer == 0) raise_error(kErrOutOfData);
    uint32_t p = s.data_pointer;
    uint8_t c = *mem(p);
    if (c == ':') {
        while (*mem(p) != 13) ++p;
        c = 13;
    }
    if (c == 13) {
        uint32_t fallback = 0;
        p = next_data_line(p + 1, &fallback);
        if (p == 0) raise_error(kErrOutOfData);
    } else if (c != kTokData && c != ',') {
        s.current_statement = p;
        raise_error(kErrSyntax);
    }
    return mem(p + 1, 1);
}

Flow statement_read() {
    StaticArea &s = sa();
    skip_spaces();
    if (*g_p == '#') return statement_input_file();
    for (;;) {
        VarRef v;
        if (!variable_reference(v, true)) raise_error(kErrSyntax);
        if (v.type & kSlotArray) raise_error(kErrBadUseOfArray);
        const uint8_t *saved = g_p;
        uint32_t statement = s.current_statement;
        g_p = next_data_item();
        s.current_statement = basic_address(g_p);
        if (v.type >= kSlotString) {
            skip_spaces();
            StringValue str;
            if (*g_p == '"') {
                str = factor_string(); // the literal alone: what follows it is the separator
            } else {
                const uint8_t *start = g_p;
                while (*g_p != ',' && *g_p != 13) ++g_p;
                str = StringValue{basic_address(start), uint32_t(g_p - start) > 255 ? 255 : uint32_t(g_p - start)};
            }
            assign_to(v, str);
        } else {
            store_number(v.addr, v.type, evaluate_number());
        }
        skip_spaces();
        s.data_pointer = basic_address(g_p);
        g_p = saved;
        s.current_statement = statement;
        skip_spaces();
        if (*g_p != ',') return Flow::After;
        ++g_p;
    }
}

Flow statement_restore() {
    StaticArea &s = sa();
    skip_spaces();
    if (*g_p == kTokData) {
        ++g_p;
        if (top_frame_kind() != kLocalDataFrame) raise_error(kErrDataNotLocal);
        s.data_pointer = frame_field(0);
        drop_frame(1);
        return Flow::After;
    }
    if (*g_p == kTokError) {
        ++g_p;
        return statement_restore_error();
    }
    uint32_t line;
    if (at_statement_end()) {
        line = s.page;
    } else if (*g_p == '+') {
        ++g_p;
        int32_t n = evaluate_integer();
        if (n == 0) n = 1;
        // From the line holding this statement, n lines on.
        uint32_t p = s.page;
        uint32_t here = basic_address(g_p);
        for (;;) {
            const uint8_t *h = mem(p, 1);
            if (h[0] == 0 || (here >= p && here < p + h[0])) break;
            p += h[0];
        }
        for (int32_t i = 0; i < n; ++i) {
            if (*mem(p) == 0) raise_error(kErrNoSuchLine);
            p += *host(p);
        }
        line = p;
    } else {
        line = find_line(uint32_t(evaluate_integer()));
        if (line == 0) raise_error(kErrNoSuchLine);
    }
    uint32_t fallback = 0;
    uint32_t d = next_data_line(line, &fallback);
    s.data_pointer = d ? d : fallback;
    return Flow::After;
}

} // namespace zorb
