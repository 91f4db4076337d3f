// The inline assembler: a block of 100 instructions assembled in two passes, as a program makes
// them (OPT 0 then OPT 2), fifty times: 10,000 instructions an iteration.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "core/arena.h"
#include "core/executor.h"
#include "core/interpreter.h"
#include "core/stack.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/asm/assembler.h"
#include "values/system_variables.h"

using namespace zorb;

namespace {

// Ten lines of ten instructions between "[" and "]", with labels and forward references.
constexpr const char *kLines[] = {
    "[OPT pass% : .start MOV EAX, [EBX+4] : ADD EAX, ECX : CMP EAX, 100 : JE NEAR done : INC ESI : "
    "MOV ECX, [EBP-8] : ADD EDX, 1000 : SAR EAX, 2 : XCHG EAX, EBX : MOV AX, BX",
    "MOV [EDI+ESI*4], EAX : SUB ECX, 1 : JNZ start : PUSH EBP : MOV EBP, ESP : CMP BYTE [ESI], 32 "
    ": SHR EAX, CL : ROL ECX, 1 : ADD [EBX+ECX], EDX : MOV AL, [EBX]",
    ".loop LEA EAX, [EAX*4+8] : SHL EDX, 3 : XOR EAX, EAX : OR AL, 1 : AND ECX, &FF : INT &21 : "
    "SUB ESP, 8 : MOV [ESP+4], EAX : BT EAX, 3 : DEC ECX",
    "MOV EAX, count% : MOV DWORD [EBX], 7 : TEST EAX, EAX : JNE loop : NOP : IN AL, DX : OUT DX, "
    "AL : CLD : STD : LAHF",
    "FLD QWORD [ESI] : FADD ST0, ST1 : FSTP QWORD [EDI] : FINIT : FNSTSW AX : FILD DWORD [EBX] : "
    "FMUL QWORD [ESI+8] : FISTP DWORD [EDI] : FXCH ST1 : FCOMPP",
    "MOVZX EAX, BYTE [ESI] : MOVSX ECX, WORD [EDI+2] : IMUL EAX, EBX, 10 : CDQ : IDIV ECX : MUL "
    "EBX : DIV ECX : CWDE : CBW : MOV EAX, ES:[EBX]",
    "REP MOVSB : REPNE SCASB : LOCK XADD [EBX], EAX : BSWAP EAX : SETE AL : MOV EAX, [BX+SI] : "
    "JCXZ P% : LOOP P% : PUSHAD : POPAD",
    "CALL start : JMP NEAR_label : DB 1 : DW 2 : DD 3 : PUSH ES : POP ES : MOV EDX, &12345678 : "
    "MOV [&40000], EAX : MOV EAX, [&40000]",
    ".NEAR_label POP EBP : ADC EAX, 5 : SBB EBX, [ECX] : NEG EDX : NOT EAX : SHLD EAX, EBX, 4 : "
    "CMPXCHG [ESI], ECX : ENTER 16, 0 : LEAVE : SETNE CL",
    ".done MOV ESP, EBP : POP EBP : PUSH 10 : POP EAX : RET : ]",
};

// Builds a ten-line program at kInitialPage from kLines. Each line gets a length byte (3 header
// bytes + tokenized text + CR, so n + 4), then its line number low byte first (10, 20, … 100),
// then the text tokenized in place. A zero length byte ends the program.
void load_program() {
    arena_reserve();
    build_system_variables();
    init_interpreter_state();
    uint8_t *p = host(kInitialPage);
    uint16_t number = 10;
    for (const char *text : kLines) {
        size_t n = std::strlen(text);
        std::memcpy(p + 3, text, n);
        // Marks the end of the raw text so that tokenize stops there; tokenizing can change the
        // length, so a second CR is stored after its result.
        p[3 + n] = 13;
        n = tokenize(p + 3, p + 3, true, false);
        p[0] = uint8_t(n + 4);
        p[1] = uint8_t(number);
        p[2] = uint8_t(number >> 8);
        p[3 + n] = 13;
        p += n + 4;
        number = uint16_t(number + 10);
    }
    p[0] = 0;
    check_program();
    reset_stack();
}

void run(const char *statement) {
    uint8_t *line = host(g_sp - 2048);
    size_t n = std::strlen(statement);
    std::memcpy(line, statement, n);
    line[n] = 13;
    line[tokenize(line, line, true, false)] = 13;
    for (g_p = line; *g_p != 13;) {
        skip_spaces();
        if (g_statement_table[*g_p++]() == Flow::NextLine) break;
    }
}

void assemble_two_passes(benchmark::State &state) {
    load_program();
    run("DIM code% 1000 : count% = 3");
    // Byte +3 is the first text byte, the "[". Starting at +4 lets statement_assemble begin with
    // the OPT that follows it.
    const uint8_t *block = host(kInitialPage + 4); // after "["
    // One iteration is 50 repeats × 2 passes × 100 instructions = 10,000, the count given to
    // SetItemsProcessed.
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i)
            for (int pass : {0, 2}) {
                // A first pass finds its labels unset, as in a program's first run.
                run(pass == 0 ? "P% = code% : pass% = 0 : start = 0 : loop = 0 : NEAR_label = 0 : "
                                "done = 0"
                              : "P% = code% : pass% = 2");
                // run left g_p on its own line, so it must be pointed back at the block before
                // each pass.
                g_p = block;
                statement_assemble();
            }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
// An error raised as BasicError ends the benchmark with SkipWithError. Its own message is used
// when set, otherwise the text for its number.
void BM_AssembleTwoPasses(benchmark::State &state) {
    try {
        assemble_two_passes(state);
    } catch (const BasicError &e) {
        state.SkipWithError(e.message ? e.message : error_message(e.number));
    }
}
BENCHMARK(BM_AssembleTwoPasses)->Unit(benchmark::kMillisecond);

} // namespace
