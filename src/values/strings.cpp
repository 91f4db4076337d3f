// String operators and the string functions of the factor.
#include "values/strings.h"

#include <cstring>

#include "core/stack.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/eval.h"
#include "values/variables.h"

namespace zorb {

static uint8_t *accumulator() { return host(kStringAccumulator); }

// Right is moved to just past where the left will go before pop_string copies the left to the
// accumulator's start; in the other order a right operand held in the accumulator would be
// overwritten.
StringValue concatenate(StringValue right) {
    uint32_t left_len = pushed_string().len;
    uint32_t total = left_len + right.len;
    if (total > 255) raise_error(kErrStringTooLong);
    std::memmove(accumulator() + left_len, host(right.addr), right.len);
    pop_string();
    return StringValue{kStringAccumulator, total};
}

// The common prefix decides first; if it matches, the shorter string is less, so "AB" < "ABC".
int compare_strings(StringValue a, StringValue b) {
    uint32_t n = a.len < b.len ? a.len : b.len;
    int c = n ? std::memcmp(host(a.addr), host(b.addr), n) : 0;
    if (c != 0) return c;
    return a.len < b.len ? -1 : a.len > b.len ? 1 : 0;
}

int compare_with_pushed(StringValue right) {
    int c = compare_strings(pushed_string(), right);
    drop_pushed_string();
    return c;
}

Value report_string() {
    uint32_t n = checked_text_length(sa().error_message, 255);
    std::memmove(accumulator(), host(sa().error_message), n);
    return string_value(kStringAccumulator, n);
}

// The "string, integer" head of LEFT$( RIGHT$( MID$(: the string ends in the accumulator.
static StringValue string_then_integer(int32_t &n) {
    StringValue s = evaluate_string();
    require_comma();
    // The string stays pushed while the integer is evaluated, since that evaluation can reuse the
    // accumulator; pop_string puts it back there.
    push_string(s);
    n = evaluate_integer();
    return pop_string();
}

static Value fn_left() {
    int32_t n;
    StringValue s = string_then_integer(n);
    require_close();
    // The count is taken modulo 256: -1 becomes 255 and returns the whole string, while 256
    // becomes 0 and returns an empty one.
    uint32_t k = uint8_t(n);
    return string_value(kStringAccumulator, k >= s.len ? s.len : k);
}

static Value fn_right() {
    int32_t n;
    StringValue s = string_then_integer(n);
    require_close();
    uint32_t k = uint8_t(n);
    if (k >= s.len) return string_value(kStringAccumulator, s.len);
    // The last k bytes slide to the front: "HELLO" with k = 2 gives "LO".
    std::memmove(accumulator(), accumulator() + s.len - k, k);
    return string_value(kStringAccumulator, k);
}

static Value fn_mid() {
    int32_t p;
    StringValue s = string_then_integer(p);
    uint32_t q = uint8_t(p);
    // Position 0 counts as 1, and len is the bytes from the position to the end: "HELLO" from 2
    // leaves "ELLO", and a position past the end leaves 0.
    if (q == 0) q = 1;
    uint32_t len = q - 1 >= s.len ? 0 : s.len - (q - 1);
    skip_spaces();
    if (*g_p == ',') {
        ++g_p;
        // The tail is pushed around the count's evaluation and popped back to the accumulator's
        // start, then cut to k bytes: "ELLO" with 2 gives "EL".
        push_string(StringValue{kStringAccumulator + q - 1, len});
        int32_t n = evaluate_integer();
        StringValue r = pop_string();
        require_close();
        uint32_t k = uint8_t(n);
        return string_value(kStringAccumulator, k >= r.len ? r.len : k);
    }
    require_close();
    if (len) std::memmove(accumulator(), accumulator() + q - 1, len);
    return string_value(kStringAccumulator, len);
}

static Value fn_instr() {
    StringValue a = evaluate_string();
    require_comma();
    push_string(a);
    StringValue b = evaluate_string();
    int32_t p = 1;
    skip_spaces();
    if (*g_p == ',') {
        ++g_p;
        push_string(b);
        p = evaluate_integer();
        b = pop_string();
    }
    require_close();
    // The sought string is copied out because popping the first one rewrites the accumulator,
    // where it may lie.
    uint8_t bb[256];
    std::memcpy(bb, host(b.addr), b.len);
    a = pop_string();
    // Start 0 counts as 1; a negative start wraps to a huge offset and so gives 0, as does an
    // empty sought string.
    uint32_t start = uint32_t(p == 0 ? 1 : p) - 1;
    if (start >= a.len || b.len == 0) return int_value(0);
    // Each place the first byte is found (memchr), then the rest compared.
    const uint8_t *s = accumulator(), *at = s + start;
    // memchr scans only places where all of b still fits: "ABCAB" searched for "AB" from 2 finds
    // 'A' at offset 3 and returns 4.
    for (uint32_t room; (room = uint32_t(s + a.len - at)) >= b.len; ++at) {
        at = static_cast<const uint8_t *>(std::memchr(at, bb[0], room - b.len + 1));
        if (!at) break;
        if (std::memcmp(at, bb, b.len) == 0) return int_value(int32_t(at - s + 1));
    }
    return int_value(0);
}

static Value fn_string() {
    int32_t n = evaluate_integer();
    require_comma();
    StringValue s = evaluate_string();
    require_close();
    uint32_t k = uint8_t(n);
    // The count is modulo 256; the source is brought into the accumulator and copied after itself,
    // so 3 of "AB" gives "ABABAB".
    if (k == 0 || s.len == 0) return string_value(kStringAccumulator, 0);
    s = to_accumulator(s);
    if (k == 1) return string_value(kStringAccumulator, s.len);
    if (k * s.len > 255) raise_error(kErrStringTooLong);
    for (uint32_t i = 1; i < k; ++i) std::memcpy(accumulator() + i * s.len, accumulator(), s.len);
    return string_value(kStringAccumulator, k * s.len);
}

static Value fn_chr() {
    accumulator()[0] = uint8_t(factor_integer());
    return string_value(kStringAccumulator, 1);
}

static Value fn_asc() {
    StringValue s = factor_string();
    return int_value(s.len ? *host(s.addr) : -1);
}

static Value fn_len() { return int_value(int32_t(factor_string().len)); }

void register_string_functions() {
    function_entry(kTokLeftS) = fn_left;
    function_entry(kTokRightS) = fn_right;
    function_entry(kTokMidS) = fn_mid;
    function_entry(kTokInstr) = fn_instr;
    function_entry(kTokStringS) = fn_string;
    function_entry(kTokChrS) = fn_chr;
    function_entry(kTokAsc) = fn_asc;
    function_entry(kTokLen) = fn_len;
}

// LEFT$(v$,n)=s$, RIGHT$(v$,n)=s$, MID$(v$,p[,n])=s$: bytes inside the target are overwritten;
// its length never changes.
void statement_slice_assignment(uint8_t token) {
    VarRef t;
    if (!variable_reference(t, false)) raise_error(kErrSyntax);
    if (t.type & kSlotArray) raise_error(kErrBadUseOfArray);
    if (t.type < kSlotString) raise_error(kErrTypeMismatch);
    if (t.type == kSlotString) note_store(t); // $ at any address
    uint32_t addr, len;
    // A string variable's descriptor gives its address and length; a $address target runs to its
    // first CR, or 255 bytes if none is found in 256.
    if (t.type == kSlotStringVar) {
        const uint8_t *d = mem(t.addr, 6);
        addr = load_u32(d);
        len = d[4];
    } else {
        addr = t.addr;
        len = 255;
        for (uint32_t i = 0; i < 256; ++i)
            if (*mem(addr + i) == 13) {
                len = i;
                break;
            }
    }
    require_comma();
    int32_t a = evaluate_integer();
    int32_t n = 255;
    bool has_n = false;
    skip_spaces();
    if (token == kTokMidS && *g_p == ',') {
        ++g_p;
        n = evaluate_integer();
        has_n = true;
    }
    require_close();
    if (next_char() != '=') raise_error(kErrMistake);
    StringValue s = evaluate_string();
    uint32_t start, count;
    // RIGHT$ lines the written part up with the target's end: target length 5, count 3 and a
    // 2-byte source give start 3. MID$ position 0 wraps to 255, past any target.
    if (token == kTokLeftS) {
        start = 0;
        count = uint8_t(a);
    } else if (token == kTokRightS) {
        count = uint8_t(a);
        uint32_t shown = count < s.len ? count : s.len;
        start = shown > len ? 0 : len - shown;
    } else {
        start = uint8_t(a - 1);
        count = has_n ? uint8_t(n) : 255;
    }
    // The count is clamped to the source and to the room left in the target, which keeps the
    // target's length unchanged.
    if (start >= len) return;
    if (count > s.len) count = s.len;
    if (count > len - start) count = len - start;
    if (count) std::memmove(mem(addr + start, count), host(s.addr), count);
}

} // namespace zorb
