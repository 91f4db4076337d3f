// The assembler's engine: operands as the parser classifies them, the search of `AsmForms` for
// the row that encodes them, and the bytes the row makes.
#pragma once
#include <cstdint>

#include "values/asm/asm_forms.h"

namespace zorb::asm86 {

struct AsmOperand {
    uint8_t levels[3]; // own kind, register-number group, size-class group
    uint8_t reg;       // register number, or the segment register's number
    uint8_t size;      // SizeKeyword written before a memory operand
    int8_t base;       // memory: base register (-1 none)
    int8_t index;      // memory: index register (-1 none)
    uint8_t scale;     // memory: index factor 1, 2, 4 or 8
    bool is_string;
    int32_t value;       // immediate, displacement, direct address, far offset
    uint16_t selector;   // far pointer
    const uint8_t *text; // a string operand's bytes
    uint32_t length;
};

AsmOperand operand_of_kind(Kind k);
AsmOperand register_operand(Kind first_of_size, uint8_t number);

// The statement's bytes: prefixes as they were written, then the instruction.
struct AsmCode {
    uint8_t bytes[272];
    uint32_t length;
    void add(uint8_t b) { bytes[length++] = b; }
    void add_le(uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            add(uint8_t(v >> (8 * i)));
    }
};

// The row for the operands, searched in the order of preference; a direct address that matches
// no row is taken as any memory. nullptr: no row ("Syntax error" for the caller).
const AsmForm *find_form(uint16_t mnemonic, AsmOperand *ops);

// Appends the instruction to `code`. `address` is where code.bytes[0] goes (for relative
// branches); `report` is OPT bit 1 ("Jump out of range" only when set). Raises the size errors.
void encode(const AsmForm &form, const AsmOperand *ops, uint32_t address, bool report,
            AsmCode &code);

} // namespace zorb::asm86
