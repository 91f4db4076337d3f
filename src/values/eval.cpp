// The expression evaluator over the tokenized text: factors by a table of their first byte,
// operators applied by priority level (six levels, from OR and EOR up to ^). Numeric left
// operands wait in locals; string left operands wait on the interpreter stack as temporaries.
#include "values/eval.h"

#include <cstring>

#include "core/stack.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/arith.h"
#include "values/decoded.h"
#include "values/strings.h"
#include "values/variables.h"
#include "vdu/graphics/graphics_statements.h"

namespace zorb {

const uint8_t *g_p = nullptr;
uint32_t g_sp = 0;
uint32_t g_stack_base = 0;

void require_comma() {
    if (next_char() != ',') {
        --g_p;
        raise_error(kErrMissingComma);
    }
}

void missing_close() { raise_error(kErrMissingClose); }

OperatorLevels::OperatorLevels() {
    of[kTokOr] = of[kTokEor] = 1;
    of[kTokAnd] = 2;
    of[uint8_t('<')] = of[uint8_t('=')] = of[uint8_t('>')] = 3;
    of[uint8_t('+')] = of[uint8_t('-')] = 4;
    of[uint8_t('*')] = of[uint8_t('/')] = of[kTokMod] = of[kTokDiv] = 5;
    of[uint8_t('^')] = 6;
}
const OperatorLevels kLevels;

static Value apply_operators(Value l, uint8_t min_level, bool compared = false);

[[gnu::noinline]] static Value evaluate_text() {
    Value first = evaluate_factor();
    if (kLevels.of[*g_p] == 0) return first;
    return apply_operators(first, 1);
}

// An expression not run decoded: from the text, and a numeric one seen for the second time in
// this generation is then decoded.
[[gnu::noinline]] static Value evaluate_and_decode(DecodedEntry &d, const uint8_t *start) {
    uint64_t key = g_lookup_epoch + reinterpret_cast<uintptr_t>(start);
    Value v = evaluate_text();
    // Only text in the arena, and only while the generation held during the evaluation.
    if (key != g_lookup_epoch + reinterpret_cast<uintptr_t>(start) || key >> 32 != g_lookup_epoch >> 32)
        return v;
    if (d.key != key) d = DecodedEntry{key, nullptr, nullptr, 0, 0, v.is_string ? kRefused : kSeen};
    else if (d.count == 0 && d.state == kSeen) {
        if (v.is_string) d.state = kRefused;
        else decode_expression(d, start);
    }
    return v;
}

Value evaluate() {
    const uint8_t *start = g_p;
    DecodedEntry &d = decoded_entry(start);
    if (d.key == g_lookup_epoch + reinterpret_cast<uintptr_t>(start)) {
        if (d.direct) return run_direct(d);
        if (d.count) return run_list(d);
        if (d.state == kRefused) return evaluate_text();
    }
    return evaluate_and_decode(d, start);
}

static inline NumericValue truth(bool b) { return make_int(b ? -1 : 0); }

// The right operand of an operator of `level`: a factor with the operators above that level.
static inline Value right_operand(uint8_t level) {
    Value r = evaluate_factor();
    if (kLevels.of[*g_p] > level) r = apply_operators(r, uint8_t(level + 1));
    return r;
}

static inline NumericValue number_operand(uint8_t level) {
    Value r = right_operand(level);
    if (r.is_string) raise_error(kErrTypeMismatch);
    return r.num();
}

enum Relation : uint8_t { kLess, kEqual, kGreater, kLessEq, kNotEq, kGreaterEq, kShl, kSar, kShr };

// A comparison or shift whose first character `c` has been read.
static Value relation(Value l, uint8_t c) {
    skip_spaces();
    uint8_t c2 = *g_p;
    Relation rel = c == '<' ? kLess : c == '=' ? kEqual : kGreater;
    if (c2 == '<' || c2 == '=' || c2 == '>') {
        ++g_p;
        if (c2 != c) {
            uint8_t pair = uint8_t(c ^ c2); // order-free: '<'^'=' , '>'^'=' , '<'^'>'
            rel = pair == ('<' ^ '=') ? kLessEq : pair == ('>' ^ '=') ? kGreaterEq : kNotEq;
        } else if (c == '=') {
            raise_error(kErrSyntax);
        } else {
            bool third = *g_p == c;
            if (third) ++g_p;
            rel = c == '<' ? kShl : third ? kShr : kSar;
        }
    }
    if (rel >= kShl) {
        if (l.is_string) raise_error(kErrSyntax);
        NumericValue r = number_operand(3);
        return number_value(rel == kShl ? shl(l.num(), r) : rel == kSar ? sar(l.num(), r) : shr(l.num(), r));
    }
    int cmp;
    if (l.is_string) {
        push_string(l.str());
        Value r = right_operand(3);
        if (!r.is_string) raise_error(kErrTypeMismatch);
        cmp = compare_with_pushed(r.str());
    } else {
        cmp = compare(l.num(), number_operand(3));
    }
    bool t;
    switch (rel) {
    case kLess: t = cmp < 0; break;
    case kEqual: t = cmp == 0; break;
    case kGreater: t = cmp > 0; break;
    case kLessEq: t = cmp <= 0; break;
    case kNotEq: t = cmp != 0; break;
    default: t = cmp >= 0; break;
    }
    return number_value(truth(t));
}

// Applies the operators of `min_level` and above to the left operand, left to right, each
// taking as its right operand a factor with the operators above its own level. A string left
// operand only takes + and the comparisons. One comparison or shift at most per operand of AND,
// OR and EOR: a second one ends the expression.
// `compared`: a comparison, AND, OR or EOR has been applied in this loop already.
static Value apply_operators(Value l, uint8_t min_level, bool compared) {
    for (;;) {
        uint8_t c = *g_p;
        uint8_t level = kLevels.of[c];
        if (level < min_level) return l;
        if (l.is_string && level != 3 && !(level == 4 && c == '+')) return l;
        if (level == 3 && compared) return l;
        ++g_p;
        switch (level) {
        case 6: l = number_value(power(l.num(), number_operand(6))); break;
        case 5: {
            NumericValue r = number_operand(5);
            switch (c) {
            case '*': l = number_value(mul(l.num(), r)); break;
            case '/': l = number_value(div(l.num(), r)); break;
            case kTokMod: l = number_value(mod(l.num(), r)); break;
            default: l = number_value(int_div(l.num(), r)); break;
            }
            break;
        }
        case 4:
            if (l.is_string) {
                push_string(l.str());
                Value r = right_operand(4);
                if (!r.is_string) raise_error(kErrTypeMismatch);
                l = string_value(concatenate(r.str()));
            } else {
                NumericValue r = number_operand(4);
                l = number_value(c == '+' ? add(l.num(), r) : sub(l.num(), r));
            }
            break;
        case 3:
            l = relation(l, c);
            compared = true;
            break;
        case 2:
            l = number_value(and_(l.num(), number_operand(2)));
            compared = true;
            break;
        default:
            NumericValue r = number_operand(1);
            l = number_value(c == kTokOr ? or_(l.num(), r) : eor(l.num(), r));
            compared = true;
            break;
        }
    }
}

Value finish_right_operand(Value r, uint8_t level) {
    return kLevels.of[*g_p] > level ? apply_operators(r, uint8_t(level + 1)) : r;
}

Value continue_operators(Value l, uint8_t min_level, bool compared) {
    return apply_operators(l, min_level, compared);
}

// A string literal: copied into the accumulator; a doubled quote is one quote.
static Value string_literal() {
    uint8_t *acc = host(kStringAccumulator);
    uint32_t n = 0;
    for (;;) {
        uint8_t c = *g_p++;
        if (c == 13) {
            --g_p;
            raise_error(kErrMissingQuote);
        }
        if (c == '"') {
            if (*g_p != '"') break;
            ++g_p;
        }
        if (n < 255) acc[n] = c;
        ++n;
    }
    if (n > 255) raise_error(kErrStringTooLong);
    return string_value(kStringAccumulator, n);
}

static Value variable_factor() {
    VarRef r;
    if (!variable_reference(r, false)) raise_error(kErrSyntax);
    if (r.type & kSlotArray) raise_error(kErrBadUseOfArray);
    if (r.type >= kSlotString) return string_value(load_string(r.addr, r.type));
    return number_value(load_number(r.addr, r.type));
}

// The factor handlers, one per first byte of a factor; each leaves g_p after the factor and the
// spaces that follow it.

static Value factor_variable() {
    Value v = variable_factor();
    skip_spaces();
    return v;
}

static Value factor_name();

// A name starting with a capital: a static integer variable is the commonest factor, read in
// place unless an indirection operator follows it.
static Value factor_capital() {
    if (g_p[1] != '%' || g_p[2] == '(') return factor_name();
    const uint8_t *after = g_p + 2;
    while (*after == ' ') ++after;
    if (*after == '?' || *after == '!') return factor_variable();
    Value v = int_value(int32_t(load_u32(host(static_variable_slot(*g_p)))));
    g_p = after;
    return v;
}

// Any other name: a variable on the heap, most often looked up at this place before.
static Value factor_name() {
    const LookupEntry *e = remembered_lookup(g_p);
    if (!e) return factor_variable();
    uint8_t type = e->type;
    if (type & kSlotArray) {
        if (g_p[e->length] == ')') return factor_variable(); // a whole array: not a factor
        g_p += e->length;
        uint8_t elem = uint8_t(type & ~kSlotArray);
        VarRef r = after_variable(VarRef{element_address(e->slot, elem), elem}, false);
        Value v = r.type >= kSlotString ? string_value(load_string(r.addr, r.type))
                                        : number_value(load_number(r.addr, r.type));
        skip_spaces();
        return v;
    }
    if (e->spaces == kIndirectionFollows) return factor_variable();
    g_p += e->length + e->spaces;
    if (type == kSlotStringVar) return string_value(load_string(e->slot, kSlotStringVar));
    return number_value(load_number(e->slot, type));
}

// A decimal constant: short plain integers are most constants; anything else takes the full
// parser.
static Value factor_decimal() {
    uint32_t n = uint32_t(*g_p - '0');
    const uint8_t *q = g_p + 1;
    while (*q >= '0' && *q <= '9' && q - g_p < 9) n = n * 10 + uint32_t(*q++ - '0');
    Value v;
    if (*q != '.' && *q != 'E' && *q != 'e' && !(*q >= '0' && *q <= '9')) {
        g_p = q;
        v = int_value(int32_t(n));
    } else {
        v = number_value(parse_number_constant());
    }
    skip_spaces();
    return v;
}

static Value factor_function() {
    uint8_t c = *g_p++;
    Value v = g_function_table[c - kTokLineNumber]();
    skip_spaces();
    return v;
}

// Tokens that are not functions but can start a factor: REPORT$, DIM( and TINT(.
static Value factor_other_token() {
    uint8_t c = *g_p++;
    Value v;
    if (c == kTokReport && *g_p == '$') {
        ++g_p;
        v = report_string();
    } else if (c == kTokDim) {
        v = function_dim();
    } else if (c == kTokTint && *g_p == '(') {
        ++g_p;
        v = function_tint();
    } else {
        raise_error(kErrSyntax);
    }
    skip_spaces();
    return v;
}

static Value factor_string_literal() {
    ++g_p;
    Value v = string_literal();
    skip_spaces();
    return v;
}

static Value factor_bracket() {
    ++g_p;
    Value v = evaluate();
    require_close();
    skip_spaces();
    return v;
}

static Value factor_minus() {
    ++g_p;
    Value f = evaluate_factor();
    if (f.is_string) raise_error(kErrTypeMismatch);
    return number_value(negate(f.num()));
}

static Value factor_plus() {
    ++g_p;
    Value f = evaluate_factor();
    if (f.is_string) raise_error(kErrTypeMismatch);
    return f;
}

static Value factor_point() {
    Value v = number_value(parse_number_constant());
    skip_spaces();
    return v;
}

static Value factor_radix() {
    Value v = number_value(parse_radix_constant());
    skip_spaces();
    return v;
}

// ^name: the address of a variable's slot.
static Value factor_address_of() {
    ++g_p;
    VarRef r;
    if (!variable_reference(r, false)) raise_error(kErrSyntax);
    skip_spaces();
    return int_value(int32_t(r.addr));
}

using FactorHandler = Value (*)();
static const struct FactorTable {
    FactorHandler at[256];
    FactorTable() {
        for (int c = 0; c < 256; ++c) {
            FactorHandler h = factor_variable; // indirection operators, and errors found there
            if (c >= '@' && c <= 'Z') h = factor_capital;
            else if (continues_name(uint8_t(c)) && c > '9') h = factor_name;
            else if (c >= '0' && c <= '9') h = factor_decimal;
            else if (c >= kTokLineNumber && c < kTokWhile) h = factor_function;
            else if (c >= 0x80 || (c >= 1 && c <= 0x0C)) h = factor_other_token;
            at[c] = h;
        }
        at[uint8_t('"')] = factor_string_literal;
        at[uint8_t('(')] = factor_bracket;
        at[uint8_t('-')] = factor_minus;
        at[uint8_t('+')] = factor_plus;
        at[uint8_t('.')] = factor_point;
        at[uint8_t('&')] = at[uint8_t('%')] = factor_radix;
        at[uint8_t('^')] = factor_address_of;
    }
} kFactorTable;

Value evaluate_factor() {
    check_room();
    skip_spaces();
    return kFactorTable.at[*g_p]();
}

} // namespace zorb
