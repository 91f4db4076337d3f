// The expression evaluator's entries.
#pragma once
#include <cstdint>

#include "core/text.h"
#include "values/value.h"

namespace zorb {

// A value that must be a number, or a string: "Type mismatch" otherwise.
inline NumericValue require_number(Value v) {
    if (v.is_string) raise_error(kErrTypeMismatch);
    return v.num();
}
inline StringValue require_string(Value v) {
    if (!v.is_string) raise_error(kErrTypeMismatch);
    return v.str();
}

// The priority level of each byte that can be a two-operand operator: 1 OR EOR, 2 AND,
// 3 comparisons and shifts, 4 + -, 5 * / MOD DIV, 6 ^; 0 for any other byte.
struct OperatorLevels {
    uint8_t of[256] = {};
    OperatorLevels();
};
extern const OperatorLevels kLevels;

Value evaluate();
inline NumericValue evaluate_number() { return require_number(evaluate()); }
inline int32_t evaluate_integer() { return to_integer(evaluate_number()); }
inline StringValue evaluate_string() { return require_string(evaluate()); }

Value evaluate_factor();
// Going on with an expression from the text at g_p, after a factor was read some other way (a
// decoded list whose call changed what the list was made from): the operators above `level`
// that complete the right operand `r` of an operator of that level; then the loop of operators
// of `min_level` and above, from the left operand `l`, as apply_operators runs it (`compared`:
// that loop has applied a comparison, AND, OR or EOR already).
Value finish_right_operand(Value r, uint8_t level);
Value continue_operators(Value l, uint8_t min_level, bool compared);
inline NumericValue factor_number() { return require_number(evaluate_factor()); }
inline int32_t factor_integer() { return to_integer(factor_number()); }
inline StringValue factor_string() { return require_string(evaluate_factor()); }

void require_comma();
[[noreturn]] void missing_close();
inline void require_close() {
    while (*g_p == ' ') ++g_p;
    if (*g_p != ')') missing_close();
    ++g_p;
}

// An indirection address: below 1024 the StaticArea, 1024-65535 "Address out of range".
inline uint32_t translate_address(uint32_t a) {
    if (a < 1024) return kArenaBase + a;
    if (a < 65536) raise_error(kErrAddressOutOfRange);
    return a;
}

// The function table: handlers for tokens 0x8D-0xC6, called with g_p after the token.
using FunctionHandler = Value (*)();
extern FunctionHandler g_function_table[0xC7 - 0x8D];
inline FunctionHandler &function_entry(uint8_t token) { return g_function_table[token - 0x8D]; }

// The numeric functions of one factor (ABS, SIN, SQR ...) by token; nullptr for other tokens.
using NumericFunction = NumericValue (*)(NumericValue);
extern NumericFunction g_one_factor_functions[0xC7 - 0x8D];
inline NumericFunction &one_factor_function_of(uint8_t token) { return g_one_factor_functions[token - 0x8D]; }
// The channel functions (BGET#, EXT#, EOF#, PTR#) by token, of the number of the channel that
// follows the "#"; nullptr for other tokens.
extern NumericFunction g_channel_functions[0xC7 - 0x8D];
inline NumericFunction &channel_function_of(uint8_t token) { return g_channel_functions[token - 0x8D]; }

} // namespace zorb
