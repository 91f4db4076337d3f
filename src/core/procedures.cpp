// Procedures and functions. Definitions are found through the PROC and FN chains, filled by a
// scan of the libraries and the program on the first miss; a call remembers its definition by
// the text position of its name, as variable lookups are remembered.
#include "core/procedures.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/compiled.h"
#include "core/frames.h"
#include "core/interpreter.h"
#include "core/text.h"
#include "core/tokens.h"
#include "services/files/file_statements.h"
#include "values/assign.h"
#include "values/eval.h"
#include "values/variables.h"

namespace zorb {

static const void *g_native_stack_limit = nullptr;

void set_native_stack_limit(const void *limit) { g_native_stack_limit = limit; }

// The extent of a definition name at p: name characters, a suffix, and "(" when one follows.
static uint32_t name_length(const uint8_t *p, bool &has_paren) {
    uint32_t n = 0;
    while (continues_name(p[n])) ++n;
    if (p[n] == '%' || p[n] == '$' || p[n] == '#') ++n;
    has_paren = p[n] == '(';
    return n;
}

// The record of a name in the PROC or FN chain: the address of its value slot, or 0 (`link` is
// then the last link of the chain).
static uint32_t find_definition(uint32_t head, const uint8_t *name, uint32_t n, bool paren,
                                uint32_t &link) {
    link = head;
    for (uint32_t rec = peek32(head); rec != 0; link = rec, rec = peek32(rec)) {
        const uint8_t *stored = mem(rec + 4, n + 2);
        if (std::memcmp(stored, name, n) != 0) continue;
        if (paren ? (stored[n] == '(' && stored[n + 1] == 0) : stored[n] == 0)
            return rec + 4 + n + (paren ? 2 : 1);
    }
    return 0;
}

static void register_definition(uint32_t head, const uint8_t *name) {
    bool paren;
    uint32_t n = name_length(name, paren);
    uint32_t link;
    uint32_t slot = find_definition(head, name, n, paren, link);
    if (slot == 0) {
        StaticArea &s = sa();
        uint32_t rec = s.heap_top;
        uint32_t size = 4 + n + (paren ? 1 : 0) + 1 + 4;
        uint8_t *r = mem(rec, size);
        store_u32(r, 0);
        std::memcpy(r + 4, name, n);
        if (paren) r[4 + n] = '(';
        r[4 + n + (paren ? 1 : 0)] = 0;
        slot = rec + size - 4;
        watch(rec, slot + 4); // its link, name and definition: remembered calls depend on them
        s.heap_top = rec + size;
        poke32(link, rec);
        check_room();
    }
    poke32(slot, basic_address(name + n));
}

static void scan_lines(uint32_t line) {
    for (;;) {
        const uint8_t *h = mem(line, 4);
        if (h[0] == 0) return;
        mem(line, h[0]);
        const uint8_t *body = h + 3;
        if (body[0] == kTokDef) {
            // Spaces between DEF and PROC or FN are allowed: "DEF PROCname" is the usual spelling.
            const uint8_t *k = body + 1;
            while (*k == ' ') ++k;
            if ((k[0] == kTokProc || k[0] == kTokFn) && continues_name(k[1]))
                register_definition(k[0] == kTokFn ? kArenaBase + 324 : kArenaBase + 328, k + 1);
        }
        line += h[0];
    }
}

static void scan_definitions() {
    StaticArea &s = sa();
    forget_lookups(); // remembered calls may point at definitions the scan moves
    if (s.library_area != 0) scan_lines(s.library_area);
    scan_lines(s.page);
}

// Saves an array pointer or a string in a LocalFrame.
static void push_other_local(VarRef v) {
    if (v.type & kSlotArray) {
        push_frame(kLocalFrame, v.addr, v.type, peek32(v.addr));
        return;
    }
    StringValue s = load_string(v.addr, v.type);
    uint32_t words = (s.len + 3) / 4;
    uint32_t at = stack_alloc(16 + 4 * words);
    if (s.len) std::memmove(host(at + 16), host(s.addr), s.len);
    uint8_t *p = host(at);
    store_u32(p, kLocalFrame);
    store_u32(p + 4, v.addr);
    store_u32(p + 8, v.type);
    store_u32(p + 12, s.len);
}

// Saves a static integer variable (its slot is in fixed data) in a LocalFrame.
static inline void push_static_local(uint32_t slot) {
    push_frame(kLocalFrame, slot, kSlotInt, 0, load_u32(host(slot)));
}

// Saves a variable in a LocalFrame.
static inline void push_local(VarRef v) {
    if (v.type >= kSlotArray) return push_other_local(v);
    NumericValue n = load_number(v.addr, v.type);
    push_frame(kLocalFrame, v.addr, v.type, n.hi, n.lo);
}

// Restores and removes the LocalFrame on top, of an array pointer or a string.
static void pop_other_local(uint32_t addr, uint8_t type, uint32_t third) {
    if (type & kSlotArray) {
        poke32(addr, third);
        drop_frame(3);
        return;
    }
    uint32_t len = third & 0xFF, words = 3 + (len + 3) / 4;
    top_frame(words);
    StringValue s{g_sp + 16, len};
    if (type == kSlotStringVar) assign_string(addr, s);
    else store_cr_string(addr, s);
    drop_frame(words);
}

// Restores and removes the LocalFrame on top.
static inline void pop_local() {
    const uint8_t *f = top_frame(4) + 4; // never the last frame: its definition's lies above it
    uint32_t addr = load_u32(f);
    uint8_t type = f[4];
    uint32_t third = load_u32(f + 8);
    if (type >= kSlotArray) return pop_other_local(addr, type, third);
    uint32_t lo = load_u32(f + 12);
    if (type == kSlotInt && third == 0) { // store_number's first case, unpacked
        if (addr - kArenaBase <= kFixedDataSize - 4) store_u32(host(addr), lo); // a static variable
        else poke32(addr, lo);
    }
    else store_number(addr, type, NumericValue{third, lo});
    drop_frame(4);
}

uint32_t remove_minor_frames() {
    StaticArea &s = sa();
    for (;;) {
        uint32_t kind = top_frame_kind();
        if (kind == kLocalErrorFrame) {
            s.error_handler = frame_field(0);
            s.error_local_level = frame_field(1);
            drop_frame(2);
        } else if (kind == kLocalDataFrame) {
            s.data_pointer = frame_field(0);
            drop_frame(1);
        } else {
            return kind;
        }
    }
}

// A LocalFrame of a static integer variable holding an integer, the commonest, is restored at
// once; every other frame as pop_local and remove_minor_frames restore it.
uint32_t unwind_to_definition_frame() {
    for (;;) {
        if (uint64_t(g_sp) + 20 <= g_stack_base) {
            const uint8_t *f = host(g_sp);
            uint32_t addr = load_u32(f + 4);
            if (load_u32(f) == kLocalFrame && f[8] == kSlotInt && load_u32(f + 12) == 0 &&
                addr - kArenaBase <= kFixedDataSize - 4) {
                store_u32(host(addr), load_u32(f + 16));
                g_sp += 20;
                continue;
            }
        }
        uint32_t kind = unwind_minor_frames();
        if (kind != kLocalFrame) return kind;
        pop_local();
    }
}

// The actual argument at g_p for a formal of `type`: an array's pointer, a number as a whole
// word (see Value), or a string, which waits on the stack.
static uint64_t take_argument(uint8_t type) {
    if (type & kSlotArray) {
        VarRef a;
        skip_spaces();
        FoundVariable fv = find_variable(g_p);
        if (fv.is_name && !fv.found) raise_error(kErrNoSuchVariable);
        if (!variable_reference(a, false) || !(a.type & kSlotArray)) raise_error(kErrBadUseOfArray);
        if (a.type != type) raise_error(kErrTypeMismatch);
        return peek32(a.addr);
    }
    if (type >= kSlotString) {
        push_string(evaluate_string());
        return 0;
    }
    return std::bit_cast<uint64_t>(evaluate_number());
}

// Gives a formal the value its argument took (a string from the top of the stack).
static void bind_formal(uint32_t addr, uint8_t type, uint64_t value) {
    if (type & kSlotArray) poke32(addr, uint32_t(value));
    else if (type >= kSlotString) assign_to(VarRef{addr, type}, pop_string());
    else store_number(addr, type, std::bit_cast<NumericValue>(value));
}

// Formal lists remembered by the address of their "(" while the lookup generation holds, when
// every formal is a plain variable (a name, or an array's name with "()"): their slots, as their
// lookups gave them. The list's text is watched (write_watch.h); anything else a formal could
// name (an element, an indirection) is another place at each call, so such lists are not kept.
struct FormalsEntry {
    uint64_t key; // generation and the address of the "("
    uint32_t addrs[6];
    uint8_t types[6];
    uint8_t count;
    uint8_t body;    // the body's offset from the "("
    bool numbers;    // every formal is a number
};
static FormalsEntry g_formals[64];

void forget_formals() { std::memset(g_formals, 0, sizeof g_formals); }

static FormalsEntry &formals_entry(const uint8_t *def) {
    uintptr_t a = reinterpret_cast<uintptr_t>(def);
    return g_formals[(a ^ (a >> 6)) & 63];
}

// After the formals from `def` to `body` were read in the generation `epoch`: remembers them
// when that generation still holds and each formal is plain and remembered by its lookup.
static void remember_formals(const uint8_t *def, const uint8_t *body, uint64_t epoch) {
    if (epoch != g_lookup_epoch || body - def > 255 || !rememberable_text(def)) return;
    FormalsEntry f{};
    const uint8_t *p = def + 1;
    for (;;) {
        while (*p == ' ') ++p;
        if (f.count == std::size(f.addrs)) return;
        if (bare_static_variable_at(p)) {
            f.addrs[f.count] = static_variable_slot(*p);
            f.types[f.count] = kSlotInt;
            p += 2;
        } else {
            const LookupEntry *e = remembered_lookup(p);
            if (!e || e->spaces == kIndirectionFollows) return;
            f.addrs[f.count] = e->slot;
            f.types[f.count] = e->type;
            p += e->length;
            if ((e->type & kSlotArray) && *p++ != ')') return;
        }
        ++f.count;
        while (*p == ' ') ++p;
        uint8_t c = *p++;
        if (c == ')') break;
        if (c != ',') return;
    }
    if (p != body) return;
    f.numbers = std::all_of(f.types, f.types + f.count, [](uint8_t t) { return t < kSlotArray; });
    watch(basic_address(def), basic_address(body));
    f.key = epoch + reinterpret_cast<uintptr_t>(def);
    f.body = uint8_t(body - def);
    formals_entry(def) = f;
}

// The arguments at the caller's "(" for formals already saved: each evaluated and checked, then
// the formals given their values, last first.
static void bind_arguments(const uint8_t *caller, const uint32_t *addrs, const uint8_t *types,
                           uint32_t count) {
    uint64_t values[128];
    g_p = caller + 1;
    for (uint32_t i = 0; i < count; ++i) {
        values[i] = take_argument(types[i]);
        uint8_t c = next_char();
        bool last = i + 1 == count;
        if (c != (last ? ')' : ',')) raise_error(kErrIncorrectArguments);
    }
    for (uint32_t i = count; i-- > 0;) bind_formal(addrs[i], types[i], values[i]);
}

// bind_remembered for formals that are all numbers, when there is room for all their frames.
// Their slots were in committed memory when the list was remembered, and committed memory only
// grows: they are read and written in place. The frames are those push_local pushes, one
// after the other.
static void bind_numbers(const FormalsEntry &f) {
    uint32_t n = f.count;
    uint8_t *frame = host(stack_alloc(20 * n)) + 20 * n;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t addr = f.addrs[i];
        uint8_t type = f.types[i];
        const uint8_t *slot = host(addr);
        NumericValue v = type == kSlotInt      ? make_int(int32_t(load_u32(slot)))
                         : type == kSlotReal40 ? NumericValue{slot[4], load_u32(slot)}
                                               : load_number_slot(addr, type);
        frame -= 20;
        store_u32(frame, kLocalFrame);
        store_u32(frame + 4, addr);
        store_u32(frame + 8, type);
        store_u32(frame + 12, v.hi);
        store_u32(frame + 16, v.lo);
    }
    uint64_t values[std::size(f.addrs)]; // each a NumericValue, written and read whole
    ++g_p;
    for (uint32_t i = 0; i < n; ++i) {
        values[i] = std::bit_cast<uint64_t>(evaluate_number());
        if (next_char() != (i + 1 == n ? ')' : ',')) raise_error(kErrIncorrectArguments);
    }
    for (uint32_t i = n; i-- > 0;) {
        NumericValue v = std::bit_cast<NumericValue>(values[i]);
        uint8_t *slot = host(f.addrs[i]);
        if (f.types[i] == kSlotInt && v.hi == 0) store_u32(slot, v.lo);
        else if (f.types[i] == kSlotReal40 && v.hi - 1u < 255u) {
            store_u32(slot, v.lo);
            slot[4] = uint8_t(v.hi);
        } else {
            store_number_slot(f.addrs[i], f.types[i], v);
        }
    }
}

// bind_parameters for a remembered formal list (copied: a call among the arguments may replace
// the entry).
[[gnu::noinline]] static const uint8_t *bind_remembered(FormalsEntry f, const uint8_t *def) {
    if (f.numbers && uint64_t(sa().heap_top) + 1024 + 20 * f.count < g_sp) {
        bind_numbers(f);
        return def + f.body;
    }
    for (uint32_t i = 0; i < f.count; ++i) push_local(VarRef{f.addrs[i], f.types[i]});
    bind_arguments(g_p, f.addrs, f.types, f.count);
    return def + f.body;
}

// bind_parameters for two formals or more: `first` is saved, g_p after the comma that follows it.
// The formals' addresses and types are kept apart: each is written and read back whole.
[[gnu::noinline]] static const uint8_t *bind_parameter_list(const uint8_t *def, const uint8_t *caller,
                                                           VarRef first, uint64_t epoch) {
    uint32_t addrs[128];
    uint8_t types[128];
    addrs[0] = first.addr;
    types[0] = first.type;
    uint32_t count = 1;
    for (;;) {
        VarRef v;
        if (count == 128 || !variable_reference(v, true)) raise_error(kErrSyntax);
        push_local(v);
        addrs[count] = v.addr;
        types[count++] = v.type;
        uint8_t c = next_char();
        if (c == ')') break;
        if (c != ',') raise_error(kErrMissingClose);
    }
    const uint8_t *body = g_p;
    remember_formals(def, body, epoch);
    bind_arguments(caller, addrs, types, count);
    return body;
}

// bind_parameters for any formals but "(X%)", kept apart: the commonest binding then saves no
// registers. g_p at the caller's "(".
[[gnu::noinline]] static const uint8_t *bind_formals(const uint8_t *def) {
    const FormalsEntry &remembered = formals_entry(def);
    if (remembered.key == g_lookup_epoch + reinterpret_cast<uintptr_t>(def)) return bind_remembered(remembered, def);
    uint64_t epoch = g_lookup_epoch;
    const uint8_t *caller = g_p;
    g_p = def + 1;
    VarRef f;
    if (!variable_reference(f, true)) raise_error(kErrSyntax);
    push_local(f);
    uint8_t c = next_char();
    if (c == ',') return bind_parameter_list(def, caller, f, epoch);
    if (c != ')') raise_error(kErrMissingClose);
    const uint8_t *body = g_p;
    remember_formals(def, body, epoch);
    g_p = caller + 1;
    uint64_t value = take_argument(f.type);
    if (next_char() != ')') raise_error(kErrIncorrectArguments);
    bind_formal(f.addr, f.type, value);
    return body;
}

// Formals at `def` ("(" ... ")"), actual arguments at g_p ("(" ... ")"): all arguments are
// evaluated before any formal changes. Leaves g_p after the arguments; returns the body.
static const uint8_t *bind_parameters(const uint8_t *def) {
    if (!static_variable_at(def + 1) || def[3] != ')') return bind_formals(def);
    // "(X%)", read as bind_formals reads it
    uint32_t slot = static_variable_slot(def[1]);
    push_static_local(slot);
    ++g_p;
    NumericValue n = evaluate_number();
    if (next_char() != ')') raise_error(kErrIncorrectArguments);
    store_static_int(slot, n);
    return def + 4;
}

// The definition named at g_p (FN or PROC chain at `head`): its text after the name; `n` and
// `paren` give the name's extent at g_p. Remembered by the text position like variables.
static const uint8_t *definition_of(uint32_t head, uint32_t &n, bool &paren) {
    if (const LookupEntry *e = remembered_lookup(g_p)) {
        n = e->length;
        paren = e->type != 0;
        return host(e->slot);
    }
    if (!starts_name(*g_p)) raise_error(kErrBadCall);
    n = name_length(g_p, paren);
    uint32_t link;
    uint32_t slot = find_definition(head, g_p, n, paren, link);
    if (slot == 0) {
        scan_definitions();
        slot = find_definition(head, g_p, n, paren, link);
        if (slot == 0) raise_error(kErrNoSuchFnProc);
    }
    const uint8_t *def = mem(peek32(slot), 1);
    remember_lookup(g_p, basic_address(def), paren, n);
    return def;
}

// Steps 3-5 of a call, its frame at `frame` and its definition found, g_p after the call's name:
// the parameters, the return address. Returns the body's start and leaves g_p after the call's
// text, which is the return address unless `return_to` is not 0.
[[gnu::always_inline]] static inline const uint8_t *bind_call(uint32_t frame, const uint8_t *def, bool paren,
                                                           uint32_t return_to) {
    const uint8_t *body = def;
    if (paren) {
        if (*def != '(') raise_error(kErrSyntax);
        body = bind_parameters(def);
    }
    // The frame's room was checked as it was pushed, and committed memory only grows while a
    // program runs.
    store_u32(host(frame + 4), return_to != 0 ? return_to : basic_address(g_p));
    return body;
}

// Steps 1-5 of a call: the frame, the lookup, the parameters (as bind_call).
[[gnu::always_inline]] static inline const uint8_t *enter_definition(FrameKind kind, uint32_t head,
                                                                  uint32_t return_to = 0) {
    if (kind == kFnFrame) push_frame(kFnFrame, 0, sa().current_statement);
    else push_frame(kProcFrame, 0);
    uint32_t frame = g_sp;
    uint32_t n;
    bool paren;
    const uint8_t *def = definition_of(head, n, paren);
    g_p += n;
    return bind_call(frame, def, paren, return_to);
}

// How the executor goes into a body at g_p. One that begins on the next line is entered at once,
// as the executor would after the CR, when no signal waits to be checked.
static Flow body_flow() {
    if (*g_p != 13 || signal_flags().load(std::memory_order_relaxed) != 0) return Flow::After;
    sa().current_statement = basic_address(g_p);
    ++g_p;
    return Flow::NextLine;
}

Flow call_procedure(uint32_t return_to) {
    g_p = enter_definition(kProcFrame, kArenaBase + 328, return_to);
    return body_flow();
}

// PROC compiled (compiled.h): the definition's text after its name (at), the call's text after
// the name (to[0]), whether the name ends in "(" (flow[0]). The statement up to the end of the
// name is watched; the definition is its lookup's in the generation the entry is made in.
static Flow run_proc_call(CompiledStatement &c) {
    const uint8_t *def = host(c.at);
    bool paren = c.flow[0] != 0;
    push_frame(kProcFrame, 0);
    uint32_t frame = g_sp;
    g_p = host(c.to[0]);
    g_p = bind_call(frame, def, paren, 0);
    return body_flow();
}

Flow statement_proc() {
    uint32_t at = sa().current_statement;
    push_frame(kProcFrame, 0);
    uint32_t frame = g_sp;
    uint32_t n;
    bool paren;
    const uint8_t *def = definition_of(kArenaBase + 328, n, paren);
    g_p += n;
    // Made before the arguments run: what they change then makes the entry stale, as it should.
    if (compilable(at)) {
        watch(at, basic_address(g_p));
        compiled_entry(at) = CompiledStatement{g_lookup_epoch + at, run_proc_call, basic_address(def),
                                               {basic_address(g_p), 0}, {uint8_t(paren), 0}};
    }
    g_p = bind_call(frame, def, paren, 0);
    return body_flow();
}

// The body of a function whose frame is on top, g_p at the body: runs it to its "=".
static Value run_function_body() {
    uint32_t frame_level = g_sp;
    Flow start = body_flow();
    for (;;) {
        try {
            run_statements(start);
            return g_fn_result;
        } catch (const BasicError &e) {
            if (!trapped_inside(e, frame_level) || !handle_error(e)) throw;
            quick_check();
            g_p = mem(sa().error_handler, 1);
            start = Flow::After;
        }
    }
}

static inline void check_native_stack() {
    char here;
    if (&here < static_cast<const char *>(g_native_stack_limit)) raise_error(kErrNoRoom);
}

Value call_function() {
    check_native_stack();
    g_p = enter_definition(kFnFrame, kArenaBase + 324);
    return run_function_body();
}

Value call_remembered_function(const uint8_t *def, bool paren, const uint8_t *after_name) {
    check_native_stack();
    push_frame(kFnFrame, 0, sa().current_statement);
    uint32_t frame = g_sp;
    g_p = after_name;
    g_p = bind_call(frame, def, paren, 0);
    return run_function_body();
}

bool function_definition(const uint8_t *name, uint32_t &def, uint32_t &length, bool &paren) {
    if (const LookupEntry *e = remembered_lookup(name)) {
        def = e->slot;
        length = e->length;
        paren = e->type != 0;
        return true;
    }
    if (!starts_name(*name)) return false;
    length = name_length(name, paren);
    uint32_t link;
    uint32_t slot = find_definition(kArenaBase + 324, name, length, paren, link);
    if (slot == 0) return false;
    def = peek32(slot);
    if (!in_arena(def, 1)) return false;
    remember_lookup(name, def, paren, length);
    return true;
}

Flow statement_fn_result() {
    Value v = evaluate();
    // The result is kept before the unwinding, which can restore a string LOCAL over it.
    if (v.is_string) v = string_value(to_accumulator(v.str()));
    g_fn_result = v;
    if (unwind_to_definition_frame() != kFnFrame) raise_error(kErrNotInFunction);
    const uint8_t *frame = top_frame(2) + 4;
    g_p = mem(load_u32(frame), 1);
    sa().current_statement = load_u32(frame + 4);
    drop_frame(2);
    return Flow::FnReturn;
}

Flow statement_endproc() {
    if (unwind_to_definition_frame() != kProcFrame) raise_error(kErrNotInProcedure);
    g_p = mem(frame_field(0), 1);
    drop_frame(1);
    return Flow::After;
}

Flow statement_def() {
    skip_line();
    return Flow::NextLine;
}

static void clear_local(VarRef v) {
    if (v.type >= kSlotString) {
        if (v.type == kSlotStringVar) mem(v.addr, 6)[4] = 0;
        else *mem(v.addr) = 13;
    } else {
        store_number(v.addr, v.type, make_int(0));
    }
}

// A LOCAL variable saved: 0 or "" now, an array's elements each saved and cleared.
static void clear_local_target(VarRef v) {
    if (!(v.type & kSlotArray)) {
        clear_local(v);
        return;
    }
    uint32_t block = array_block(v.addr);
    uint8_t elem = uint8_t(v.type & ~kSlotArray);
    uint32_t n = array_element_count(block), size = element_size(elem);
    uint32_t at = array_elements(block);
    for (uint32_t k = 0; k < n; ++k) {
        push_local(VarRef{at + k * size, elem});
        clear_local(VarRef{at + k * size, elem});
    }
}

// LOCAL with two variables or more: every one is saved before any is cleared. `first` is saved;
// g_p at the comma after it.
[[gnu::noinline]] static Flow local_list(VarRef first) {
    uint32_t addrs[128]; // kept apart, as bind_parameter_list keeps them
    uint8_t types[128];
    addrs[0] = first.addr;
    types[0] = first.type;
    uint32_t count = 1;
    while (*g_p == ',') {
        ++g_p;
        VarRef v;
        if (count == 128 || !variable_reference(v, true)) raise_error(kErrSyntax);
        push_local(v);
        addrs[count] = v.addr;
        types[count++] = v.type;
        skip_spaces();
    }
    for (uint32_t i = 0; i < count; ++i) clear_local_target(VarRef{addrs[i], types[i]});
    return Flow::After;
}

// LOCAL once its first variable is found: saved, then a list, or cleared.
[[gnu::noinline]] static Flow local_after_first(VarRef v) {
    push_local(v);
    skip_spaces();
    if (*g_p == ',') return local_list(v);
    clear_local_target(v);
    return Flow::After;
}

// LOCAL of variables saves them in a definition: a LocalFrame or the definition's own on top.
static inline void require_definition_frame() {
    uint32_t kind = top_frame_kind();
    if (kind != kFnFrame && kind != kProcFrame && kind != kLocalFrame) raise_error(kErrNotInFnOrProc);
}

// LOCAL in every form but one static integer variable, kept apart: that one then saves no
// registers. g_p after the spaces that follow LOCAL.
[[gnu::noinline]] static Flow local_forms() {
    if (*g_p == kTokData) {
        ++g_p;
        push_frame(kLocalDataFrame, sa().data_pointer);
        return Flow::After;
    }
    if (*g_p == kTokError) {
        ++g_p;
        return Flow::After;
    }
    require_definition_frame();
    VarRef v;
    if (!variable_reference(v, true)) raise_error(kErrSyntax);
    if (v.type >= kSlotArray || *g_p == ' ' || *g_p == ',') return local_after_first(v);
    // One number and nothing after it, the commonest LOCAL, keeps nothing across a call.
    push_local(v);
    clear_local(v);
    return Flow::After;
}

// LOCAL compiled (compiled.h): one or two number variables, by their slots (at, to[1]) and types
// (flow[0], flow[1]; 0 for no second), and the text after the list (to[0]). The slots are those
// their lookups gave in the generation the entry is made in (so in committed memory: read and
// written in place); the statement's text is watched.
static inline void push_number_local(uint32_t addr, uint8_t type) {
    const uint8_t *slot = host(addr);
    NumericValue v = type == kSlotInt      ? make_int(int32_t(load_u32(slot)))
                     : type == kSlotReal40 ? NumericValue{slot[4], load_u32(slot)}
                                           : load_number_slot(addr, type);
    push_frame(kLocalFrame, addr, type, v.hi, v.lo);
}
static inline void clear_number_local(uint32_t addr, uint8_t type) {
    if (type == kSlotInt) store_u32(host(addr), 0);
    else store_number(addr, type, make_int(0));
}
static Flow run_local(CompiledStatement &c) {
    require_definition_frame();
    push_number_local(c.at, c.flow[0]);
    if (c.flow[1] != 0) {
        push_number_local(c.to[1], c.flow[1]);
        clear_number_local(c.to[1], c.flow[1]);
    }
    clear_number_local(c.at, c.flow[0]);
    g_p = host(c.to[0]);
    return Flow::After;
}

// After LOCAL at `at` ran from its text (the list from `list` to g_p) in the generation `epoch`:
// compiles it when that generation still holds and the list is one or two number variables,
// each a static integer or remembered by its lookup, with no space after a comma.
[[gnu::noinline]] static void compile_local(uint32_t at, const uint8_t *list, uint64_t epoch) {
    if (epoch != g_lookup_epoch || !compilable(at)) return;
    uint32_t slots[2] = {0, 0};
    uint8_t types[2] = {0, 0};
    const uint8_t *p = list;
    for (uint32_t n = 0;; ++n) {
        if (n == 2) return;
        if (bare_static_variable_at(p)) {
            slots[n] = static_variable_slot(*p);
            types[n] = kSlotInt;
            p += 2;
        } else {
            const LookupEntry *e = remembered_lookup(p);
            if (!e || e->spaces == kIndirectionFollows || e->type >= kSlotArray) return;
            slots[n] = e->slot;
            types[n] = e->type;
            p += e->length;
        }
        const uint8_t *q = p;
        while (*q == ' ') ++q;
        if (*q != ',') {
            if (g_p != p && g_p != q) return;
            break;
        }
        p = q + 1;
    }
    watch(at, basic_address(g_p));
    compiled_entry(at) = CompiledStatement{epoch + at, run_local, slots[0], {basic_address(g_p), slots[1]},
                                           {types[0], types[1]}};
}

// LOCAL from its text, then compiled when it can be.
Flow statement_local() {
    uint32_t at = sa().current_statement;
    uint64_t epoch = g_lookup_epoch;
    skip_spaces();
    const uint8_t *list = g_p;
    Flow f;
    if (!bare_static_variable_at(g_p) || g_p[2] == ',') {
        f = local_forms();
    } else { // one static integer variable, read as variable_reference reads it
        require_definition_frame();
        uint32_t slot = static_variable_slot(*g_p);
        g_p += 2;
        push_static_local(slot);
        store_u32(host(slot), 0);
        f = Flow::After;
    }
    compile_local(at, list, epoch);
    return f;
}


// INSTALL: appends a library (its name line, then its lines) to the LibraryArea above HIMEM.
Flow statement_install() {
    StaticArea &s = sa();
    StringValue name = evaluate_string();
    uint8_t file_name[256];
    std::memcpy(file_name, host(name.addr), name.len);
    file_name[name.len] = 13;
    uint32_t start = s.library_area;
    if (start == 0) {
        start = s.himem;
    } else {
        while (*mem(start) != 0) start += *host(start);
    }
    // The file is read first, after the room for its name line: a file that cannot be opened
    // leaves the installed libraries as they were.
    load_library(file_name, name.len, start + 255);
    if (s.library_area == 0) s.library_area = start;
    // The name line: length 255, number 0, a 0 byte, 250 bytes of the name buffer, CR.
    uint8_t *line = host(start);
    line[0] = 255;
    line[1] = line[2] = 0;
    line[3] = 0;
    std::memset(line + 4, 0, 250);
    std::memcpy(line + 4, file_name, name.len < 250 ? name.len + 1 : 250);
    line[254] = 13;
    s.fn_chain = s.proc_chain = 0;
    forget_lookups();
    // Every installed line must end with CR up to the end marker.
    uint32_t p = s.library_area;
    for (;;) {
        uint8_t len = *mem(p);
        if (len == 0) break;
        p += len;
        if (!in_arena(p - 1, 1) || *host(p - 1) != 13) {
            s.library_area = 0;
            raise_error(kErrBadLibrary);
        }
    }
    return Flow::After;
}

} // namespace zorb
