// Decoded expressions: the decoder, which reads an expression's text exactly as the evaluator
// reads it, and the runner of the operation lists it makes.
#include "values/decoded.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>

#include "core/procedures.h"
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
    kOpPush,     // l: pushes the operand
    kOpBlock,    // l.addr: an array's slot; pushes its block (the evaluator reads it first)
    kOpElement,  // type: pops the subscript and the block, pushes the element's value
    kOpElementAt, // type, l.addr: an array's slot, r: the subscript read in place; pushes the element
    kOpCall,     // word: a function handler taking no argument
    kOpFunction, // word: a NumericFunction of the value on top, or of l read in place (pushed)
    kOpFn,       // word: a CallSite; pushes the function's result
    kOpNegate,
    kOpNot,
    // Two operands, l and r, either of which may be read in place.
    kOpAdd, kOpSub, kOpMul, kOpDiv, kOpMod, kOpIntDiv, kOpPower,
    kOpAnd, kOpOr, kOpEor, kOpShl, kOpSar, kOpShr,
    kOpLess, kOpEqual, kOpGreater, kOpLessEq, kOpNotEq, kOpGreaterEq,
};

// An operand: the value on top of the stack, or one read in place when it is needed (reading a
// constant or a variable changes nothing and fails never, so the moment does not matter). An
// integer or 40-bit real variable (static integers among them) is read by its type at once: its
// slot was in committed memory when the list was made, and committed memory never shrinks.
enum OperandKind : uint8_t { kOnStack, kConstant, kIntVariable, kReal40Variable, kVariable, kKinds };
struct Operand {
    uint8_t kind;
    uint8_t type;   // kVariable: the slot type
    uint32_t addr;  // the variable's slot
    uint64_t k;     // kConstant: its NumericValue as one word
};

// A place on the stack: a NumericValue kept as one 64-bit word, so that it is written and read
// whole (a value stored as two halves and read back as one word stalls store forwarding).
struct Cell {
    uint64_t bits;
    NumericValue get() const { return std::bit_cast<NumericValue>(bits); }
    void set(NumericValue v) {
        uint64_t b = std::bit_cast<uint64_t>(v);
        asm("" : "+r"(b)); // one register: the compiler would store a known half on its own
        bits = b;
    }
};

using Op = DecodedOp;
// Runs one operation on the stack whose first free place is `top`; returns the new top.
using Step = Cell *(*)(const Op &op, Cell *top);

} // namespace

struct DecodedOp {
    Step step;     // set from the code and the operand kinds once the list is complete
    Direct direct; // likewise, when the operation takes nothing from the stack
    uint8_t code;
    uint8_t type;
    uint64_t word;
    Operand l, r;
};

namespace {

constexpr uint32_t kPoolOps = 16384;
constexpr uint32_t kMaxOps = 256;
constexpr int kMaxDepth = 32;
Op g_pool[kPoolOps];
uint32_t g_pool_used = 0;

// An operator waiting for its right operand while an FN call in it runs: its code, the level
// of the loop of operators it belongs to, whether that loop has compared (AND, OR ...) once it
// is applied, and the place of its left operand on the stack.
struct Pending {
    uint8_t code, min_level, compared, cell;
};
// Operators of the outermost expression wait one per level at most.
constexpr uint32_t kMaxPending = 6;
// An FN call in a list (kOpFn): its definition, its text, and the evaluator's state around it,
// for going on from the text when the call changed what the list was made from. Kept beside the
// pool and dropped with it.
struct CallSite {
    uint32_t def;        // the definition's text after its name
    uint32_t after_name; // the call's text after its name
    uint32_t ret;        // the call's text after its arguments
    uint8_t paren;       // the name ends in "("
    uint8_t depth;       // values on the stack when the call runs
    uint8_t pending;     // operators waiting, the innermost first
    Pending wait[kMaxPending];
};
constexpr uint32_t kSites = 1024;
CallSite g_sites[kSites];
uint32_t g_sites_used = 0;
// Calls from lists under way: while there is one, the pool and the sites are not reused (a list
// that does not fit is then not decoded), so a running call's site stays as it was.
uint32_t g_calls_running = 0;
struct CallRunning {
    CallRunning() { ++g_calls_running; }
    ~CallRunning() { --g_calls_running; }
};
// The value of a list that a call ended early (run_calling_list).
Value g_call_result;

// The steps, one function per operation and kinds of operand.

template <uint8_t Kind> [[gnu::always_inline]] inline NumericValue read(const Operand &o) {
    if constexpr (Kind == kConstant) return std::bit_cast<NumericValue>(o.k);
    else if constexpr (Kind == kIntVariable) return make_int(int32_t(load_u32(host(o.addr))));
    else if constexpr (Kind == kReal40Variable) return {host(o.addr)[4], load_u32(host(o.addr))};
    else return load_number(o.addr, o.type);
}

template <uint8_t Kind> Value push_value(const Op &op) { return number_value(read<Kind>(op.l)); }
template <uint8_t Kind> Cell *push_step(const Op &op, Cell *top) {
    top->set(read<Kind>(op.l));
    return top + 1;
}
Cell *block_step(const Op &op, Cell *top) {
    top->set(make_int(int32_t(array_block(op.l.addr))));
    return top + 1;
}
// The element of a one-dimensional array of the given element type, checked as the evaluator
// checks it: the subscript against the first size, then a second dimension wants its comma.
template <uint8_t Type> inline NumericValue element(uint32_t block, NumericValue subscript) {
    uint32_t sub = uint32_t(to_integer(subscript));
    const uint8_t *b = host(block);
    if (sub >= load_u32(b + 1)) raise_error(kErrBadSubscript);
    if (b[0] != 1) raise_error(kErrMissingComma);
    return load_number(block + 5 + sub * element_size(Type), Type);
}
template <uint8_t Type> [[gnu::flatten]] Cell *element_step(const Op &, Cell *top) {
    top[-2].set(element<Type>(top[-2].get().lo, top[-1].get()));
    return top - 1;
}
// The block is checked before the subscript is read, as the evaluator reads them.
template <uint8_t Type, uint8_t Sub> [[gnu::flatten]] NumericValue element_at(const Op &op) {
    uint32_t block = array_block(op.l.addr);
    return element<Type>(block, read<Sub>(op.r));
}
template <uint8_t Type, uint8_t Sub> Cell *element_at_step(const Op &op, Cell *top) {
    top->set(element_at<Type, Sub>(op));
    return top + 1;
}
template <uint8_t Type, uint8_t Sub> Value element_at_value(const Op &op) {
    return number_value(element_at<Type, Sub>(op));
}
// By element type (integer, 40-bit real, 64-bit real), then the subscript's kind.
template <uint8_t Type> struct ElementForms {
    static constexpr Step step[2][kKinds] = {
        {element_step<Type>},
        {nullptr, element_at_step<Type, kConstant>, element_at_step<Type, kIntVariable>,
         element_at_step<Type, kReal40Variable>, element_at_step<Type, kVariable>}};
    static constexpr Direct direct[kKinds] = {
        nullptr, element_at_value<Type, kConstant>, element_at_value<Type, kIntVariable>,
        element_at_value<Type, kReal40Variable>, element_at_value<Type, kVariable>};
};
template <uint8_t Type> void set_element_forms(Op &op) {
    bool at = op.code == kOpElementAt;
    op.step = ElementForms<Type>::step[at][at ? op.r.kind : 0];
    op.direct = at ? ElementForms<Type>::direct[op.r.kind] : nullptr;
}
Value call_value(const Op &op) { return reinterpret_cast<FunctionHandler>(op.word)(); }
Cell *call_step(const Op &op, Cell *top) {
    top->bits = call_value(op).bits;
    return top + 1;
}
// A numeric function of the value on top, or of an operand read in place (pushing its result).
template <uint8_t Kind> [[gnu::flatten]] Cell *function_step(const Op &op, Cell *top) {
    auto f = reinterpret_cast<NumericFunction>(op.word);
    if constexpr (Kind == kOnStack) {
        top[-1].set(f(top[-1].get()));
        return top;
    } else {
        top->set(f(read<Kind>(op.l)));
        return top + 1;
    }
}
template <uint8_t Kind> [[gnu::flatten]] Value function_value(const Op &op) {
    return number_value(reinterpret_cast<NumericFunction>(op.word)(read<Kind>(op.l)));
}
constexpr Step kFunctionSteps[] = {function_step<kOnStack>, function_step<kConstant>, function_step<kIntVariable>,
                                   function_step<kReal40Variable>, function_step<kVariable>};
constexpr Direct kFunctionValues[] = {nullptr, function_value<kConstant>, function_value<kIntVariable>,
                                      function_value<kReal40Variable>, function_value<kVariable>};
Cell *negate_step(const Op &, Cell *top) {
    top[-1].set(negate(top[-1].get()));
    return top;
}
Cell *not_step(const Op &, Cell *top) {
    top[-1].set(make_int(~to_integer(top[-1].get())));
    return top;
}

inline NumericValue truth(bool b) { return make_int(b ? -1 : 0); }
// Two integers are compared at once, anything else through compare.
template <typename Holds> inline NumericValue relation(NumericValue l, NumericValue r) {
    if ((l.hi | r.hi) == 0) return truth(Holds{}(int32_t(l.lo), int32_t(r.lo)));
    return truth(Holds{}(compare(l, r), 0));
}
inline NumericValue less(NumericValue l, NumericValue r) { return relation<std::less<>>(l, r); }
inline NumericValue equal(NumericValue l, NumericValue r) { return relation<std::equal_to<>>(l, r); }
inline NumericValue greater(NumericValue l, NumericValue r) { return relation<std::greater<>>(l, r); }
inline NumericValue less_eq(NumericValue l, NumericValue r) { return relation<std::less_equal<>>(l, r); }
inline NumericValue not_eq_(NumericValue l, NumericValue r) { return relation<std::not_equal_to<>>(l, r); }
inline NumericValue greater_eq(NumericValue l, NumericValue r) { return relation<std::greater_equal<>>(l, r); }

using Binary = NumericValue (*)(NumericValue, NumericValue);
// The operations a list applies, by code from kOpAdd, and their levels.
constexpr Binary kBinaryOf[] = {add, sub,   mul,     div,  mod,     int_div, power,
                                and_, or_, eor,     shl,  sar,     shr,     less,
                                equal, greater, less_eq, not_eq_, greater_eq};
constexpr uint8_t kLevelOf[] = {4, 4, 5, 5, 5, 5, 6, 2, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3};

// After a call that changed what its list was made from (the generation moved), gave a string
// or returned elsewhere than the list expects: the rest of the expression from the text at g_p,
// as the evaluator goes on after the call's factor with the operators that wait (their left
// operands below `top`, all numbers: an earlier call that gave a string ended the list). The
// site is copied: the text may run calls that drop the pool.
Value after_call_from_text(const CallSite s, const Cell *top, Value r) {
    skip_spaces();
    if (s.pending == 0) return continue_operators(r, 1, false);
    const Cell *base = top - s.depth;
    for (uint32_t i = 0; i < s.pending; ++i) {
        const Pending &w = s.wait[i];
        uint8_t code = uint8_t(w.code - kOpAdd);
        if (i == 0) r = finish_right_operand(r, kLevelOf[code]);
        Value l = number_value(kBinaryOf[code](base[w.cell].get(), require_number(r)));
        r = continue_operators(l, w.min_level, w.compared != 0);
    }
    return r;
}
// The call of a CallSite. When the list still holds afterwards, pushes the result and leaves
// g_p as it was; else ends the list from the text (nullptr, the value in g_call_result).
Cell *fn_step(const Op &op, Cell *top) {
    const CallSite &s = g_sites[op.word];
    uint64_t epoch = g_lookup_epoch;
    const uint8_t *at = g_p;
    Value v;
    {
        CallRunning running;
        v = call_remembered_function(host(s.def), s.paren != 0, host(s.after_name));
    }
    if (epoch == g_lookup_epoch && basic_address(g_p) == s.ret && !v.is_string) {
        g_p = at;
        top->bits = v.bits;
        return top + 1;
    }
    g_call_result = after_call_from_text(s, top, v);
    return nullptr;
}
Value fn_value(const Op &op) {
    Cell c;
    return fn_step(op, &c) ? Value{c.bits, 0} : g_call_result;
}

// The right operand is taken first: on the stack it is above the left one.
template <Binary F, uint8_t Left, uint8_t Right>
[[gnu::flatten]] Cell *binary_step(const Op &op, Cell *top) {
    NumericValue r, l;
    if constexpr (Right == kOnStack) r = (--top)->get();
    else r = read<Right>(op.r);
    if constexpr (Left == kOnStack) l = (--top)->get();
    else l = read<Left>(op.l);
    top->set(F(l, r));
    return top + 1;
}

template <Binary F, uint8_t Left, uint8_t Right> [[gnu::flatten]] Value binary_value(const Op &op) {
    return number_value(F(read<Left>(op.l), read<Right>(op.r)));
}

// The step and the direct form of a binary operation, by left kind, then right kind (no direct
// form when an operand is on the stack).
struct BinaryForms {
    Step step[kKinds][kKinds];
    Direct direct[kKinds][kKinds];
};
template <Binary F, uint8_t Left, uint8_t Right> constexpr void set_forms(BinaryForms &f) {
    f.step[Left][Right] = binary_step<F, Left, Right>;
    if constexpr (Left != kOnStack && Right != kOnStack) f.direct[Left][Right] = binary_value<F, Left, Right>;
}
template <Binary F, uint8_t Left> constexpr void set_right_kinds(BinaryForms &f) {
    set_forms<F, Left, kOnStack>(f);
    set_forms<F, Left, kConstant>(f);
    set_forms<F, Left, kIntVariable>(f);
    set_forms<F, Left, kReal40Variable>(f);
    set_forms<F, Left, kVariable>(f);
}
template <Binary F> constexpr BinaryForms forms() {
    BinaryForms f{};
    set_right_kinds<F, kOnStack>(f);
    set_right_kinds<F, kConstant>(f);
    set_right_kinds<F, kIntVariable>(f);
    set_right_kinds<F, kReal40Variable>(f);
    set_right_kinds<F, kVariable>(f);
    return f;
}
// In the order of the codes from kOpAdd.
constexpr BinaryForms kBinaryForms[] = {
    forms<add>(),     forms<sub>(),   forms<mul>(),     forms<div>(),      forms<mod>(),
    forms<int_div>(), forms<power>(), forms<and_>(),    forms<or_>(),      forms<eor>(),
    forms<shl>(),     forms<sar>(),   forms<shr>(),     forms<less>(),     forms<equal>(),
    forms<greater>(), forms<less_eq>(), forms<not_eq_>(), forms<greater_eq>(),
};
static_assert(std::size(kBinaryForms) == kOpGreaterEq - kOpAdd + 1);
// An integer constant meeting an operand that proves to be a Real40 when the operation runs is
// taken as the Real40 that the operation would convert it to, converted once as the list is made
// (kept in the operation's word), so that the operation stays on the inline Real40 path. Only
// for the operations that convert an integer operand by to_real, and only in the 40-bit real mode,
// which holds as long as the list does (switching it forgets every list). Against any other
// operand the constant is taken as it stands.
template <Binary F, bool ConstantLeft, uint8_t Other> inline NumericValue mixed(const Op &op, NumericValue v) {
    const Operand &c = ConstantLeft ? op.l : op.r;
    NumericValue k = std::bit_cast<NumericValue>(v.hi - 1u < 255u ? op.word : c.k);
    return ConstantLeft ? F(k, v) : F(v, k);
}
template <Binary F, bool ConstantLeft, uint8_t Other> [[gnu::flatten]] Cell *mixed_step(const Op &op, Cell *top) {
    NumericValue v;
    if constexpr (Other == kOnStack) v = (--top)->get();
    else v = read<Other>(ConstantLeft ? op.r : op.l);
    top->set(mixed<F, ConstantLeft, Other>(op, v));
    return top + 1;
}
template <Binary F, bool ConstantLeft> [[gnu::flatten]] Value mixed_value(const Op &op) {
    return number_value(mixed<F, ConstantLeft, kReal40Variable>(op, read<kReal40Variable>(ConstantLeft ? op.r : op.l)));
}
struct MixedForms {
    Step step[2][2];  // by constant on the left, then the other operand a Real40 variable
    Direct direct[2]; // by constant on the left, the other operand a Real40 variable
};
template <Binary F> constexpr MixedForms mixed_forms() {
    return MixedForms{{{mixed_step<F, false, kOnStack>, mixed_step<F, false, kReal40Variable>},
                       {mixed_step<F, true, kOnStack>, mixed_step<F, true, kReal40Variable>}},
                      {mixed_value<F, false>, mixed_value<F, true>}};
}
// In the order of the codes from kOpAdd; no entry for the operations that do not convert.
constexpr MixedForms kMixedAdd = mixed_forms<add>(), kMixedSub = mixed_forms<sub>(),
                     kMixedMul = mixed_forms<mul>(), kMixedDiv = mixed_forms<div>(),
                     kMixedLess = mixed_forms<less>(), kMixedEqual = mixed_forms<equal>(),
                     kMixedGreater = mixed_forms<greater>(), kMixedLessEq = mixed_forms<less_eq>(),
                     kMixedNotEq = mixed_forms<not_eq_>(), kMixedGreaterEq = mixed_forms<greater_eq>();
constexpr const MixedForms *kMixedForms[] = {
    &kMixedAdd,   &kMixedSub,     &kMixedMul,    &kMixedDiv,     nullptr,           nullptr, nullptr,
    nullptr,      nullptr,        nullptr,       nullptr,        nullptr,           nullptr, &kMixedLess,
    &kMixedEqual, &kMixedGreater, &kMixedLessEq, &kMixedNotEq,   &kMixedGreaterEq,
};
static_assert(std::size(kMixedForms) == kOpGreaterEq - kOpAdd + 1);

// The mixed forms of a binary operation when one operand is an integer constant other than 0 and
// the other is on the stack or a Real40 variable.
void set_mixed_forms(Op &op) {
    const MixedForms *m = kMixedForms[op.code - kOpAdd];
    bool left = op.l.kind == kConstant;
    const Operand &c = left ? op.l : op.r, &o = left ? op.r : op.l;
    NumericValue k = std::bit_cast<NumericValue>(c.k);
    if (!m || c.kind != kConstant || k.hi != 0 || k.lo == 0) return;
    bool variable = o.kind == kReal40Variable;
    if (o.kind != kOnStack && !variable) return;
    op.word = std::bit_cast<uint64_t>(int_to_real40(int32_t(k.lo)));
    op.step = m->step[left][variable];
    op.direct = variable ? m->direct[left] : nullptr;
}

constexpr Step kPushSteps[] = {nullptr, push_step<kConstant>, push_step<kIntVariable>,
                               push_step<kReal40Variable>, push_step<kVariable>};
constexpr Direct kPushValues[] = {nullptr, push_value<kConstant>, push_value<kIntVariable>,
                                  push_value<kReal40Variable>, push_value<kVariable>};

// Sets the step and the direct form of an operation from its code and operand kinds.
void set_forms(Op &op) {
    op.direct = nullptr;
    switch (op.code) {
    case kOpPush:
        op.step = kPushSteps[op.l.kind];
        op.direct = kPushValues[op.l.kind];
        return;
    case kOpBlock: op.step = block_step; return;
    case kOpElement:
    case kOpElementAt:
        if (op.type == kSlotInt) set_element_forms<kSlotInt>(op);
        else if (op.type == kSlotReal40) set_element_forms<kSlotReal40>(op);
        else set_element_forms<kSlotReal64>(op);
        return;
    case kOpCall:
        op.step = call_step;
        op.direct = call_value;
        return;
    case kOpFunction:
        op.step = kFunctionSteps[op.l.kind];
        op.direct = kFunctionValues[op.l.kind];
        return;
    case kOpFn:
        op.step = fn_step;
        op.direct = fn_value;
        return;
    case kOpNegate: op.step = negate_step; return;
    case kOpNot: op.step = not_step; return;
    default:
        op.step = kBinaryForms[op.code - kOpAdd].step[op.l.kind][op.r.kind];
        op.direct = kBinaryForms[op.code - kOpAdd].direct[op.l.kind][op.r.kind];
        if (real_mode() == RealMode::k40) set_mixed_forms(op);
    }
}

// The decoder: one function per part of the evaluator, each consuming the same text; false for
// anything it does not decode. An operand that is a constant or a variable is read in place by
// the operator that takes it.
struct Decoder {
    const uint8_t *p;
    Op ops[kMaxOps];
    uint32_t count = 0;
    int depth = 0, max_depth = 0;
    // FN calls are decoded in the outermost expression only (not in brackets, subscripts, the
    // operand of a function or a sign), where what waits for them is operators alone: `nest`
    // counts the enclosing parts, `waiting` the operators, outermost first.
    uint32_t nest = 0, pending = 0, calls = 0;
    Pending waiting[kMaxPending];
    CallSite sites[kMaxOps];

    bool emit(Op op, int pushes) {
        if (count == kMaxOps) return false;
        ops[count++] = op;
        depth += pushes;
        if (depth > max_depth) max_depth = depth;
        return true;
    }
    bool push(Operand o) { return emit(Op{nullptr, nullptr, kOpPush, 0, 0, o, {}}, 1); }
    bool constant(NumericValue v) { return push(Operand{kConstant, 0, 0, std::bit_cast<uint64_t>(v)}); }
    bool unary(uint8_t code, uint64_t word = 0) { return emit(Op{nullptr, nullptr, code, 0, word, {}, {}}, 0); }
    // The operand made by the ops from `start` on: read in place when it is one push.
    bool single_push(uint32_t start) const { return count == start + 1 && ops[start].code == kOpPush; }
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
        uint32_t start = count;
        if (!factor()) return false;
        return kLevels.of[*p] == 0 || operators(1, start);
    }

    bool right_operand(uint8_t level) {
        uint32_t start = count;
        if (!factor()) return false;
        return kLevels.of[*p] <= level || operators(uint8_t(level + 1), start);
    }

    // The left operand is made by the ops from `left` on.
    bool operators(uint8_t min_level, uint32_t left) {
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
            uint32_t right = count, calls_before = calls;
            bool waits = nest == 0;
            if (waits) {
                if (pending == kMaxPending) return false;
                waiting[pending++] = Pending{code, min_level, uint8_t(compared || level <= 3), uint8_t(depth - 1)};
            }
            if (!right_operand(level)) return false;
            if (waits) --pending;
            Op op{nullptr, nullptr, code, 0, 0, {}, {}};
            int pushes = 1;
            if (single_push(right)) {
                op.r = ops[--count].l;
                --depth;
            } else {
                --pushes;
            }
            // A left operand is read in place only when no call comes between it and its
            // operator: the call could change it.
            if (calls == calls_before && right == left + 1 && ops[left].code == kOpPush) {
                op.l = ops[left].l;
                std::memmove(&ops[left], &ops[left + 1], (count - left - 1) * sizeof(Op));
                --count;
                --depth;
            } else {
                --pushes;
            }
            if (!emit(op, pushes)) return false;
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
        if (static_variable_at(p)) {
            const uint8_t *after = p + 2;
            while (*after == ' ') ++after;
            if (*after == '?' || *after == '!') return false;
            p = after;
            return push(Operand{kIntVariable, 0, static_variable_slot(c), {}});
        }
        if (continues_name(c) && c > '9') return name();
        if (c >= '0' && c <= '9') return decimal();
        if (c >= kTokLineNumber && c < kTokWhile) return function();
        switch (c) {
        case '(':
            ++p;
            ++nest;
            if (!expression()) return false;
            --nest;
            spaces();
            if (*p != ')') return false;
            ++p;
            spaces();
            return true;
        case '-': {
            ++p;
            uint32_t start = count;
            ++nest;
            if (!factor()) return false;
            --nest;
            Operand &o = ops[start].l;
            if (!single_push(start) || o.kind != kConstant) return unary(kOpNegate);
            o.k = std::bit_cast<uint64_t>(negate(std::bit_cast<NumericValue>(o.k))); // a negative constant
            return true;
        }
        case '+': {
            ++p;
            ++nest;
            bool done = factor();
            --nest;
            return done;
        }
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
            Operand array{kVariable, 0, e->slot, {}};
            uint32_t block = count;
            ++nest;
            if (!emit(Op{nullptr, nullptr, kOpBlock, 0, 0, array, {}}, 1) || !expression())
                return false;
            --nest;
            spaces();
            if (*p != ')') return false;
            ++p;
            spaces();
            if (*p == '?' || *p == '!') return false;
            if (!single_push(block + 1)) return emit(Op{nullptr, nullptr, kOpElement, elem, 0, {}, {}}, -1);
            Operand subscript = ops[block + 1].l;
            count = block;
            depth -= 2;
            return emit(Op{nullptr, nullptr, kOpElementAt, elem, 0, array, subscript}, 1);
        }
        if (e->spaces == kIndirectionFollows || type >= kSlotString) return false;
        p += e->length + e->spaces;
        uint8_t kind = type == kSlotInt ? kIntVariable : type == kSlotReal40 ? kReal40Variable : kVariable;
        return push(Operand{kind, type, e->slot, {}});
    }

    // A numeric function of the operand made by the ops from `start` on: read in place when it
    // is one push.
    bool function_of(NumericFunction f, uint32_t start) {
        spaces();
        uint64_t word = reinterpret_cast<uint64_t>(f);
        if (!single_push(start)) return unary(kOpFunction, word);
        Operand operand = ops[start].l;
        count = start;
        --depth;
        return emit(Op{nullptr, nullptr, kOpFunction, 0, word, operand, {}}, 1);
    }

    bool function() {
        uint8_t t = *p++;
        if (t == kTokFn) return fn_call();
        ++nest; // what follows a function's token is its operand
        bool done = operand_function(t);
        --nest;
        return done;
    }

    // An FN call (p after the token) whose definition the chain has: its arguments stay text,
    // which the call evaluates as the evaluator does (by their own lists when decoded).
    bool fn_call() {
        if (nest != 0) return false;
        CallSite s{};
        uint32_t length;
        bool paren;
        if (!function_definition(p, s.def, length, paren)) return false;
        s.after_name = basic_address(p + length);
        s.paren = paren;
        p += length;
        if (paren && !skip_arguments()) return false;
        s.ret = basic_address(p);
        spaces();
        s.depth = uint8_t(depth);
        s.pending = uint8_t(pending);
        for (uint32_t i = 0; i < pending; ++i) s.wait[i] = waiting[pending - 1 - i];
        sites[calls] = s;
        return emit(Op{nullptr, nullptr, kOpFn, 0, calls++, {}, {}}, 1);
    }

    // The extent of a call's argument list, p at its "(": the bracket that closes it, outside
    // string literals. (The call checks at each run that it returned there.)
    bool skip_arguments() {
        uint32_t open = 0;
        bool quoted = false;
        for (const uint8_t *q = p, *limit = p + 256; q != limit; ++q) {
            uint8_t c = *q;
            if (c == 13) return false;
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            if (c == '(') ++open;
            if (c == ')' && --open == 0) {
                p = q + 1;
                return true;
            }
        }
        return false;
    }

    // A function of an operand (p after its token).
    bool operand_function(uint8_t t) {
        uint32_t start = count;
        if (NumericFunction f = one_factor_function_of(t)) return factor() && function_of(f, start);
        if (NumericFunction f = channel_function_of(t)) {
            spaces();
            return *p++ == '#' && factor() && function_of(f, start);
        }
        bool done;
        switch (t) {
        case kTokNot: done = factor() && unary(kOpNot); break;
        case kTokTrue: done = constant(make_int(-1)); break;
        case kTokFalse: done = constant(make_int(0)); break;
        case kTokPi: case kTokPageFn: case kTokLomemFn: case kTokHimemFn: case kTokCount:
        case kTokErl: case kTokErr: case kTokPos: case kTokVpos:
            done = emit(Op{nullptr, nullptr, kOpCall, 0, reinterpret_cast<uint64_t>(function_entry(t)), {}, {}}, 1);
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
    dc.nest = dc.pending = dc.calls = 0;
    uint64_t key = d.key;
    d.state = kRefused;
    if (!rememberable_text(start)) return;
    // The decoding must end where the evaluation ended, or it is not used.
    if (!dc.expression() || dc.p != g_p || dc.p - start > 255 || dc.max_depth > kMaxDepth) return;
    if (g_pool_used + dc.count > kPoolOps || g_sites_used + dc.calls > kSites) {
        if (g_calls_running != 0) return;
        forget_lookups(); // every list in the pool is dropped with its generation
        g_pool_used = g_sites_used = 0;
        key = g_lookup_epoch + reinterpret_cast<uintptr_t>(start);
    }
    for (uint32_t i = 0; i < dc.count; ++i) {
        Op &op = g_pool[g_pool_used + i];
        op = dc.ops[i];
        if (op.code == kOpFn) op.word += g_sites_used;
        set_forms(op);
    }
    std::copy_n(dc.sites, dc.calls, g_sites + g_sites_used);
    g_sites_used += dc.calls;
    watch(basic_address(start), basic_address(dc.p + 1)); // the byte after it ended the expression
    const Op *ops = &g_pool[g_pool_used];
    d = DecodedEntry{key, dc.count == 1 ? ops->direct : nullptr, ops, uint16_t(dc.count), uint8_t(dc.p - start),
                     dc.calls ? kCalls : uint8_t(0)};
    g_pool_used += dc.count;
}

// A list with calls: one that ends it early has the value. What it needs of the entry is read
// first: a call may replace the entry.
[[gnu::noinline]] static Value run_calling_list(const DecodedEntry &d) {
    check_room();
    Cell s[kMaxDepth];
    Cell *top = s;
    const uint8_t *end = g_p + d.end;
    for (const Op *op = d.ops, *last = op + d.count; op != last; ++op) {
        top = op->step(*op, top);
        if (!top) return g_call_result;
    }
    g_p = end;
    return Value{s[0].bits, 0};
}

Value run_list(const DecodedEntry &d) {
    if (d.state == kCalls) return run_calling_list(d);
    check_room();
    Cell s[kMaxDepth];
    Cell *top = s;
    for (const Op *op = d.ops, *end = op + d.count; op != end; ++op) top = op->step(*op, top);
    g_p += d.end;
    return Value{s[0].bits, 0};
}

} // namespace zorb
