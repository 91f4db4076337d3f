// The expression evaluator's entries.
#pragma once
#include <cstdint>

#include "values/value.h"

namespace zorb {

Value evaluate();
NumericValue evaluate_number();
int32_t evaluate_integer();
StringValue evaluate_string();

Value evaluate_factor();
NumericValue factor_number();
int32_t factor_integer();
StringValue factor_string();

void require_comma();
void require_close();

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

} // namespace zorb
