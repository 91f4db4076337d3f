// Assignment: = and the compound operators += -= *= /= AND= DIV= EOR= MOD= OR=, to numbers,
// strings, $ targets and whole arrays.
#include "values/assign.h"

#include <cstring>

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

// The rest of an assignment to a number, g_p at its operator. The target was found before the
// value is evaluated, as every assignment does.
static Flow assign_number(VarRef t) {
    if (*g_p == '=') { // the plain form, read as read_assignment_operator would
        ++g_p;
        store_number(t.addr, t.type, evaluate_number());
        return Flow::After;
    }
    uint8_t op = read_assignment_operator();
    NumericValue v = evaluate_number();
    if (op != '=') v = apply_compound(op, load_number(t.addr, t.type), v);
    store_number(t.addr, t.type, v);
    return Flow::After;
}

Flow statement_assignment() {
    VarRef t;
    if (!variable_reference(t, true)) raise_error(kErrSyntax);
    if (t.type & kSlotArray) {
        array_assignment(t);
        return Flow::After;
    }
    if (t.type < kSlotString) return assign_number(t);
    uint8_t op = read_assignment_operator();
    StringValue v = evaluate_string();
    if (op == '=') {
        assign_to(t, v);
    } else if (op == '+') {
        assign_to(t, appended(t, v));
    } else {
        raise_error(kErrMistake);
    }
    return Flow::After;
}

Flow statement_remembered_assignment() {
    const uint8_t *name = g_p - 1;
    if (const LookupEntry *e = remembered_lookup(name)) {
        uint8_t type = e->type, elem = uint8_t(type & ~kSlotArray);
        uint32_t slot = e->slot;
        const uint8_t *after = name + e->length;
        if (type <= kSlotReal64 && e->spaces != kIndirectionFollows) {
            g_p = after + e->spaces;
            return assign_number(VarRef{slot, type});
        }
        if ((type & kSlotArray) && elem <= kSlotReal64 && *after != ')') {
            g_p = after;
            return assign_number(after_variable(VarRef{element_address(slot, elem), elem}, true));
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
    if (*q != '=') return assign_number(target);
    ++g_p;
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

Flow statement_let() { return statement_assignment(); }

} // namespace zorb
