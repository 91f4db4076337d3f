// Decoded expressions: the decoder, which reads an expression's text exactly as the evaluator
// reads it, and the runner of the operation lists it makes.
#include "values/decoded.h"

#include <bit>
#include <cstring>

#include "core/stack.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/arith.h"
#include "values/eval.h"
#include "values/strings.h"

namespace zorb {

DecodedEntry g_decoded[kDecodedEntries];

void forget_decoded() { std::memset(g_decoded, 0, sizeof g_decoded); }

namespace {

enum OpCode : uint8_t {
    kOpConst,     // word: the NumericValue
    kOpStatic,    // addr: a static integer variable's slot
    kOpVariable,  // addr, type: a numeric variable's slot
    kOpBlock,     // addr: an array's slot; pushes its block (the evaluator reads it first)
    kOpElement,   // type: pops the subscript and the block, pushes the element's value
    kOpCall,      // word: a function handler taking no argument
    kOpFunction,  // word: a NumericFunction of the value on top
    kOpNegate,
    kOpNot,
    kOpAdd, kOpSub, kOpMul, kOpDiv, kOpMod, kOpIntDiv, kOpPower,
    kOpAnd, kOpOr, kOpEor, kOpShl, kOpSar, kOpShr,
    kOpLess, kOpEqual, kOpGreater, kOpLessEq, kOpNotEq, kOpGreaterEq,
};

struct Op {
    uint8_t code;
    uint8_t type;
    uint32_t addr;
    uint64_t word;
};

constexpr uint32_t kPoolOps = 32768;
constexpr uint32_t kMaxOps = 256;
constexpr int kMaxDepth = 32;
Op g_pool[kPoolOps];
uint32_t g_pool_used = 0;

NumericValue truth(bool b) { return make_int(b ? -1 : 0); }

// The element of a one-dimensional array, checked as the evaluator checks it: the subscript
// against the first size, then a second dimension wants its comma.
NumericValue element(uint32_t block, NumericValue subscript, uint8_t type) {
    uint32_t sub = uint32_t(to_integer(subscript));
    const uint8_t *b = host(block);
    if (sub >= load_u32(b + 1)) raise_error(kErrBadSubscript);
    if (b[0] != 1) raise_error(kErrMissingComma);
    return load_number(block + 5 + sub * element_size(type), type);
}

// The decoder: one function per part of the evaluator, each consuming the same text; false for
// anything it does not decode.
struct Decoder {
    const uint8_t *p;
    Op ops[kMaxOps];
    uint32_t count = 0;
    int depth = 0, max_depth = 0;

    bool emit(uint8_t code, int pushes, uint32_t addr = 0, uint64_t word = 0, uint8_t type = 0) {
        if (count == kMaxOps) return false;
        ops[count++] = Op{code, type, addr, word};
        depth += pushes;
        if (depth > max_depth) max_depth = depth;
        return true;
    }
    bool constant(NumericValue v) { return emit(kOpConst, 1, 0, std::bit_cast<uint64_t>(v)); }
    void spaces() {
        while (*p == ' ') ++p;
    }
    // A constant read by the evaluator's own parser, which works at g_p.
    bool parsed_constant(NumericValue (*parse)()) {
        const uint8_t *saved = g_p;
        g_p = p;
        NumericValue v = parse();
        p = g_p;
        g_p = saved;
        spaces();
        return constant(v);
    }

    bool expression() {
        if (!factor()) return false;
        return kLevels.of[*p] == 0 || operators(1);
    }

    bool right_operand(uint8_t level) {
        if (!factor()) return false;
        return kLevels.of[*p] <= level || operators(uint8_t(level + 1));
    }

    bool operators(uint8_t min_level) {
        bool compared = false;
        for (;;) {
            uint8_t c = *p;
            uint8_t level = kLevels.of[c];
            if (level < min_level) return true;
            if (level == 3 && compared) return true;
            ++p;
            uint8_t code;
            switch (level) {
            case 6: code = kOpPower; break;
            case 5: code = c == '*' ? kOpMul : c == '/' ? kOpDiv : c == kTokMod ? kOpMod : kOpIntDiv; break;
            case 4: code = c == '+' ? kOpAdd : kOpSub; break;
            case 3:
                if (!relation(c, code)) return false;
                break;
            case 2: code = kOpAnd; break;
            default: code = c == kTokOr ? kOpOr : kOpEor; break;
            }
            if (!right_operand(level) || !emit(code, -1)) return false;
            if (level <= 3) compared = true;
        }
    }

    // A comparison or shift whose first character `c` has been read.
    bool relation(uint8_t c, uint8_t &code) {
        spaces();
        uint8_t c2 = *p;
        code = c == '<' ? kOpLess : c == '=' ? kOpEqual : kOpGreater;
        if (c2 == '<' || c2 == '=' || c2 == '>') {
            ++p;
            if (c2 != c) {
                uint8_t pair = uint8_t(c ^ c2);
                code = pair == ('<' ^ '=') ? kOpLessEq : pair == ('>' ^ '=') ? kOpGreaterEq : kOpNotEq;
            } else if (c == '=') {
                return false;
            } else {
                bool third = *p == c;
                if (third) ++p;
                code = c == '<' ? kOpShl : third ? kOpShr : kOpSar;
            }
        }
        return true;
    }

    bool factor() {
        spaces();
        uint8_t c = *p;
        if (c >= '@' && c <= 'Z' && p[1] == '%' && p[2] != '(') {
            const uint8_t *after = p + 2;
            while (*after == ' ') ++after;
            if (*after == '?' || *after == '!') return false;
            p = after;
            return emit(kOpStatic, 1, kArenaBase + 4u * uint32_t(c - '@'));
        }
        if (continues_name(c) && c > '9') return name();
        if (c >= '0' && c <= '9') return decimal();
        if (c >= kTokLineNumber && c < kTokWhile) return function();
        switch (c) {
        case '(':
            ++p;
            if (!expression()) return false;
            spaces();
            if (*p != ')') return false;
            ++p;
            spaces();
            return true;
        case '-':
            ++p;
            return factor() && emit(kOpNegate, 0);
        case '+': ++p; return factor();
        case '.': return parsed_constant(parse_number_constant);
        case '&':
        case '%': return parsed_constant(parse_radix_constant);
        default: return false;
        }
    }

    bool decimal() {
        uint32_t n = uint32_t(*p - '0');
        const uint8_t *q = p + 1;
        while (*q >= '0' && *q <= '9' && q - p < 9) n = n * 10 + uint32_t(*q++ - '0');
        if (*q == '.' || *q == 'E' || *q == 'e' || (*q >= '0' && *q <= '9'))
            return parsed_constant(parse_number_constant);
        p = q;
        spaces();
        return constant(make_int(int32_t(n)));
    }

    // A numeric variable or a numeric element of a one-dimensional array, whose lookup the
    // evaluation just remembered.
    bool name() {
        const LookupEntry *e = remembered_lookup(p);
        if (!e) return false;
        uint8_t type = e->type;
        if (type & kSlotArray) {
            uint8_t elem = uint8_t(type & ~kSlotArray);
            if (elem >= kSlotString || p[e->length] == ')') return false;
            p += e->length;
            if (!emit(kOpBlock, 1, e->slot) || !expression()) return false;
            spaces();
            if (*p != ')') return false;
            ++p;
            spaces();
            if (*p == '?' || *p == '!') return false;
            return emit(kOpElement, -1, 0, 0, elem);
        }
        if (e->spaces == kIndirectionFollows || type >= kSlotString) return false;
        p += e->length + e->spaces;
        return emit(kOpVariable, 1, e->slot, 0, type);
    }

    bool function() {
        uint8_t t = *p++;
        if (NumericFunction f = one_factor_function_of(t)) {
            if (!factor()) return false;
            spaces();
            return emit(kOpFunction, 0, 0, reinterpret_cast<uint64_t>(f));
        }
        bool done;
        switch (t) {
        case kTokNot: done = factor() && emit(kOpNot, 0); break;
        case kTokTrue: done = constant(make_int(-1)); break;
        case kTokFalse: done = constant(make_int(0)); break;
        case kTokPi: case kTokPageFn: case kTokLomemFn: case kTokHimemFn: case kTokCount:
        case kTokErl: case kTokErr: case kTokPos: case kTokVpos:
            done = emit(kOpCall, 1, 0, reinterpret_cast<uint64_t>(function_entry(t)));
            break;
        default: return false;
        }
        spaces();
        return done;
    }
};

Decoder g_decoder;

} // namespace

void decode_expression(DecodedEntry &d, const uint8_t *start) {
    Decoder &dc = g_decoder;
    dc.p = start;
    dc.count = 0;
    dc.depth = dc.max_depth = 0;
    uint64_t key = d.key;
    d.state = kRefused;
    // The decoding must end where the evaluation ended, or it is not used.
    if (!dc.expression() || dc.p != g_p || dc.p - start > 255 || dc.max_depth > kMaxDepth) return;
    if (g_pool_used + dc.count > kPoolOps) {
        forget_lookups(); // every list in the pool is dropped with its generation
        g_pool_used = 0;
        key = g_lookup_epoch + reinterpret_cast<uintptr_t>(start);
    }
    std::memcpy(&g_pool[g_pool_used], dc.ops, dc.count * sizeof(Op));
    d = DecodedEntry{key, g_pool_used, uint16_t(dc.count), uint8_t(dc.p - start), 0};
    g_pool_used += dc.count;
}

Value run_decoded(const DecodedEntry &d) {
    check_room();
    NumericValue s[kMaxDepth];
    int n = 0;
    for (const Op *op = &g_pool[d.first], *end = op + d.count; op != end; ++op) {
        switch (op->code) {
        case kOpConst: s[n++] = std::bit_cast<NumericValue>(op->word); break;
        case kOpStatic: s[n++] = make_int(int32_t(load_u32(host(op->addr)))); break;
        case kOpVariable: s[n++] = load_number(op->addr, op->type); break;
        case kOpBlock: s[n++] = make_int(int32_t(array_block(op->addr))); break;
        case kOpElement: --n; s[n - 1] = element(s[n - 1].lo, s[n], op->type); break;
        case kOpCall: s[n++] = reinterpret_cast<FunctionHandler>(op->word)().num(); break;
        case kOpFunction: s[n - 1] = reinterpret_cast<NumericFunction>(op->word)(s[n - 1]); break;
        case kOpNegate: s[n - 1] = negate(s[n - 1]); break;
        case kOpNot: s[n - 1] = make_int(~to_integer(s[n - 1])); break;
        default: {
            --n;
            NumericValue l = s[n - 1], r = s[n];
            NumericValue v;
            switch (op->code) {
            case kOpAdd: v = add(l, r); break;
            case kOpSub: v = sub(l, r); break;
            case kOpMul: v = mul(l, r); break;
            case kOpDiv: v = div(l, r); break;
            case kOpMod: v = mod(l, r); break;
            case kOpIntDiv: v = int_div(l, r); break;
            case kOpPower: v = power(l, r); break;
            case kOpAnd: v = and_(l, r); break;
            case kOpOr: v = or_(l, r); break;
            case kOpEor: v = eor(l, r); break;
            case kOpShl: v = shl(l, r); break;
            case kOpSar: v = sar(l, r); break;
            case kOpShr: v = shr(l, r); break;
            case kOpLess: v = truth(compare(l, r) < 0); break;
            case kOpEqual: v = truth(compare(l, r) == 0); break;
            case kOpGreater: v = truth(compare(l, r) > 0); break;
            case kOpLessEq: v = truth(compare(l, r) <= 0); break;
            case kOpNotEq: v = truth(compare(l, r) != 0); break;
            default: v = truth(compare(l, r) >= 0); break;
            }
            s[n - 1] = v;
            break;
        }
        }
    }
    g_p += d.end;
    return number_value(s[0]);
}

} // namespace zorb
