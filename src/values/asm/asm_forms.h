// The assembler's tables: `AsmMnemonics`, the operand kinds, and `AsmForms`, the rows that map a
// mnemonic and the kinds of its operands to an encoding.
#pragma once
#include <cstdint>
#include <string_view>

namespace zorb::asm86 {

// Operand kinds. A register has three: its own kind, its register-number group and its
// size-class group; rows name any of them. Memory is kM32 or kM16 in the first two and kM in the
// third.
enum Kind : uint8_t {
    kNone,
    kReg8,               // AL CL DL BL AH CH DH BH: kReg8 + number
    kReg16 = kReg8 + 8,  // AX CX DX BX SP BP SI DI
    kReg32 = kReg16 + 8, // EAX ECX EDX EBX ESP EBP ESI EDI
    kSt = kReg32 + 8,    // ST0 .. ST7
    kSreg = kSt + 8,     // ES CS SS DS FS GS
    kGroupR8 = kSreg + 6,
    kGroupR16,
    kGroupR32,
    kGroupSt,
    kGroupSreg,
    kClassR16R32, // 16- and 32-bit registers
    kClassR8St,   // 8-bit and floating-point registers
    kM32,         // memory addressed by 32-bit registers
    kM16,         // memory addressed by BX, BP, SI, DI
    kM,           // any memory
    kDirect,      // [expression]
    kImm,
    kShort,
    kNear,
    kFar,
    kTbyte,
    kKindCount
};

// How the ModR/M byte is made.
enum ModrmKind : uint8_t {
    kNoModrm,
    kDigit,     // reg field is the row's digit; r/m is the operand a group kind names
    kRegSecond, // reg field from the second operand, r/m the first
    kRegFirst,  // reg field from the first operand, r/m the second
    kRegBoth,   // both from the first operand (IMUL r, imm is IMUL r, r, imm)
    kPlusReg,   // no ModR/M: the register a group kind names is added to the opcode
};

// What follows the ModR/M byte and displacement, taken from the immediate operands in order.
enum ImmKind : uint8_t {
    kNoImm,
    kIb,     // 8 bits
    kIw,     // 16 bits
    kId,     // 32 bits
    kIv,     // the operation size: 8, 16 or 32 bits
    kRel8,   // target minus the address after the instruction, 8 bits
    kRel32,  // the same in 32 bits
    kFarPtr, // 32-bit offset, then the 16-bit selector
};

enum FormFlag : uint8_t {
    kFlagW = 0x01,        // the opcode's low bit is set for a 16- or 32-bit operation
    kFlagS = 0x02,        // an immediate in -128..127 uses opcode | 2 and one byte
    kFlagUnsized = 0x04,  // registers and size keywords do not make the operation size
    kFlagMovx = 0x08,     // the second operand's size (8 or 16) sets the opcode's low bit
    kFlagShift1 = 0x10,   // a count of 1 uses opcode + 0x10 and no count byte
    kFlagFpuSizes = 0x20, // the memory operand's size keyword picks opcode and digit
};

// Sizes a size keyword gives, indexing AsmForm::fpu.
enum SizeKeyword : uint8_t { kSizeNone, kSizeByte, kSizeWord, kSizeDword, kSizeQword, kSizeTbyte };

struct AsmForm {
    uint16_t mnemonic;
    uint8_t kind[3];
    uint8_t opcode[3]; // 0F, 9B and 67 stand first where they belong
    uint8_t opcode_length;
    uint8_t modrm; // ModrmKind
    uint8_t digit;
    uint8_t imm[2]; // ImmKind of the first and second immediate operand
    uint8_t flags;
    uint8_t fpu[6][2]; // by SizeKeyword: opcode and digit + 1 (0: that size is not allowed)
};

// The kind of the register the upper-case name spells (kReg8 + n ... kSreg + n), or kNone.
uint8_t register_kind(std::string_view name);

// Mnemonic numbers, in the order of the list; prefixes and the data and control words first.
enum Mnemonic : uint16_t {
    kMnemDb,
    kMnemDw,
    kMnemDd,
    kMnemOpt,
    kMnemLock,
    kMnemRep,
    kMnemRepe,
    kMnemRepz,
    kMnemRepne,
    kMnemRepnz,
    kMnemCall,
    kMnemInt
};
inline constexpr uint16_t kNoMnemonic = 0xFFFF;

// The mnemonic spelt by the upper-case word, or kNoMnemonic.
uint16_t find_mnemonic(std::string_view upper_word);
std::string_view mnemonic_name(uint16_t m);
uint16_t mnemonic_count();
// The byte a prefix mnemonic emits, or 0 for any other.
uint8_t prefix_byte(uint16_t m);

// The rows of mnemonic m, in table order.
struct FormSpan {
    const AsmForm *begin, *end;
};
FormSpan forms_of(uint16_t m);
size_t form_count();

} // namespace zorb::asm86
