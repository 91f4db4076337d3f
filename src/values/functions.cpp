// The function table of the factor: one entry per token 0x8D-0xC6. Entries owned by other
// subsystems are set by their register functions; an empty entry is "Syntax error".
#include <cstring>

#include "core/arena.h"
#include "core/procedures.h"
#include "core/stack.h"
#include "core/text.h"
#include "core/tokens.h"
#include "services/keyboard/clock.h"
#include "services/files/file_statements.h"
#include "services/keyboard/keyboard.h"
#include "services/system/sys_statements.h"
#include "values/eval.h"
#include "values/number_format.h"
#include "values/numeric_functions.h"
#include "values/rnd.h"
#include "values/strings.h"
#include "values/variables.h"
#include "vdu/graphics/graphics_statements.h"
#include "vdu/vdu.h"

namespace zorb {

// Fills every entry that neither the initializer below nor a register function replaces, so a
// factor starting with an unassigned token raises Syntax error; it returns nothing because
// raise_error leaves the evaluation.
static Value not_available() { raise_error(kErrSyntax); }

static Value fn_line_number() {
    // The line-number token is followed by three bytes holding the number; decode_line_number
    // reads them and g_p then skips all three.
    uint16_t n = decode_line_number(g_p);
    g_p += 3;
    return int_value(n);
}

static Value fn_page() { return int_value(int32_t(sa().page)); }
static Value fn_lomem() { return int_value(int32_t(sa().lomem)); }
static Value fn_himem() { return int_value(int32_t(sa().himem)); }
static Value fn_false() { return int_value(0); }
static Value fn_true() { return int_value(-1); }
static Value fn_count() { return int_value(sa().count); }
static Value fn_erl() { return int_value(sa().erl); }
static Value fn_err() { return int_value(sa().err); }
// Bitwise complement of the integer factor, so TRUE (-1) gives 0 and FALSE (0) gives -1.
static Value fn_not() { return int_value(~factor_integer()); }

// TOP is the TO token followed by P.
static Value fn_top() {
    bool lower = (sa().option_flags & kOptionLowercase) != 0;
    // With the lowercase option set, a lower-case p also completes TOP; any other byte after the
    // TO token in a factor is Syntax error.
    if (*g_p == 'P' || (lower && *g_p == 'p')) {
        ++g_p;
        return int_value(int32_t(sa().top));
    }
    raise_error(kErrSyntax);
}

static Value fn_eval() {
    StringValue s = factor_string();
    uint8_t *acc = host(kStringAccumulator);
    std::memmove(acc, host(s.addr), s.len);
    // The terminating 13 is where tokenize stops, and it is written again after the tokenized text
    // because tokenizing in place can change the length.
    acc[s.len] = 13;
    size_t n = tokenize(acc, acc, false, (sa().option_flags & kOptionLowercase) != 0);
    acc[n] = 13;
    uint32_t saved_sp = g_sp;
    // Rounds n+1 (the text and its 13) up to a multiple of four, e.g. n=5 reserves 8 bytes; the
    // copy moves the text off the accumulator so string results of the evaluation can use it.
    uint32_t at = stack_alloc(uint32_t(n + 4) & ~3u);
    std::memcpy(host(at), acc, n + 1);
    // g_p is saved and put back so the statement goes on after EVAL's own argument.
    const uint8_t *saved = g_p;
    g_p = host(at);
    // Nothing is remembered of text on the stack (see rememberable_text): earlier text at the same
    // place was other text.
    Value v = evaluate();
    g_p = saved;
    // A string result whose address lies in the block about to be released by cut_stack is first
    // copied to the accumulator.
    if (v.is_string && v.str().addr >= at && v.str().addr < saved_sp) v = string_value(to_accumulator(v.str()));
    cut_stack(saved_sp);
    return v;
}

static Value fn_rnd() {
    // With a bracket the argument is a whole expression up to the close bracket; without one, the
    // form of no argument.
    if (*g_p == '(') {
        ++g_p;
        NumericValue n = evaluate_number();
        require_close();
        return number_value(rnd_value(n));
    }
    return number_value(rnd_value());
}

static Value fn_val() {
    StringValue s = factor_string();
    return number_value(val_number(host(s.addr), s.len));
}

static Value fn_str() {
    // A "~" before the number selects the hexadecimal form.
    bool hex = *g_p == '~';
    if (hex) ++g_p;
    NumericValue v = factor_number();
    char text[kNumberTextMax];
    int len = hex ? format_hex(v, text) : str_number(v, text);
    if (len > 255) raise_error(kErrStringTooLong); // @% can ask for 255 decimals
    // The text is copied into the accumulator, where string results of the functions here are
    // returned.
    std::memcpy(host(kStringAccumulator), text, size_t(len));
    return string_value(kStringAccumulator, uint32_t(len));
}

static Value fn_get() { return int_value(read_key()); }
static Value fn_get_s() {
    // GET$# reads from a channel through get_line_function; otherwise one key becomes a string of
    // one character.
    if (*g_p == '#') return get_line_function();
    host(kStringAccumulator)[0] = uint8_t(read_key());
    return string_value(kStringAccumulator, 1);
}
static Value fn_inkey() { return int_value(inkey(factor_integer())); }
static Value fn_inkey_s() {
    int k = inkey(factor_integer());
    // A negative result from inkey gives an empty string; any other becomes one character.
    if (k < 0) return string_value(kStringAccumulator, 0);
    host(kStringAccumulator)[0] = uint8_t(k);
    return string_value(kStringAccumulator, 1);
}
static Value fn_pos() { return int_value(vdu_pos()); }
static Value fn_vpos() { return int_value(vdu_vpos()); }
static Value fn_fn() { return call_function(); }
static Value fn_sum() { return function_sum(); }

// Indexed by token minus 0x8D; as arrays of static storage they start as nullptr, so a token
// without such a routine reads nullptr.
NumericFunction g_one_factor_functions[0xC7 - 0x8D];
NumericFunction g_channel_functions[0xC7 - 0x8D];

// Numeric functions of one factor: the token just read chooses the routine.
static Value one_factor_function() {
    // g_p[-1] is the token factor_function consumed just before calling this handler, so one
    // handler serves every one-factor function.
    return number_value(one_factor_function_of(g_p[-1])(factor_number()));
}
static Value fn_pi_value() { return number_value(fn_pi()); }

FunctionHandler g_function_table[0xC7 - 0x8D];

static struct FunctionTableInit {
    FunctionTableInit() {
        // Order matters: all entries get not_available first, then the entries of this file, then
        // the loop below, then the register functions, which can replace any entry set before
        // them.
        for (FunctionHandler &h : g_function_table) h = not_available;
        function_entry(kTokLineNumber) = fn_line_number;
        function_entry(kTokPageFn) = fn_page;
        function_entry(kTokLomemFn) = fn_lomem;
        function_entry(kTokHimemFn) = fn_himem;
        one_factor_function_of(kTokAbs) = fn_abs;
        one_factor_function_of(kTokAcs) = fn_acs;
        one_factor_function_of(kTokAsn) = fn_asn;
        one_factor_function_of(kTokAtn) = fn_atn;
        one_factor_function_of(kTokCos) = fn_cos;
        function_entry(kTokCount) = fn_count;
        one_factor_function_of(kTokDeg) = fn_deg;
        function_entry(kTokErl) = fn_erl;
        function_entry(kTokErr) = fn_err;
        function_entry(kTokEval) = fn_eval;
        one_factor_function_of(kTokExp) = fn_exp;
        function_entry(kTokFalse) = fn_false;
        function_entry(kTokFn) = fn_fn;
        function_entry(kTokGet) = fn_get;
        function_entry(kTokInkey) = fn_inkey;
        one_factor_function_of(kTokInt) = fn_int;
        one_factor_function_of(kTokLn) = fn_ln;
        one_factor_function_of(kTokLog) = fn_log;
        function_entry(kTokNot) = fn_not;
        function_entry(kTokPi) = fn_pi_value;
        function_entry(kTokPos) = fn_pos;
        function_entry(kTokVpos) = fn_vpos;
        one_factor_function_of(kTokRad) = fn_rad;
        function_entry(kTokRnd) = fn_rnd;
        one_factor_function_of(kTokSgn) = fn_sgn;
        one_factor_function_of(kTokSin) = fn_sin;
        one_factor_function_of(kTokSqr) = fn_sqr;
        one_factor_function_of(kTokTan) = fn_tan;
        function_entry(kTokTo) = fn_top;
        function_entry(kTokTrue) = fn_true;
        function_entry(kTokVal) = fn_val;
        function_entry(kTokGetS) = fn_get_s;
        function_entry(kTokInkeyS) = fn_inkey_s;
        function_entry(kTokStrS) = fn_str;
        function_entry(kTokSum) = fn_sum;
        // Every token in this range with a one-factor routine is sent to one_factor_function,
        // replacing whatever function_entry it had; a one-factor routine set later by a register
        // function is not routed by this loop.
        for (int t = kTokLineNumber; t < kTokWhile; ++t)
            if (one_factor_function_of(uint8_t(t))) function_entry(uint8_t(t)) = one_factor_function;
        register_string_functions();
        register_file_functions();
        register_keyboard_functions();
        register_system_functions();
        register_graphics_functions();
    }
} g_function_table_init;

NumericValue parse_number_constant() {
    // Used for a decimal constant that is not a short plain integer, and for one starting with a
    // point; g_p moves to where the parser stopped.
    ParsedNumber r = parse_decimal(g_p);
    g_p = r.end;
    return r.value;
}

NumericValue parse_radix_constant() {
    // The factor table sends both '&' and '%' here: '&' selects hexadecimal, anything else binary,
    // and the prefix byte is skipped.
    ParsedNumber r = *g_p == '&' ? parse_hex(g_p + 1) : parse_binary(g_p + 1);
    g_p = r.end;
    return r.value;
}

} // namespace zorb
