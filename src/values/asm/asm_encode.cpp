// The engine that walks `AsmForms`: the search in the order of preference, the operation size and
// its prefixes, then opcode, ModR/M, SIB, displacement and immediates.
#include "values/asm/asm_encode.h"

#include "core/errors.h"

namespace zorb::asm86 {

AsmOperand operand_of_kind(Kind k) {
    AsmOperand o{};
    o.levels[0] = o.levels[1] = o.levels[2] = k;
    o.base = o.index = -1;
    return o;
}

AsmOperand register_operand(Kind first_of_size, uint8_t number) {
    AsmOperand o = operand_of_kind(Kind(first_of_size + number));
    o.reg = number;
    switch (first_of_size) {
    case kReg8: o.levels[1] = kGroupR8, o.levels[2] = kClassR8St; break;
    case kReg16: o.levels[1] = kGroupR16, o.levels[2] = kClassR16R32; break;
    case kReg32: o.levels[1] = kGroupR32, o.levels[2] = kClassR16R32; break;
    case kSt: o.levels[1] = kGroupSt, o.levels[2] = kClassR8St; break;
    default: o.levels[1] = o.levels[2] = kGroupSreg; break;
    }
    return o;
}

static bool is_memory(const AsmOperand &o) { return o.levels[2] == kM; }
static int register_bits(const AsmOperand &o) {
    switch (o.levels[1]) {
    case kGroupR8: return 8;
    case kGroupR16: return 16;
    case kGroupR32: return 32;
    default: return 0;
    }
}
static constexpr int kKeywordBits[] = {0, 8, 16, 32, 64, 80};

// The search order: (own kind, own kind), then the second widened to its register group, the
// first, both; then size classes, each step as the Part of the table names it.
static constexpr uint8_t kRank[3][3] = {{0, 1, 4}, {2, 3, 6}, {5, 7, 8}};

static int level_of(const AsmOperand &o, uint8_t kind) {
    for (int i = 0; i < 3; ++i)
        if (o.levels[i] == kind) return i;
    return -1;
}

static const AsmForm *search(uint16_t mnemonic, const AsmOperand *ops) {
    const AsmForm *best = nullptr;
    int best_rank = 9;
    FormSpan rows = forms_of(mnemonic);
    for (const AsmForm *f = rows.begin; f != rows.end; ++f) {
        int l1 = level_of(ops[0], f->kind[0]), l2 = level_of(ops[1], f->kind[1]);
        if (l1 < 0 || l2 < 0 || level_of(ops[2], f->kind[2]) < 0) continue;
        if (kRank[l1][l2] < best_rank) best = f, best_rank = kRank[l1][l2];
    }
    return best;
}

const AsmForm *find_form(uint16_t mnemonic, AsmOperand *ops) {
    if (const AsmForm *f = search(mnemonic, ops)) return f;
    for (int i = 0; i < 3; ++i) {
        if (ops[i].levels[0] != kDirect) continue;
        ops[i].levels[0] = ops[i].levels[1] = kM32; // encoded with a 32-bit direct displacement
        ops[i].levels[2] = kM;
        return search(mnemonic, ops);
    }
    return nullptr;
}

// Row kinds that name the operand the ModR/M's r/m field (or "+r") encodes.
static bool is_rm_kind(uint8_t k) {
    return k == kGroupR8 || k == kGroupR16 || k == kGroupR32 || k == kGroupSt ||
           k == kClassR16R32 || k == kM || k == kDirect;
}
// Row kinds whose operand makes the operation size: general registers and the accumulators.
static bool is_sizing_kind(uint8_t k) {
    return k == kGroupR8 || k == kGroupR32 || k == kClassR16R32 || k == kM || k == kReg8 ||
           k == kReg16 || k == kReg32;
}

namespace {

// What the operands decide before the opcode: the operation size in bits and the opcode and
// digit of a floating-point memory row.
struct Sizing {
    int bits = 32;
    int source_bits = 0; // MOVSX and MOVZX: the second operand's size
    uint8_t fpu_opcode = 0;
    uint8_t fpu_digit = 0;
};

Sizing size_operation(const AsmForm &f, const AsmOperand *ops) {
    Sizing s;
    int bits = 0;
    bool unsized_memory = false, byte_form = (f.flags & kFlagW) != 0;
    for (int i = 0; i < 3; ++i) {
        const AsmOperand &o = ops[i];
        if (f.flags & kFlagFpuSizes && is_memory(o)) {
            if (o.size == kSizeNone) raise_error(kErrSizeNeeded);
            if (f.fpu[o.size][1] == 0) raise_error(kErrSizeMismatch);
            s.fpu_opcode = f.fpu[o.size][0];
            s.fpu_digit = uint8_t(f.fpu[o.size][1] - 1);
        }
        if (f.flags & kFlagUnsized || !is_sizing_kind(f.kind[i])) continue;
        int b = is_memory(o) ? kKeywordBits[o.size] : register_bits(o);
        if (f.kind[i] == kGroupR8 || f.kind[i] == kReg8) byte_form = true;
        if (f.flags & kFlagMovx && i == 1) {
            if (b == 0) raise_error(kErrSizeNeeded);
            if (b != 8 && b != 16) raise_error(kErrSizeMismatch);
            s.source_bits = b;
            continue;
        }
        if (b == 0) {
            unsized_memory = true;
            continue;
        }
        if (bits != 0 && b != bits) raise_error(kErrSizeMismatch);
        bits = b;
    }
    if (f.flags & kFlagUnsized) return s;
    if (bits > 32 || (bits == 8 && !byte_form)) raise_error(kErrSizeMismatch);
    bool size_decides = (f.flags & kFlagW) || f.imm[0] == kIv;
    if (bits == 0 && unsized_memory && size_decides) raise_error(kErrSizeNeeded);
    if (bits != 0) s.bits = bits;
    return s;
}

// ModR/M, SIB and displacement of a memory operand; `reg` is the ModR/M's reg field.
void encode_memory(const AsmOperand &o, uint8_t reg, AsmCode &c) {
    int32_t d = o.value;
    int disp_bytes = d == 0 ? 0 : d >= -128 && d <= 127 ? 1 : 4;
    uint8_t r = uint8_t(reg << 3);
    if (o.levels[0] == kM16) {
        // r/m 0-7: [BX+SI] [BX+DI] [BP+SI] [BP+DI] [SI] [DI] [BP] [BX]
        int rm = o.index < 0 ? (o.base == 6   ? 4
                                : o.base == 7 ? 5
                                : o.base == 5 ? 6
                                              : 7)
                             : (o.base == 3 ? 0 : 2) + (o.index == 7 ? 1 : 0);
        if (rm == 6 && disp_bytes == 0) disp_bytes = 1; // [BP] needs a displacement
        if (disp_bytes == 4) disp_bytes = 2;
        c.add(uint8_t((disp_bytes == 0 ? 0x00 : disp_bytes == 1 ? 0x40 : 0x80) | r | rm));
        c.add_le(uint32_t(d), disp_bytes);
        return;
    }
    if (o.base < 0 && o.index < 0) { // a direct address
        c.add(uint8_t(0x05 | r));
        c.add_le(uint32_t(d), 4);
        return;
    }
    if (o.base == 5 && disp_bytes == 0) disp_bytes = 1; // [EBP] needs a displacement
    uint8_t mod = disp_bytes == 0 ? 0x00 : disp_bytes == 1 ? 0x40 : 0x80;
    if (o.index < 0 && o.base != 4) {
        c.add(uint8_t(mod | r | o.base));
        c.add_le(uint32_t(d), disp_bytes);
        return;
    }
    static constexpr uint8_t kScaleBits[9] = {0, 0x00, 0x40, 0, 0x80, 0, 0, 0, 0xC0};
    uint8_t index = uint8_t((o.index < 0 ? 4 : o.index) << 3);
    if (o.base < 0) { // a SIB without a base always takes 32 bits
        c.add(uint8_t(0x04 | r));
        c.add(uint8_t(kScaleBits[o.scale] | index | 5));
        c.add_le(uint32_t(d), 4);
        return;
    }
    c.add(uint8_t(mod | r | 4));
    c.add(uint8_t(kScaleBits[o.scale] | index | o.base));
    c.add_le(uint32_t(d), disp_bytes);
}

void encode_rm(const AsmOperand &o, uint8_t reg, AsmCode &c) {
    if (is_memory(o) || o.levels[0] == kDirect)
        encode_memory(o, reg, c);
    else
        c.add(uint8_t(0xC0 | reg << 3 | o.reg));
}

bool fits_byte(int32_t v) { return v >= -128 && v <= 127; }

void relative(const AsmOperand &target, int bytes, uint32_t address, bool report, AsmCode &c) {
    int32_t d = int32_t(uint32_t(target.value) - (address + c.length + uint32_t(bytes)));
    if (bytes == 1 && !fits_byte(d) && report) raise_error(kErrJumpOutOfRange);
    c.add_le(uint32_t(d), bytes);
}

} // namespace

void encode(const AsmForm &f, const AsmOperand *ops, uint32_t address, bool report, AsmCode &c) {
    Sizing s = size_operation(f, ops);
    if (!(f.flags & kFlagUnsized) && s.bits == 16) c.add(0x66);
    if (ops[0].levels[0] == kM16 || ops[1].levels[0] == kM16 || ops[2].levels[0] == kM16)
        c.add(0x67);
    // The operands that take the row's immediates, in order.
    const AsmOperand *imms[2] = {};
    int n_imm = 0;
    for (int i = 0; i < 3 && n_imm < 2; ++i)
        if (f.kind[i] == kImm || (f.kind[i] == kDirect && f.modrm == kNoModrm))
            imms[n_imm++] = &ops[i];
    int rm = -1;
    for (int i = 0; i < 3 && rm < 0; ++i)
        if (is_rm_kind(f.kind[i])) rm = i;

    uint8_t imm0 = f.imm[0];
    uint8_t opcode[3] = {f.opcode[0], f.opcode[1], f.opcode[2]};
    int n_op = f.opcode_length;
    uint8_t digit = f.digit, modrm = f.modrm;
    if (s.fpu_opcode) opcode[0] = s.fpu_opcode, n_op = 1, digit = s.fpu_digit, modrm = kDigit;
    // The changes the operands make to the opcode byte (DB, DW and DD have none).
    uint8_t last = n_op ? opcode[n_op - 1] : 0;
    if (f.flags & kFlagW && s.bits != 8) last |= 1;
    if (f.flags & kFlagMovx && s.source_bits == 16) last |= 1;
    if (modrm == kPlusReg) last = uint8_t(last + ops[rm].reg);
    if (imm0 == kIv) imm0 = s.bits == 8 ? kIb : s.bits == 16 ? kIw : kId;
    if (f.flags & kFlagS && s.bits != 8 && fits_byte(imms[0]->value)) last |= 2, imm0 = kIb;
    if (f.flags & kFlagShift1 && imms[0]->value == 1) last = uint8_t(last + 0x10), imm0 = kNoImm;
    if (n_op) opcode[n_op - 1] = last;
    if (f.mnemonic == kMnemInt && imms[0]->value == 3) { // the one-byte breakpoint
        c.add(0xCC);
        return;
    }
    for (int i = 0; i < n_op; ++i)
        c.add(opcode[i]);

    switch (modrm) {
    case kDigit: encode_rm(ops[rm], digit, c); break;
    case kRegSecond: encode_rm(ops[0], ops[1].reg, c); break;
    case kRegFirst: encode_rm(ops[1], ops[0].reg, c); break;
    case kRegBoth: encode_rm(ops[0], ops[0].reg, c); break;
    default: break;
    }

    uint8_t kinds[2] = {imm0, f.imm[1]};
    for (int i = 0; i < 2; ++i) {
        const AsmOperand *o = imms[i];
        switch (kinds[i]) {
        case kIb: c.add_le(uint32_t(o->value), 1); break;
        case kIw: c.add_le(uint32_t(o->value), 2); break;
        case kId: c.add_le(uint32_t(o->value), 4); break;
        case kRel8: relative(*o, 1, address, report, c); break;
        case kRel32: relative(*o, 4, address, report, c); break;
        case kFarPtr:
            c.add_le(uint32_t(o->value), 4);
            c.add_le(o->selector, 2);
            break;
        default: break;
        }
    }
}

} // namespace zorb::asm86
