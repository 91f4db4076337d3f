// `AsmMnemonics` and `AsmForms`: the mnemonic list and the encoding rows, written as text that is
// read once into the row array.
//
// A line names mnemonics (each optionally "=hex", its parameter n), then "|" and rows separated
// by ";". A line starting with "|" adds rows to the mnemonics above. A row is its operand kinds
// ("-" for none; up to three, comma-separated) and its encoding: opcode bytes ("XX", "XX+n",
// "XX+8n"), the ModR/M ("/0".."/7", "/n" for the parameter, "/r" reg from the second operand,
// "/R" from the first, "/RR" both from the first, "+r" register added to the opcode), the
// immediates ("ib" "iw" "id", "iv" the operation size, "rb" "rd" relative, "ptr" far pointer),
// flags ("w" low opcode bit by size, "s" sign-extended byte form, "u" unsized, "x" the second
// operand's size picks the low bit, "1" a count of one has its own opcode) and, for floating-point
// memory, the opcode and digit per size keyword ("w:DE/0 d:DA/0 q:DF/5").
#include "values/asm/asm_forms.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zorb::asm86 {

// Each word's position in this list becomes its mnemonic number, and `names` keeps that order.
// Lookups go through the sorted copy, so words after the fixed ones can stand in any order. Every
// name in a heading of kFormText must appear here, or building the tables aborts.
static constexpr const char *kMnemonicList =
    // Data, control and prefixes first: their numbers are fixed in asm_forms.h.
    "DB DW DD OPT LOCK REP REPE REPZ REPNE REPNZ CALL INT "
    "AAA AAD AAM AAS ADC ADD AND BOUND BSF BSR BSWAP BT BTC BTR BTS CALLF CBW CDQ CLC CLD CLI "
    "CMC CMP CMPSB CMPSD CMPSW CMPXCHG CPUID CWD CWDE DAA DAS DEC DIV ENTER HLT IDIV IMUL IN INC "
    "INSB INSD INSW INTO INVD INVLPG IRET IRETD LAHF LDS LEA LEAVE LES LFS LGS LODSB LODSD LODSW "
    "LSS MOV MOVSB MOVSD MOVSW MOVSX MOVZX MUL NEG NOP NOT OR OUT OUTSB OUTSD OUTSW POP POPA "
    "POPAD POPF POPFD PUSH PUSHA PUSHAD PUSHF PUSHFD RCL RCR RDTSC RET RETF RETN ROL ROR SAHF SAL "
    "SAR SBB SCASB SCASD SCASW SHL SHLD SHR SHRD STC STD STI STOSB STOSD STOSW SUB TEST WAIT "
    "WBINVD XADD XCHG XLAT XOR "
    "JA JAE JB JBE JC JCXZ JE JECXZ JG JGE JL JLE JMP JMPF JMPS JNA JNAE JNB JNBE JNC JNE JNG "
    "JNGE JNL JNLE JNO JNP JNS JNZ JO JP JPE JPO JS JZ LOOP LOOPD LOOPW LOOPE LOOPED LOOPEW LOOPNE "
    "LOOPNED LOOPNEW LOOPNZ LOOPNZD LOOPNZW LOOPZ LOOPZD LOOPZW "
    "SETA SETAE SETB SETBE SETC SETE SETG SETGE SETL SETLE SETNA SETNAE SETNB SETNBE SETNC SETNE "
    "SETNG SETNGE SETNL SETNLE SETNO SETNP SETNS SETNZ SETO SETP SETPE SETPO SETS SETZ "
    "F2XM1 FABS FADD FADDP FBLD FBSTP FCHS FCLEX FCOM FCOMP FCOMPP FCOS FDECSTP FDIV FDIVP FDIVR "
    "FDIVRP FFREE FIADD FICOM FICOMP FIDIV FIDIVR FILD FIMUL FINCSTP FINIT FIST FISTP FISUB FISUBR "
    "FLD FLD1 FLDCW FLDENV FLDL2E FLDL2T FLDLG2 FLDLN2 FLDPI FLDZ FMUL FMULP FNCLEX FNINIT FNOP "
    "FNSAVE FNSTCW FNSTENV FNSTSW FPATAN FPREM FPREM1 FPTAN FRNDINT FRSTOR FSAVE FSCALE FSIN "
    "FSINCOS FSQRT FST FSTCW FSTENV FSTP FSTSW FSUB FSUBP FSUBR FSUBRP FTST FUCOM FUCOMP FUCOMPP "
    "FXAM FXCH FXTRACT FYL2X FYL2XP1";

// Each mnemonic's rows keep the order they are written in here, and forms_of hands them out in
// that order. For ADD, "AL,imm 04+8n ib" therefore comes before "r8,imm 80 /n ib".
static constexpr const char *kFormText = R"(
AAA | - 37
AAD | - D5 0A
AAM | - D4 0A
AAS | - 3F
CBW | - 66 98
CWDE | - 98
CWD | - 66 99
CDQ | - 99
CLC | - F8
CLD | - FC
CLI | - FA
CMC | - F5
CMPSB | - A6
CMPSW | - 66 A7
CMPSD | - A7
DAA | - 27
DAS | - 2F
HLT | - F4
INSB | - 6C
INSW | - 66 6D
INSD | - 6D
INTO | - CE
IRET IRETD | - CF
LAHF | - 9F
LEAVE | - C9
LODSB | - AC
LODSW | - 66 AD
LODSD | - AD
MOVSB | - A4
MOVSW | - 66 A5
MOVSD | - A5
NOP | - 90
OUTSB | - 6E
OUTSW | - 66 6F
OUTSD | - 6F
POPA POPAD | - 61
POPF POPFD | - 9D
PUSHA PUSHAD | - 60
PUSHF PUSHFD | - 9C
SAHF | - 9E
SCASB | - AE
SCASW | - 66 AF
SCASD | - AF
STC | - F9
STD | - FD
STI | - FB
STOSB | - AA
STOSW | - 66 AB
STOSD | - AB
WAIT | - 9B
INVD | - 0F 08
WBINVD | - 0F 09
CPUID | - 0F A2
RDTSC | - 0F 31
F2XM1 | - D9 F0
FABS | - D9 E1
FCHS | - D9 E0
FCLEX | - 9B DB E2
FNCLEX | - DB E2
FCOMPP | - DE D9
FCOS | - D9 FF
FDECSTP | - D9 F6
FINCSTP | - D9 F7
FINIT | - 9B DB E3
FNINIT | - DB E3
FLD1 | - D9 E8
FLDZ | - D9 EE
FLDPI | - D9 EB
FLDL2E | - D9 EA
FLDL2T | - D9 E9
FLDLG2 | - D9 EC
FLDLN2 | - D9 ED
FNOP | - D9 D0
FPATAN | - D9 F3
FPREM | - D9 F8
FPREM1 | - D9 F5
FPTAN | - D9 F2
FRNDINT | - D9 FC
FSCALE | - D9 FD
FSIN | - D9 FE
FSINCOS | - D9 FB
FSQRT | - D9 FA
FTST | - D9 E4
FUCOMPP | - DA E9
FXAM | - D9 E5
FXTRACT | - D9 F4
FYL2X | - D9 F1
FYL2XP1 | - D9 F9

ADD=0 OR=1 ADC=2 SBB=3 AND=4 SUB=5 XOR=6 CMP=7 | AL,imm 04+8n ib ; r8,r8 00+8n /r ; r8,m 02+8n /R
| r8,imm 80 /n ib ; AX,imm 05+8n iw ; EAX,imm 05+8n id ; r16/32,r16/32 01+8n /r
| r16/32,m 03+8n /R ; r16/32,imm 81 /n iv s ; m,r8 00+8n /r ; m,r16/32 01+8n /r ; m,imm 80 /n iv w s
TEST | AL,imm A8 ib ; r8,r8 84 /r ; r8,m 84 /R ; r8,imm F6 /0 ib ; AX,imm A9 iw ; EAX,imm A9 id
| r16/32,r16/32 85 /r ; r16/32,m 85 /R ; r16/32,imm F7 /0 iv ; m,r8 84 /r ; m,r16/32 85 /r
| m,imm F6 /0 iv w

BOUND | r16/32,m 62 /R
LDS | r16/32,m C5 /R
LEA | r16/32,m 8D /R
LES | r16/32,m C4 /R
LFS | r16/32,m 0F B4 /R
LGS | r16/32,m 0F B5 /R
LSS | r16/32,m 0F B2 /R

CALLF | m FF /3 ; imm 9A ptr ; [n] FF /3
JMPF | m FF /5 ; imm EA ptr ; [n] FF /5
CALL | FAR,m FF /3 ; FAR,imm 9A ptr ; FAR,[n] FF /3 ; r16/32 FF /2 ; m FF /2 ; imm E8 rd
JMP | FAR,m FF /5 ; FAR,imm EA ptr ; FAR,[n] FF /5 ; SHORT,imm EB rb ; r16/32 FF /4 ; m FF /4
| imm E9 rd

DB | imm ib
DW | imm iw
DD | imm id
OPT | imm
INT | imm CD ib
JMPS | imm EB rb
JCXZ | imm 67 E3 rb
JECXZ | imm E3 rb
LOOP LOOPD | imm E2 rb
LOOPW | imm 67 E2 rb
LOOPE LOOPZ LOOPED LOOPZD | imm E1 rb
LOOPEW LOOPZW | imm 67 E1 rb
LOOPNE LOOPNZ LOOPNED LOOPNZD | imm E0 rb
LOOPNEW LOOPNZW | imm 67 E0 rb

INC=0 DEC=1 | r8 FE /n ; r16/32 40+8n +r ; m FE /n w
NOT=2 NEG=3 MUL=4 DIV=6 IDIV=7 | r8 F6 /n ; r16/32 F7 /n ; m F6 /n w
ENTER | imm,imm C8 iw ib
IMUL | r8 F6 /5 ; r16/32,r16/32 0F AF /R ; r16/32,m 0F AF /R ; r16/32 F7 /5
| r16/32,imm 69 /RR iv s ; m F6 /5 w ; r16/32,r16/32,imm 69 /R iv s ; r16/32,m,imm 69 /R iv s

IN | AL,DX EC ; AL,imm E4 ib ; AX,DX ED ; AX,imm E5 ib ; EAX,DX ED ; EAX,imm E5 ib
OUT | DX,AL EE ; DX,AX EF ; DX,EAX EF ; imm,AL E6 ib ; imm,AX E7 ib ; imm,EAX E7 ib

JO=0 JNO=1 JB=2 JC=2 JNAE=2 JAE=3 JNB=3 JNC=3 JE=4 JZ=4 JNE=5 JNZ=5 JBE=6 JNA=6 JA=7 JNBE=7
JS=8 JNS=9 JP=A JPE=A JNP=B JPO=B JL=C JNGE=C JGE=D JNL=D JLE=E JNG=E JG=F JNLE=F
| imm 70+n rb ; NEAR,imm 0F 80+n rd
SETO=0 SETNO=1 SETB=2 SETC=2 SETNAE=2 SETAE=3 SETNB=3 SETNC=3 SETE=4 SETZ=4 SETNE=5 SETNZ=5
SETBE=6 SETNA=6 SETA=7 SETNBE=7 SETS=8 SETNS=9 SETP=A SETPE=A SETNP=B SETPO=B SETL=C SETNGE=C
SETGE=D SETNL=D SETLE=E SETNG=E SETG=F SETNLE=F | r8 0F 90+n /0 u ; m 0F 90+n /0 u

MOV | AL,[n] A0 id ; r8,r8 8A /R ; r8,m 8A /R ; r8,imm B0 +r ib ; AX,[n] A1 id ; EAX,[n] A1 id
| r16/32,r16/32 8B /R ; r16/32,m 8B /R ; r16/32,sreg 8C /r ; r16/32,imm B8 +r iv ; m,r8 88 /r
| m,r16/32 89 /r ; m,sreg 8C /r u ; m,imm C6 /0 iv w ; sreg,r16/32 8E /R u ; sreg,m 8E /R u
| [n],AL A2 id ; [n],AX A3 id ; [n],EAX A3 id
POP | r16/32 58 +r ; m 8F /0 ; ES 07 ; SS 17 ; DS 1F ; FS 0F A1 ; GS 0F A9
PUSH | r16/32 50 +r ; m FF /6 ; ES 06 ; CS 0E ; SS 16 ; DS 1E ; FS 0F A0 ; GS 0F A8 ; imm 68 iv s
ROL=0 ROR=1 RCL=2 RCR=3 SHL=4 SAL=4 SHR=5 SAR=7 | r8,CL D2 /n ; r8,imm C0 /n ib 1
| r16/32,CL D3 /n ; r16/32,imm C1 /n ib 1 ; m,CL D2 /n w ; m,imm C0 /n ib w 1
RET RETN | - C3 ; imm C2 iw
RETF | - CB ; imm CA iw
XCHG | r8,r8 86 /r ; r8,m 86 /R ; AX,r16/32 90 +r ; EAX,r16/32 90 +r ; r16/32,AX 90 +r
| r16/32,EAX 90 +r ; r16/32,r16/32 87 /r ; r16/32,m 87 /R ; m,r8 86 /r ; m,r16/32 87 /r
XLAT | [n] D7 u
BSWAP | r32 0F C8 +r
BSF=BC BSR=BD | r16/32,r16/32 0F 00+n /R ; r16/32,m 0F 00+n /R
BT=4 BTS=5 BTR=6 BTC=7 | r16/32,imm 0F BA /n ib ; m,imm 0F BA /n ib ; r16/32,r16/32 0F 83+8n /r
| m,r16/32 0F 83+8n /r
MOVZX=B6 MOVSX=BE | r16/32,r8 0F 00+n /R x ; r32,r16/32 0F 00+n /R x ; r16/32,m 0F 00+n /R x
SHLD=A4 SHRD=AC | r16/32,r16/32,imm 0F 00+n /r ib ; r16/32,r16/32,CL 0F 01+n /r
| m,r16/32,imm 0F 00+n /r ib ; m,r16/32,CL 0F 01+n /r
XADD=C0 CMPXCHG=B0 | r8,r8 0F 00+n /r ; r16/32,r16/32 0F 01+n /r ; m,r8 0F 00+n /r
| m,r16/32 0F 01+n /r

INVLPG | m 0F 01 /7 u
FIADD=0 FIMUL=1 FICOM=2 FICOMP=3 FISUB=4 FISUBR=5 FIDIV=6 FIDIVR=7 | m w:DE/n d:DA/n
FILD | m w:DF/0 d:DB/0 q:DF/5
FIST | m w:DF/2 d:DB/2
FISTP | m w:DF/3 d:DB/3 q:DF/7
FBLD | m DF /4 u
FBSTP | m DF /6 u
FLDCW | m D9 /5 u
FLDENV | m D9 /4 u
FRSTOR | m DD /4 u
FSAVE | m 9B DD /6 u
FNSAVE | m DD /6 u
FSTCW | m 9B D9 /7 u
FNSTCW | m D9 /7 u
FSTENV | m 9B D9 /6 u
FNSTENV | m D9 /6 u
FADD=0 FMUL=1 | ST0,st D8 /n u ; st,ST0 DC /n u ; m d:D8/n q:DC/n
FSUB | ST0,st D8 /4 u ; st,ST0 DC /5 u ; m d:D8/4 q:DC/4
FSUBR | ST0,st D8 /5 u ; st,ST0 DC /4 u ; m d:D8/5 q:DC/5
FDIV | ST0,st D8 /6 u ; st,ST0 DC /7 u ; m d:D8/6 q:DC/6
FDIVR | ST0,st D8 /7 u ; st,ST0 DC /6 u ; m d:D8/7 q:DC/7
FADDP=0 FMULP=1 FSUBRP=4 FSUBP=5 FDIVRP=6 FDIVP=7 | st,ST0 DE /n u
FCOM=2 FCOMP=3 | st D8 /n u ; m d:D8/n q:DC/n
FST | st DD /2 u ; m d:D9/2 q:DD/2
FFREE | st DD /0 u
FUCOM | st DD /4 u
FUCOMP | st DD /5 u
FXCH | st D9 /1 u
FLD | st D9 /0 u ; m d:D9/0 q:DD/0 ; TBYTE,m DB /5 u
FSTP | st DD /3 u ; m d:D9/3 q:DD/3 ; TBYTE,m DB /7 u
FSTSW | m 9B DD /7 u ; AX 9B DF E0 u
FNSTSW | m DD /7 u ; AX DF E0 u
)";

// The kind is the name's index in kNames added to kReg8, so kNames must follow the enum's layout:
// 8 byte, 8 word and 8 dword registers, 8 ST registers, then 6 segment registers. For example,
// "EBX" is index 19, and kReg8 + 19 equals kReg32 + 3.
uint8_t register_kind(std::string_view name) {
    static constexpr const char *kNames[] = {
        "AL",  "CL",  "DL",  "BL",  "AH",  "CH",  "DH",  "BH",  "AX",  "CX",  "DX",  "BX",  "SP",
        "BP",  "SI",  "DI",  "EAX", "ECX", "EDX", "EBX", "ESP", "EBP", "ESI", "EDI", "ST0", "ST1",
        "ST2", "ST3", "ST4", "ST5", "ST6", "ST7", "ES",  "CS",  "SS",  "DS",  "FS",  "GS"};
    // Every name in kNames has two or three letters, so any other length is rejected without
    // scanning.
    if (name.size() < 2 || name.size() > 3) return kNone;
    for (uint8_t i = 0; i < sizeof kNames / sizeof *kNames; ++i)
        if (name == kNames[i]) return uint8_t(kReg8 + i);
    return kNone;
}

namespace {

// Built once from the two texts above. All views point into the static string literals, so they
// stay valid for the whole program.
struct Tables {
    // Index is the mnemonic number, taken from the word's place in kMnemonicList.
    std::vector<std::string_view> names; // by mnemonic number
    std::vector<AsmForm> forms;          // grouped by mnemonic
    // forms[first[m]] up to forms[first[m + 1]] are mnemonic m's rows. A mnemonic with no rows,
    // such as LOCK, has two equal entries.
    std::vector<uint32_t> first;         // by mnemonic: index of its first row; one more at the end
    // Pairs of (name, number) sorted by name, so find can binary-search them.
    std::vector<std::pair<std::string_view, uint16_t>> sorted; // names in order, for the search
    Tables();
    // Pairs compare name first. Pairing the word with 0 makes lower_bound land on the entry with
    // that name if there is one, because each name appears once.
    uint16_t find(std::string_view word) const {
        auto it = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(word, uint16_t(0)));
        return it != sorted.end() && it->first == word ? it->second : kNoMnemonic;
    }
};

// A bad table entry is an error in the program, not in the user's statement, so it aborts rather
// than raising an assembler error. It can only happen while the first call to tables() builds the
// tables.
[[noreturn]] void bad_table(std::string_view what) {
    std::fprintf(stderr, "AsmForms: bad entry \"%.*s\"\n", int(what.size()), what.data());
    std::abort();
}

// Register names are tried first, so "AL", "ST0" or "ES" in a row means that exact register. The
// lowercase words name groups and classes.
uint8_t kind_named(std::string_view s) {
    if (uint8_t r = register_kind(s); r != kNone) return r;
    struct Named {
        const char *name;
        Kind kind;
    };
    static constexpr Named kGroups[] = {
        {"-", kNone},         {"r8", kGroupR8},         {"r32", kGroupR32}, {"st", kGroupSt},
        {"sreg", kGroupSreg}, {"r16/32", kClassR16R32}, {"m", kM},          {"[n]", kDirect},
        {"imm", kImm},        {"SHORT", kShort},        {"NEAR", kNear},    {"FAR", kFar},
        {"TBYTE", kTbyte}};
    for (const Named &g : kGroups)
        if (s == g.name) return g.kind;
    bad_table(s);
}

// Opcode bytes are always written as two hex digits.
uint8_t hex_byte(std::string_view s) {
    if (s.size() != 2) bad_table(s);
    return uint8_t(std::strtoul(std::string(s).c_str(), nullptr, 16));
}

// "XX", "XX+n" or "XX+8n" with the parameter n.
uint8_t opcode_byte(std::string_view s, uint8_t n) {
    // For example, with CMP's parameter 7, "05+8n" gives 0x05 + 56 = 0x3D. With JE's parameter 4,
    // "70+n" gives 0x74.
    uint8_t b = hex_byte(s.substr(0, 2));
    if (s.size() == 2) return b;
    if (s == std::string(s.substr(0, 2)) + "+n") return uint8_t(b + n);
    if (s == std::string(s.substr(0, 2)) + "+8n") return uint8_t(b + 8 * n);
    bad_table(s);
}

// Spaces are trimmed and empty parts are dropped. Blank lines, doubled spaces and a trailing ";"
// therefore add nothing: " a ; ;b" split on ';' gives "a" and "b".
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = s.find(sep, start);
        std::string_view part = s.substr(start, end == s.npos ? s.npos : end - start);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        if (!part.empty()) parts.push_back(part);
        if (end == s.npos) return parts;
        start = end + 1;
    }
}

// The first word holds the operand kinds. Every later word is matched against the encoding
// keywords, and any word that matches none is taken as an opcode byte.
AsmForm read_row(std::string_view row, uint16_t mnemonic, uint8_t n) {
    AsmForm f{};
    f.mnemonic = mnemonic;
    std::vector<std::string_view> words = split(row, ' ');
    // "-" maps to kNone, so a row with no operands keeps all three kinds at kNone, the same as the
    // zero-filled slots of shorter rows.
    std::vector<std::string_view> kinds = split(words[0], ',');
    if (kinds.size() > 3) bad_table(row);
    for (size_t i = 0; i < kinds.size(); ++i)
        f.kind[i] = kind_named(kinds[i]);
    // Immediates fill imm[] in the order written; ENTER's "iw ib" uses both slots.
    int imms = 0;
    auto add_imm = [&](ImmKind k) { f.imm[imms++] = k; };
    for (size_t i = 1; i < words.size(); ++i) {
        std::string_view w = words[i];
        // The size letter's index in "?bwdqt" matches the SizeKeyword value, so 'w' gives 2
        // (kSizeWord) and 'q' gives 4 (kSizeQword). The word must be exactly six characters, as in
        // "q:DF/5".
        if (w.size() >= 2 && w[1] == ':') { // a floating-point size variant, "d:D8/n"
            static constexpr std::string_view kSizes = "?bwdqt";
            size_t size = kSizes.find(w[0]);
            if (size == kSizes.npos || w.size() != 6 || w[4] != '/') bad_table(w);
            uint8_t digit = w[5] == 'n' ? n : uint8_t(w[5] - '0');
            f.fpu[size][0] = hex_byte(w.substr(2, 2));
            // The digit is stored plus one so that 0 can mean the size is not allowed. For
            // example, FILD's "q:DF/5" sets fpu[4] to {0xDF, 6}.
            f.fpu[size][1] = uint8_t(digit + 1);
            // Rows with per-size opcodes also count as unsized, so the size keyword picks an
            // opcode rather than an operation size.
            f.flags |= kFlagFpuSizes | kFlagUnsized;
        } else if (w == "/r")
            f.modrm = kRegSecond;
        else if (w == "/R")
            f.modrm = kRegFirst;
        else if (w == "/RR")
            f.modrm = kRegBoth;
        else if (w == "+r")
            f.modrm = kPlusReg;
        else if (w == "/n")
            f.modrm = kDigit, f.digit = n;
        else if (w.size() == 2 && w[0] == '/')
            f.modrm = kDigit, f.digit = uint8_t(w[1] - '0');
        else if (w == "ib")
            add_imm(kIb);
        else if (w == "iw")
            add_imm(kIw);
        else if (w == "id")
            add_imm(kId);
        else if (w == "iv")
            add_imm(kIv);
        else if (w == "rb")
            add_imm(kRel8);
        else if (w == "rd")
            add_imm(kRel32);
        else if (w == "ptr")
            add_imm(kFarPtr);
        else if (w == "w")
            f.flags |= kFlagW;
        else if (w == "s")
            f.flags |= kFlagS;
        else if (w == "u")
            f.flags |= kFlagUnsized;
        else if (w == "x")
            f.flags |= kFlagMovx;
        else if (w == "1")
            f.flags |= kFlagShift1;
        else {
            // At most three opcode bytes fit, as in FSTSW's "9B DF E0".
            if (f.opcode_length == 3) bad_table(row);
            // The parameter is substituted here, so the same row text gives each mnemonic in a
            // heading its own byte.
            f.opcode[f.opcode_length++] = opcode_byte(w, n);
        }
    }
    return f;
}

// "NAME" or "NAME=hex" words: mnemonic numbers with their parameters.
void read_heading(std::string_view text, const Tables &t,
                  std::vector<std::pair<uint16_t, uint8_t>> &out) {
    // The value after "=" is hex: "BSF=BC" gives 0xBC and "JP=A" gives 10. A word with no "=" gets
    // parameter 0.
    for (std::string_view w : split(text, ' ')) {
        size_t eq = w.find('=');
        uint16_t m = t.find(w.substr(0, eq));
        if (m == kNoMnemonic) bad_table(w);
        uint8_t n = eq == w.npos
                        ? 0
                        : uint8_t(std::strtoul(std::string(w.substr(eq + 1)).c_str(), nullptr, 16));
        out.emplace_back(m, n);
    }
}

// The constructor has three steps: number and sort the names, read each line's rows into
// per-mnemonic lists, then concatenate those lists into forms with first as the index.
Tables::Tables() {
    names = split(kMnemonicList, ' ');
    for (size_t i = 0; i < names.size(); ++i)
        sorted.emplace_back(names[i], uint16_t(i));
    // Sorting is needed before any read_heading call, because find binary-searches this vector.
    std::sort(sorted.begin(), sorted.end());
    // Rows are collected per mnemonic so that each mnemonic's rows end up next to each other, even
    // when they come from several lines.
    std::vector<std::vector<AsmForm>> by_mnemonic(names.size());
    std::vector<std::pair<uint16_t, uint8_t>> heading, pending;
    for (std::string_view line : split(kFormText, '\n')) {
        size_t bar = line.find('|');
        // For JO..JNLE, both heading lines lack a bar and gather in pending; the "| imm 70+n rb"
        // line then applies to all of them. SETO's third heading line has a bar, so its names join
        // the pending ones.
        if (bar == line.npos) { // a heading that goes on over the next line
            read_heading(line, *this, pending);
            continue;
        }
        // A bar after some text, or a bar following pending lines, starts a new heading. A bar at
        // column 0 with nothing pending keeps the previous heading: "| r8,imm 80 /n ib ..." adds
        // rows to all eight of ADD..CMP.
        if (bar > 0 || !pending.empty()) {
            heading = pending;
            pending.clear();
            read_heading(line.substr(0, bar), *this, heading);
        }
        // Each row is read once per mnemonic in the heading, with that mnemonic's parameter. SUB
        // (n = 5) thus gets "00+8n" as 0x28.
        for (std::string_view row : split(line.substr(bar + 1), ';'))
            for (auto [m, n] : heading)
                by_mnemonic[m].push_back(read_row(row, m, n));
    }
    // Mnemonics are visited in number order, so first[m] is simply the count of rows before m.
    for (const std::vector<AsmForm> &rows : by_mnemonic) {
        first.push_back(uint32_t(forms.size()));
        forms.insert(forms.end(), rows.begin(), rows.end());
    }
    // A closing entry lets forms_of read first[m + 1] for the last mnemonic too.
    first.push_back(uint32_t(forms.size()));
}

// The tables are built on the first call and shared afterwards. C++ makes the static's
// initialisation happen only once, even with several threads.
const Tables &tables() {
    static const Tables t;
    return t;
}

} // namespace

// The match is exact and case-sensitive, so the caller must upper-case the word first.
uint16_t find_mnemonic(std::string_view upper_word) { return tables().find(upper_word); }

// m must be below mnemonic_count().
std::string_view mnemonic_name(uint16_t m) { return tables().names[m]; }
uint16_t mnemonic_count() { return uint16_t(tables().names.size()); }

// REP, REPE and REPZ share one byte, as do REPNE and REPNZ. assemble_instruction keeps taking
// mnemonics for as long as this returns nonzero.
uint8_t prefix_byte(uint16_t m) {
    switch (m) {
    case kMnemLock: return 0xF0;
    case kMnemRep:
    case kMnemRepe:
    case kMnemRepz: return 0xF3;
    case kMnemRepne:
    case kMnemRepnz: return 0xF2;
    default: return 0;
    }
}

// The span is half-open and empty for mnemonics with no rows; m must be a valid mnemonic number.
FormSpan forms_of(uint16_t m) {
    const Tables &t = tables();
    return FormSpan{t.forms.data() + t.first[m], t.forms.data() + t.first[m + 1]};
}

// The row total across all mnemonics.
size_t form_count() { return tables().forms.size(); }

} // namespace zorb::asm86
