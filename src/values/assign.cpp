// Assignment: = and the compound operators += -= *= /= AND= DIV= EOR= MOD= OR=, to numbers,
// strings, $ targets and whole arrays.
#include "values/assign.h"

#include <cstring>

#include "core/compiled.h"
#include "core/static_area.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/arith.h"
#include "values/eval.h"
#include "values/strings.h"
#include "values/variables.h"

namespace zorb {

// The target's current value followed by v, built in the accumulator (for +=).
static StringValue appended(VarRef target, StringValue v) {
    uint8_t right[256];
    std::memcpy(right, host(v.addr), v.len);
    StringValue current = to_accumulator(load_string(target.addr, target.type));
    if (current.len + v.len > 255) raise_error(kErrStringTooLong);
    std::memcpy(host(kStringAccumulator + current.len), right, v.len);
    return StringValue{kStringAccumulator, current.len + v.len};
}

void assign_to(VarRef target, StringValue v) {
    if (target.type == kSlotStringVar) assign_string(target.addr, v);
    else store_cr_string(target.addr, v);
}

// The operator after the target: '=' for plain assignment, else the compound operator's byte.
static uint8_t read_assignment_operator() {
    uint8_t c = next_char();
    if (c == '=') return '=';
    bool compound = c == '+' || c == '-' || c == '*' || c == '/' || c == kTokAnd ||
                    c == kTokDiv || c == kTokEor || c == kTokMod || c == kTokOr;
    if (!compound || next_char() != '=') raise_error(kErrMistake);
    return c;
}

static NumericValue apply_compound(uint8_t op, NumericValue l, NumericValue r) {
    switch (op) {
    case '+': return add(l, r);
    case '-': return sub(l, r);
    case '*': return mul(l, r);
    case '/': return div(l, r);
    case kTokAnd: return and_(l, r);
    case kTokDiv: return int_div(l, r);
    case kTokEor: return eor(l, r);
    case kTokMod: return mod(l, r);
    default: return or_(l, r);
    }
}

// The operator of an assignment to a number, g_p at it: '=' or a compound operator's byte.
static uint8_t number_operator() {
    if (*g_p == '=') { // the plain form, read as read_assignment_operator would
        ++g_p;
        return '=';
    }
    return read_assignment_operator();
}

// The value of an assignment to a number (g_p at its expression) stored with operator `op`. The
// target was found before the value is evaluated, as every assignment does.
static Flow assign_value(VarRef t, uint8_t op) {
    NumericValue v = evaluate_number();
    if (op != '=') v = apply_compound(op, load_number(t.addr, t.type), v);
    store_number(t.addr, t.type, v);
    return Flow::After;
}

// The rest of an assignment to a number, g_p at its operator.
static Flow assign_number(VarRef t) { return assign_value(t, number_operator()); }

// Assignments to a number compiled (compiled.h): where the value's expression starts (at), the
// target's slot (to[0]) and, for an element, where its subscripts start (to[1]), the slot type
// (flow[0]) and the operator (flow[1]). The text from the statement to the value is watched; the
// slot is a static variable's or comes from a lookup of the generation the entry is made in.
static Flow run_static_assignment(CompiledStatement &c) {
    uint32_t slot = c.to[0];
    g_p = host(c.at);
    store_static_int(slot, evaluate_number());
    return Flow::After;
}

static Flow run_number_assignment(CompiledStatement &c) {
    VarRef t{c.to[0], c.flow[0]};
    uint8_t op = c.flow[1];
    g_p = host(c.at);
    return assign_value(t, op);
}

// An element's subscripts may run a function that changes what the entry was made from: the
// statement then goes on from its text.
static Flow run_element_assignment(CompiledStatement &c) {
    uint64_t key = c.key;
    uint32_t value = c.at;
    uint8_t elem = c.flow[0], op = c.flow[1];
    g_p = host(c.to[1]);
    VarRef t{element_address(c.to[0], elem), elem};
    if (!still_compiled(c, key)) return assign_number(after_variable(t, true));
    g_p = host(value);
    return assign_value(t, op);
}

// The value of an assignment to a string (g_p at its expression) stored with operator `op`: only
// "=" and "+=" are taken, the others refused once the value is known.
static Flow assign_string_value(VarRef t, uint8_t op) {
    StringValue v = evaluate_string();
    if (op == '=')
        assign_to(t, v);
    else if (op == '+')
        assign_to(t, appended(t, v));
    else
        raise_error(kErrMistake);
    return Flow::After;
}

// Assignments to a string variable compiled alike: its slot (to[0]) and the operator (flow[1]).
static Flow run_string_assignment(CompiledStatement &c) {
    g_p = host(c.at);
    return assign_string_value(VarRef{c.to[0], kSlotStringVar}, c.flow[1]);
}

// An element of a one-dimensional array whose subscript is a static integer variable alone
// (the slot of that variable in `more`): the element found without reading the text. Any other
// array, or a subscript out of range, goes on as run_element_assignment, whose checks raise the
// error.
static Flow run_indexed_assignment(CompiledStatement &c) {
    uint32_t block = peek32(c.to[0]);
    uint8_t elem = c.flow[0];
    if (block != 0 && *mem(block, 5) == 1) {
        uint32_t sub = load_u32(host(c.more));
        if (sub < load_u32(host(block + 1))) {
            check_room(); // as the subscript's evaluation would
            g_p = host(c.at);
            return assign_value(VarRef{block + 5 + sub * element_size(elem), elem}, c.flow[1]);
        }
    }
    return run_element_assignment(c);
}

// Compiles the assignment being run, g_p at its value, when the generation is still `epoch`.
static void compile_assignment(CompiledRun run, VarRef target, uint8_t op, uint32_t subscripts,
                               uint64_t epoch) {
    uint32_t at = sa().current_statement;
    if (epoch != g_lookup_epoch || !compilable(at)) return;
    watch(at, basic_address(g_p));
    CompiledStatement &c = compiled_entry(at);
    c = CompiledStatement{
        epoch + at, run, basic_address(g_p), {target.addr, subscripts}, {target.type, op}};
    const uint8_t *sub = host(subscripts);
    if (run == run_element_assignment && static_variable_at(sub) && sub[2] == ')') {
        c.run = run_indexed_assignment;
        c.more = static_variable_slot(sub[0]);
    }
}

Flow statement_assignment() {
    VarRef t;
    if (!variable_reference(t, true)) raise_error(kErrSyntax);
    if (t.type & kSlotArray) {
        array_assignment(t);
        return Flow::After;
    }
    if (t.type < kSlotString) return assign_number(t);
    return assign_string_value(t, read_assignment_operator());
}

Flow statement_remembered_assignment() {
    const uint8_t *name = g_p - 1;
    if (const LookupEntry *e = remembered_lookup(name)) {
        uint64_t epoch = g_lookup_epoch;
        uint8_t type = e->type, elem = uint8_t(type & ~kSlotArray);
        uint32_t slot = e->slot;
        const uint8_t *after = name + e->length;
        if (type <= kSlotReal64 && e->spaces != kIndirectionFollows) {
            g_p = after + e->spaces;
            VarRef t{slot, type};
            uint8_t op = number_operator();
            compile_assignment(run_number_assignment, t, op, 0, epoch);
            return assign_value(t, op);
        }
        if (type == kSlotStringVar && e->spaces != kIndirectionFollows) {
            g_p = after + e->spaces;
            VarRef t{slot, type};
            uint8_t op = read_assignment_operator();
            compile_assignment(run_string_assignment, t, op, 0, epoch);
            return assign_string_value(t, op);
        }
        if ((type & kSlotArray) && elem <= kSlotReal64 && *after != ')') {
            g_p = after;
            VarRef t{element_address(slot, elem), elem};
            skip_spaces();
            if (*g_p == '?' || *g_p == '!') return assign_number(indirection_after(t, true));
            uint8_t op = number_operator();
            compile_assignment(run_element_assignment, VarRef{slot, elem}, op, basic_address(after), epoch);
            return assign_value(t, op);
        }
    }
    g_p = name;
    return statement_assignment();
}

Flow statement_static_assignment() {
    const uint8_t *name = g_p - 1;
    if (*g_p != '%' || g_p[1] == '(') return statement_remembered_assignment();
    const uint8_t *q = g_p + 1;
    while (*q == ' ') ++q;
    if (*q == '?' || *q == '!') return statement_remembered_assignment();
    VarRef target{static_variable_slot(*name), kSlotInt};
    g_p = q;
    uint8_t op = number_operator();
    compile_assignment(op == '=' ? run_static_assignment : run_number_assignment, target, op, 0, g_lookup_epoch);
    if (op != '=') return assign_value(target, op);
    store_static_int(target.addr, evaluate_number()); // the commonest statement of all
    return Flow::After;
}

// name() op list, or name() op other(): element by element in storage order.
void array_assignment(VarRef t) {
    uint8_t elem = uint8_t(t.type & ~kSlotArray);
    uint32_t block = array_block(t.addr);
    uint32_t n = array_element_count(block), size = element_size(elem);
    uint32_t at = array_elements(block);
    uint8_t op = read_assignment_operator();
    bool is_string = elem == kSlotStringVar;
    if (is_string && op != '=' && op != '+') raise_error(kErrMistake);
    skip_spaces();
    const uint8_t *start = g_p;
    VarRef other;
    if (variable_reference(other, false) && (other.type & kSlotArray)) {
        if (other.type != t.type) raise_error(kErrTypeMismatch);
        uint32_t ob = array_block(other.addr);
        if (array_element_count(ob) != n) raise_error(kErrTypeMismatch);
        uint32_t oat = array_elements(ob);
        for (uint32_t k = 0; k < n; ++k) {
            VarRef e{at + k * size, elem};
            if (is_string) {
                StringValue v = load_string(oat + k * size, elem);
                assign_string(e.addr, op == '+' ? appended(e, v) : v);
            } else {
                NumericValue v = load_number(oat + k * size, elem);
                if (op != '=') v = apply_compound(op, load_number(e.addr, elem), v);
                store_number(e.addr, elem, v);
            }
        }
        return;
    }
    g_p = start;
    // A list: one value applies to every element, several to the first elements in turn.
    uint32_t k = 0;
    for (;;) {
        if (k >= n) raise_error(kErrBadSubscript);
        Value v = evaluate();
        if (v.is_string != is_string) raise_error(kErrTypeMismatch);
        skip_spaces();
        bool single = k == 0 && *g_p != ',';
        uint32_t last = single ? n : k + 1;
        uint8_t copy[256]; // the list value, rebuilt per element: += uses the accumulator
        if (is_string) std::memcpy(copy, host(v.str().addr), v.str().len);
        for (uint32_t i = k; i < last; ++i) {
            VarRef e{at + i * size, elem};
            if (is_string) {
                StringValue sv{kStringAccumulator, v.str().len};
                std::memcpy(host(kStringAccumulator), copy, v.str().len);
                assign_string(e.addr, op == '+' ? appended(e, sv) : sv);
            } else {
                NumericValue nv = v.num();
                if (op != '=') nv = apply_compound(op, load_number(e.addr, elem), nv);
                store_number(e.addr, elem, nv);
            }
        }
        if (single || *g_p != ',') return;
        ++g_p;
        ++k;
    }
}

// After LET the target is taken as the statement table takes an assignment without it, so that
// LET's are remembered and compiled alike.
Flow statement_let() {
    skip_spaces();
    uint8_t c = *g_p;
    if (c >= '@' && c <= 'Z') return (++g_p, statement_static_assignment());
    if (c >= '_' && c <= 'z') return (++g_p, statement_remembered_assignment());
    return statement_assignment();
}

} // namespace zorb
