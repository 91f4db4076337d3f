// The parser of one assembly instruction: prefixes, the mnemonic and its operands, read from
// tokenized text. Expressions and system routine names are resolved through hooks, so the
// engine runs without an interpreter.
#pragma once
#include <cstdint>

#include "values/asm/asm_encode.h"

namespace zorb::asm86 {

struct AsmValue {
    bool is_string;
    int32_t number;
    const uint8_t *text; // a string's bytes
    uint32_t length;
};

struct AsmHooks {
    // Evaluates the expression at p and moves p past it.
    AsmValue (*evaluate)(const uint8_t *&p);
    // The address of the named system routine, or 0.
    uint32_t (*system_address)(const uint8_t *name, uint32_t length);
};

// True for the bytes that end an assembly statement: ":", CR and "]".
inline bool ends_statement(uint8_t c) { return c == ':' || c == 13 || c == ']'; }

// Assembles the instruction at p for `address` into `code`; `report` is OPT bit 1. Returns the
// text position of the statement's end (":", CR or "]"), after any comment. An OPT statement
// emits nothing and stores its value in `opt` (otherwise left alone).
const uint8_t *assemble_instruction(const uint8_t *p, uint32_t address, bool report,
                                    const AsmHooks &hooks, AsmCode &code, int &opt);

} // namespace zorb::asm86
