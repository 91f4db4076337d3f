// The expression evaluator: seven priority levels over the tokenized text, the operator dispatch
// and the factor. Numeric left operands wait in locals; string left operands wait on the
// interpreter stack as temporaries.
#include "values/eval.h"

#include <cstring>

#include "core/stack.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/arith.h"
#include "values/strings.h"
#include "values/variables.h"

namespace zorb {

const uint8_t *g_p = nullptr;
uint32_t g_sp = 0;

void require_comma() {
    if (next_char() != ',') {
        --g_p;
        raise_error(kErrMissingComma);
    }
}

void require_close() {
    if (next_char() != ')') {
        --g_p;
        raise_error(kErrMissingClose);
    }
}

static Value level1(Value first);

// Bytes that can start a two-operand operator. An expression that is one factor followed by
// anything else (the common case) returns without passing through the levels.
static const struct OperatorBytes {
    bool is[256] = {};
    OperatorBytes() {
        for (uint8_t c : {'^', '*', '/', '+', '-', '<', '=', '>'}) is[c] = true;
        for (uint8_t t : {kTokMod, kTokDiv, kTokAnd, kTokOr, kTokEor}) is[t] = true;
    }
} kOperatorBytes;

Value evaluate() {
    Value first = evaluate_factor();
    if (!kOperatorBytes.is[*g_p]) return first;
    return level1(first);
}

NumericValue evaluate_number() {
    Value v = evaluate();
    if (v.is_string) raise_error(kErrTypeMismatch);
    return v.num();
}

int32_t evaluate_integer() { return to_integer(evaluate_number()); }

StringValue evaluate_string() {
    Value v = evaluate();
    if (!v.is_string) raise_error(kErrTypeMismatch);
    return v.str();
}

NumericValue factor_number() {
    Value v = evaluate_factor();
    if (v.is_string) raise_error(kErrTypeMismatch);
    return v.num();
}

int32_t factor_integer() { return to_integer(factor_number()); }

StringValue factor_string() {
    Value v = evaluate_factor();
    if (!v.is_string) raise_error(kErrTypeMismatch);
    return v.str();
}

static inline NumericValue truth(bool b) { return make_int(b ? -1 : 0); }

// Level 6: ^, left to right.
[[gnu::always_inline]] static inline Value level6(Value first) {
    Value l = first;
    while (!l.is_string && *g_p == '^') {
        ++g_p;
        Value r = evaluate_factor();
        if (r.is_string) raise_error(kErrTypeMismatch);
        l = number_value(power(l.num(), r.num()));
    }
    return l;
}

// Level 5: * / MOD DIV.
[[gnu::always_inline]] static inline Value level5(Value first) {
    Value l = level6(first);
    for (;;) {
        uint8_t c = *g_p;
        if (l.is_string || (c != '*' && c != '/' && c != kTokMod && c != kTokDiv)) return l;
        ++g_p;
        Value r = level6(evaluate_factor());
        if (r.is_string) raise_error(kErrTypeMismatch);
        switch (c) {
        case '*': l = number_value(mul(l.num(), r.num())); break;
        case '/': l = number_value(div(l.num(), r.num())); break;
        case kTokMod: l = number_value(mod(l.num(), r.num())); break;
        default: l = number_value(int_div(l.num(), r.num())); break;
        }
    }
}

// Level 4: + and -; + of two strings concatenates.
[[gnu::always_inline]] static inline Value level4(Value first) {
    Value l = level5(first);
    for (;;) {
        uint8_t c = *g_p;
        if (c != '+' && c != '-') return l;
        if (l.is_string) {
            if (c != '+') return l;
            ++g_p;
            push_string(l.str());
            Value r = level5(evaluate_factor());
            if (!r.is_string) raise_error(kErrTypeMismatch);
            l = string_value(concatenate(r.str()));
            continue;
        }
        ++g_p;
        Value r = level5(evaluate_factor());
        if (r.is_string) raise_error(kErrTypeMismatch);
        l = number_value(c == '+' ? add(l.num(), r.num()) : sub(l.num(), r.num()));
    }
}

enum Relation : uint8_t { kLess, kEqual, kGreater, kLessEq, kNotEq, kGreaterEq, kShl, kSar, kShr };

// Level 3: one comparison or shift, no chaining.
[[gnu::always_inline]] static inline Value level3(Value first) {
    Value l = level4(first);
    uint8_t c = *g_p;
    if (c != '<' && c != '=' && c != '>') return l;
    ++g_p;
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
        Value r = level4(evaluate_factor());
        if (r.is_string) raise_error(kErrTypeMismatch);
        l = number_value(rel == kShl ? shl(l.num(), r.num()) : rel == kSar ? sar(l.num(), r.num()) : shr(l.num(), r.num()));
        return l;
    }
    int cmp;
    if (l.is_string) {
        push_string(l.str());
        Value r = level4(evaluate_factor());
        if (!r.is_string) raise_error(kErrTypeMismatch);
        cmp = compare_with_pushed(r.str());
    } else {
        Value r = level4(evaluate_factor());
        if (r.is_string) raise_error(kErrTypeMismatch);
        cmp = compare(l.num(), r.num());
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

// Level 2: AND.
[[gnu::always_inline]] static inline Value level2(Value first) {
    Value l = level3(first);
    while (!l.is_string && *g_p == kTokAnd) {
        ++g_p;
        Value r = level3(evaluate_factor());
        if (r.is_string) raise_error(kErrTypeMismatch);
        l = number_value(and_(l.num(), r.num()));
    }
    return l;
}

// Level 1: OR, EOR.
static Value level1(Value first) {
    Value l = level2(first);
    for (;;) {
        uint8_t c = *g_p;
        if (l.is_string || (c != kTokOr && c != kTokEor)) return l;
        ++g_p;
        Value r = level2(evaluate_factor());
        if (r.is_string) raise_error(kErrTypeMismatch);
        l = number_value(c == kTokOr ? or_(l.num(), r.num()) : eor(l.num(), r.num()));
    }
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

Value evaluate_factor() {
    check_room();
    skip_spaces();
    uint8_t c = *g_p;
    Value v;
    if (c >= '@' && c <= 'Z' && g_p[1] == '%' && g_p[2] != '(') {
        // A static integer variable, the commonest factor: read in place unless an indirection
        // operator follows it.
        const uint8_t *after = g_p + 2;
        while (*after == ' ') ++after;
        if (*after != '?' && *after != '!') {
            g_p = after;
            return int_value(int32_t(load_u32(host(kArenaBase + 4u * uint32_t(c - '@')))));
        }
        v = variable_factor();
    } else if (continues_name(c) && c > '9') {
        v = variable_factor(); // the next commonest
    } else if (c >= kTokLineNumber && c < kTokWhile) {
        ++g_p;
        v = g_function_table[c - kTokLineNumber]();
    } else if (c >= 0x80 || (c >= 1 && c <= 0x0C)) {
        ++g_p;
        if (c == kTokReport && *g_p == '$') {
            ++g_p;
            v = report_string();
        } else if (c == kTokDim) {
            v = function_dim();
        } else {
            raise_error(kErrSyntax);
        }
    } else if (c >= '0' && c <= '9') {
        // Short plain integers are most constants; anything else takes the full parser.
        uint32_t n = uint32_t(c - '0');
        const uint8_t *q = g_p + 1;
        while (*q >= '0' && *q <= '9' && q - g_p < 9) n = n * 10 + uint32_t(*q++ - '0');
        if (*q != '.' && *q != 'E' && *q != 'e' && !(*q >= '0' && *q <= '9')) {
            g_p = q;
            v = int_value(int32_t(n));
        } else {
            v = number_value(parse_number_constant());
        }
    } else {
        switch (c) {
        case '"': ++g_p; v = string_literal(); break;
        case '(': ++g_p; v = evaluate(); require_close(); break;
        case '-': {
            ++g_p;
            Value f = evaluate_factor();
            if (f.is_string) raise_error(kErrTypeMismatch);
            return number_value(negate(f.num()));
        }
        case '+': {
            ++g_p;
            Value f = evaluate_factor();
            if (f.is_string) raise_error(kErrTypeMismatch);
            return f;
        }
        case '.': v = number_value(parse_number_constant()); break;
        case '&':
        case '%': v = number_value(parse_radix_constant()); break;
        case '^': {
            ++g_p;
            VarRef r;
            if (!variable_reference(r, false)) raise_error(kErrSyntax);
            v = int_value(int32_t(r.addr));
            break;
        }
        default: v = variable_factor(); break;
        }
    }
    skip_spaces();
    return v;
}

} // namespace zorb
