// The assembler engine without an interpreter: every row of encodings.txt against the bytes GNU as
// gives (with this assembler's own choices applied by gen_expected.py), the encodings the
// assembler documents, and the errors of operands and sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "asm_expected.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "values/asm/asm_parse.h"

using namespace zorb;
using namespace zorb::asm86;

namespace {

// Expressions of the rows: numbers (decimal or "&" hexadecimal) joined by + and -, or a string.
AsmValue tiny_evaluate(const uint8_t *&p) {
    // Leading spaces are skipped once here. After that, each loop pass skips spaces before every
    // sign and every term.
    while (*p == ' ')
        ++p;
    // A string runs to the next double quote. The value points at its first character, and p is
    // left just past the closing quote.
    if (*p == '"') {
        const uint8_t *start = ++p;
        while (*p != '"')
            ++p;
        return AsmValue{true, 0, start, uint32_t(p++ - start)};
    }
    int64_t sum = 0;
    int sign = 1;
    for (;;) {
        while (*p == ' ')
            ++p;
        if (*p == '+' || *p == '-') {
            // Each minus flips the sign, so "5 - -2" reads the second term as +2.
            sign = *p++ == '-' ? -sign : sign;
            continue;
        }
        int64_t v = 0;
        if (*p == '&') {
            // Hexadecimal digits follow "&". OR-ing with 32 lowercases a letter so that "A" and
            // "a" both give 10.
            for (++p; std::isxdigit(*p); ++p)
                v = v * 16 + (std::isdigit(*p) ? *p - '0' : (*p | 32) - 'a' + 10);
        } else if (std::isdigit(*p)) {
            for (; std::isdigit(*p); ++p)
                v = v * 10 + (*p - '0');
        } else {
            // A term that is neither a hexadecimal nor a decimal number raises a syntax error, the
            // same as the engine's own errors.
            raise_error(kErrSyntax);
        }
        sum += sign * v;
        // The sign applies to one term only. "&10 - 2 + 3" sums 16, then -2, then +3, giving 17.
        sign = 1;
        const uint8_t *q = p;
        while (*q == ' ')
            ++q;
        // Spaces are looked past with q, but p only moves when another operator follows. Otherwise
        // the caller resumes at the spaces that come before whatever ends the expression.
        if (*q != '+' && *q != '-') return AsmValue{false, int32_t(sum), nullptr, 0};
        p = q;
    }
}

uint32_t tiny_system_address(const uint8_t *name, uint32_t length) {
    // Only the name "oswrch" resolves to an address. Any other name gives 0, which the Errors test
    // expects to raise kErrNoSuchSystemCall.
    return std::string(reinterpret_cast<const char *>(name), length) == "oswrch" ? 0xFFEE : 0;
}

constexpr AsmHooks kTinyHooks{tiny_evaluate, tiny_system_address};

// The bytes of one instruction assembled at `address`, as "XX XX ...", tokenized as a program
// line would be.
std::string assemble(const std::string &source, uint32_t address = 0x10000, bool report = true) {
    // The source plus its terminator must fit in these 300 bytes.
    uint8_t line[300];
    std::memcpy(line, source.data(), source.size());
    // Tokenizing reads up to a 13. Tokenizing in place can shorten the line, so a new 13 is
    // written after the n bytes that remain.
    line[source.size()] = 13;
    size_t n = tokenize(line, line, true, false);
    line[n] = 13;
    AsmCode code;
    // Starting from zero means the hex loop below reads only the bytes this instruction produced.
    code.length = 0;
    int opt = -1;
    try {
        const uint8_t *end = assemble_instruction(line, address, report, kTinyHooks, code, opt);
        // The parse must stop at the end of a statement. Text it left unread would show up here.
        EXPECT_TRUE(ends_statement(*end)) << source;
    } catch (const BasicError &e) {
        // Errors become text, so the tables can compare them like encodings and error_of can
        // recover the number.
        return "error " + std::to_string(e.number);
    }
    std::string hex;
    for (uint32_t i = 0; i < code.length; ++i) {
        char b[4];
        // Only bytes after the first get a leading space. A row that emits nothing, such as DB "",
        // yields the empty string.
        std::snprintf(b, sizeof b, i ? " %02X" : "%02X", code.bytes[i]);
        hex += b;
    }
    return hex;
}

int error_of(const std::string &source, bool report = true) {
    std::string r = assemble(source, 0x10000, report);
    // -1 stands for success. substr(6) drops the "error " prefix.
    return r.starts_with("error ") ? std::stoi(r.substr(6)) : -1;
}

TEST(AsmEncodings, EveryRowMatchesGnuAs) {
    for (const ExpectedEncoding &e : kExpectedEncodings)
        EXPECT_EQ(assemble(e.source), e.bytes) << e.source;
}

TEST(AsmEncodings, CoversEveryMnemonic) {
    // Each mnemonic other than the prefixes has rows, and each but OPT appears in the table.
    std::string all;
    for (const ExpectedEncoding &e : kExpectedEncodings)
        all += std::string(" ") + e.source + " ";
    for (uint16_t m = 0; m < mnemonic_count(); ++m) {
        // Prefixes such as REP and LOCK are exempt from both checks.
        if (prefix_byte(m)) continue;
        std::string name(mnemonic_name(m));
        EXPECT_NE(forms_of(m).begin, forms_of(m).end) << name;
        if (m != kMnemOpt) {
            EXPECT_NE(all.find(" " + name + " "), std::string::npos) << name;
        }
    }
}

TEST(AsmEncodings, DocumentedChoices) {
    struct Case {
        const char *source, *bytes;
    };
    // Relative targets count from the end of the instruction at 0x10000. JE NEAR is 6 bytes, so
    // 0x10000 - 0x10006 = -6 = FA FF FF FF. CALL "oswrch" is 5 bytes, so 0xFFEE - 0x10005 = -0x17
    // = E9 FF FF FF.
    static const Case kCases[] = {
        {"MOV EAX, 1", "B8 01 00 00 00"},
        {"ADD EAX, 5", "05 05 00 00 00"},
        {"ADD EBX, 5", "83 C3 05"},
        {"ADD EBX, 500", "81 C3 F4 01 00 00"},
        {"MOV AX, BX", "66 8B C3"},
        {"INC DWORD [EBX]", "FF 03"},
        {"MOV EAX, [EBX+4]", "8B 43 04"},
        {"MOV EAX, [EBP]", "8B 45 00"},
        {"MOV EAX, [ESP]", "8B 04 24"},
        {"LEA EAX, [EAX*4]", "8D 04 85 00 00 00 00"},
        {"LEA EAX, [EAX*5]", "8D 04 80"},
        {"SHL EAX, 1", "D1 E0"},
        {"SHL EAX, 4", "C1 E0 04"},
        {"INT 3", "CC"},
        {"INT &21", "CD 21"},
        {"MOV EAX, 8[EBX]", "8B 43 08"},
        {"mov eax,dword ptr [ebx]", "8B 03"},
        {"MOV EAX EBX", "8B C3"},
        {"NOP ; a comment", "90"},
        {"NOP \\ a comment", "90"},
        {"JE NEAR &10000", "0F 84 FA FF FF FF"},
        {"CALL \"oswrch\"", "E8 E9 FF FF FF"},
        {"DB \"AB\"", "41 42"},
        {"DB \"\"", ""},
        {"REP LOCK NOP", "F3 F0 90"},
        {"PUSH ES : POP ES", "06"},
        {"MOV EAX, ES :[EBX]", "8C C0"}, // a colon after a space ends the statement
    };
    for (const Case &c : kCases)
        EXPECT_EQ(assemble(c.source), c.bytes) << c.source;
}

TEST(AsmEncodings, Errors) {
    struct Case {
        const char *source;
        int error;
    };
    static const Case kCases[] = {
        {"MOV AX, EBX", kErrSizeMismatch},
        {"MOV EAX, BYTE [EBX]", kErrSizeMismatch},
        {"INC QWORD [EBX]", kErrSizeMismatch},
        {"FADD WORD [EBX]", kErrSizeMismatch},
        {"PUSH BYTE [EBX]", kErrSizeMismatch},
        {"MOVZX EAX, EBX", kErrSizeMismatch},
        {"INC [EBX]", kErrSizeNeeded},
        {"MOV [EBX], 5", kErrSizeNeeded},
        {"FLD [EBX]", kErrSizeNeeded},
        {"MOVZX EAX, [EBX]", kErrSizeNeeded},
        {"JE &10100", kErrJumpOutOfRange},
        {"LOOP &F000", kErrJumpOutOfRange},
        {"FOO EAX", kErrSyntax},
        {"MOVX EAX, EBX", kErrSyntax},
        {"MOV EAX, EBX, ECX", kErrSyntax},
        {"MOV EAX, [ESP*2]", kErrSyntax},
        {"MOV EAX, [EAX+ESP]", kErrSyntax},
        {"MOV EAX, [EAX*7]", kErrSyntax},
        {"MOV AX, [SI+BX]", kErrSyntax},
        {"MOV EAX, [EBX", kErrSyntax},
        {"JMP NEAR &10000", kErrSyntax},
        {"NOP EAX", kErrSyntax},
        {"NOP(", kErrSyntax},
        {"MOV EAX, 1 2", kErrSyntax},
        {"REP", kErrSyntax},
        {"MOV EAX, \"A\"", kErrTypeMismatch},
        {"DW \"AB\"", kErrTypeMismatch},
        {"CALL \"nothing\"", kErrNoSuchSystemCall},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(error_of(c.source), c.error) << c.source;
    // Without OPT 2 an 8-bit branch out of reach keeps its low byte.
    EXPECT_EQ(error_of("JE &10100", false), -1);
    // The short branch ends at 0x10002, and 0x10100 - 0x10002 = 254. That is past +127, so only
    // its low byte FE is kept.
    EXPECT_EQ(assemble("JE &10100", 0x10000, false), "74 FE");
}

} // namespace
