// Reading an instruction: words (with keyword tokens spelt out), prefixes, the mnemonic, and the
// operand kinds: registers, size keywords, segment overrides, tags, memory forms, expressions.
#include "values/asm/asm_parse.h"

#include <cstring>
#include <string_view>

#include "core/errors.h"
#include "core/tokens.h"

namespace zorb::asm86 {

namespace {

// Holds up to 16 upper-case letters and digits. end points past every byte consumed, tokens
// included. A length of 0 means the word cannot be a mnemonic, register or keyword.
struct Word {
    char text[16];
    uint8_t length;
    const uint8_t *end;
    std::string_view view() const { return std::string_view(text, length); }
};

// ASCII only: "_" and other characters end a word.
bool is_letter_or_digit(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A word followed by one of these is part of a variable's name: "far_away", "EAX%", "byte(".
bool continues_variable(uint8_t c) {
    return c == '_' || c == '`' || c == '@' || c == '%' || c == '$' || c == '#' || c == '(';
}

// The word at p in upper case. Tokenized keywords (AND, CALL, FN, INT ...) count as their letters.
Word read_word(const uint8_t *p) {
    // Plain letters are upper-cased one by one. A token byte adds its whole spelling, so a
    // tokenized keyword inside a word, such as "AND", still counts as letters.
    Word w{};
    for (;;) {
        uint8_t c = *p;
        if (is_letter_or_digit(c)) {
            // A 17th letter ends the word with that letter unread. mnemonic() then sees a letter
            // after the word and rejects it.
            if (w.length == sizeof w.text) break;
            w.text[w.length++] = char(c >= 'a' && c <= 'z' ? c - 32 : c);
            ++p;
            continue;
        }
        // Only bytes below 0x20 or from 0x80 up can be tokens; any other byte gets an empty
        // spelling and ends the word.
        std::string_view k = c < 0x20 || c >= 0x80 ? detokenize(c) : std::string_view();
        // The line-number token never joins a word, and neither does a spelling that would
        // overflow the 16 characters.
        if (k.empty() || c == kTokLineNumber || w.length + k.size() > sizeof w.text) break;
        bool letters = true;
        for (char ch : k)
            letters = letters && is_letter_or_digit(uint8_t(ch));
        // A token whose spelling holds any character other than a letter or digit ends the word.
        if (!letters) break;
        std::memcpy(w.text + w.length, k.data(), k.size());
        w.length = uint8_t(w.length + k.size());
        ++p;
    }
    w.end = p;
    // end stays past the word, but length 0 keeps "EAX%" or "far_away" from matching a register or
    // keyword, so the text is read as an expression.
    if (continues_variable(*p)) w.length = 0; // no keyword or register
    return w;
}

const uint8_t *skip_spaces(const uint8_t *p) {
    while (*p == ' ')
        ++p;
    return p;
}

// A register's name: the operand it is, or kNone in levels[0].
AsmOperand register_named(const Word &w) {
    // n is the position within the register's block of 8. For example, "DH" is kReg8 + 6, giving n
    // = 6 and block kReg8. "GS" is kSreg + 5, and the result is still right because kSreg - kReg8
    // is 32, a multiple of 8.
    uint8_t k = register_kind(w.view());
    if (k == kNone) return operand_of_kind(kNone);
    uint8_t n = uint8_t((k - kReg8) % 8);
    return register_operand(Kind(k - n), n);
}

// TBYTE is not a size here; tag_named reads it as a tag.
uint8_t size_keyword(std::string_view w) {
    if (w == "BYTE") return kSizeByte;
    if (w == "WORD") return kSizeWord;
    if (w == "DWORD") return kSizeDword;
    if (w == "QWORD") return kSizeQword;
    return kSizeNone;
}

Kind tag_named(std::string_view w) {
    if (w == "SHORT") return kShort;
    if (w == "NEAR") return kNear;
    if (w == "FAR") return kFar;
    if (w == "TBYTE") return kTbyte;
    return kNone;
}

// "PTR", as text or as its token, after a size keyword.
const uint8_t *skip_ptr(const uint8_t *p) {
    // The "PTR" after a size keyword is optional, and either of its two tokens is accepted.
    p = skip_spaces(p);
    if (*p == kTokPtrFn || *p == kTokPtrStmt) return skip_spaces(p + 1);
    Word w = read_word(p);
    return w.view() == "PTR" ? skip_spaces(w.end) : p;
}

// p moves forward as each part is taken. Segment-override bytes go straight into code, so they
// land after any prefixes and before the instruction.
struct Parser {
    const uint8_t *p;
    const AsmHooks &hooks;
    AsmCode &code;

    int32_t number() {
        AsmValue v = hooks.evaluate(p);
        if (v.is_string) raise_error(kErrTypeMismatch);
        return v.number;
    }

    // A general register of the given kind at p, taken; or false.
    bool take_register(Kind first_of_size, int8_t &number) {
        Word w = read_word(skip_spaces(p));
        AsmOperand r = register_named(w);
        if (r.levels[0] == kNone || r.levels[0] - r.reg != first_of_size) return false;
        number = int8_t(r.reg);
        p = w.end;
        return true;
    }

    // "+ x", "+ x*n" or "+ n*x" after a 32-bit base: the index, when one is written.
    bool take_index(AsmOperand &m) {
        const uint8_t *sign = skip_spaces(p);
        // An index already set by "[r*n]" rules out a second one.
        if (*sign != '+' || m.index >= 0) return false;
        p = sign + 1;
        int8_t x;
        if (take_register(kReg32, x)) {
            m.index = x;
            m.scale = 1;
            p = skip_spaces(p);
            if (*p == '*') {
                p = skip_spaces(p + 1);
                m.scale = uint8_t(*p - '0');
                ++p;
            }
        } else {
            const uint8_t *q = skip_spaces(p);
            // A non-digit wraps or lands outside 0..9 as an unsigned byte ('E' gives 21), so the
            // check against 9 catches it.
            uint8_t n = uint8_t(*q - '0');
            q = skip_spaces(q + 1);
            if (n > 9 || *q != '*') {
                p = sign; // a displacement, not an index
                return false;
            }
            p = q + 1;
            if (!take_register(kReg32, x)) {
                p = sign; // "+ 4*2" is a displacement
                return false;
            }
            m.index = x;
            m.scale = n;
        }
        // Register number 4 (ESP) cannot be an index.
        if (m.index == 4 || (m.scale != 1 && m.scale != 2 && m.scale != 4 && m.scale != 8))
            raise_error(kErrSyntax);
        return true;
    }

    // The displacement terms "+ e" or "- e" (the sign is the expression's own).
    void take_displacement(AsmOperand &m) {
        p = skip_spaces(p);
        // The sum is done in unsigned arithmetic so that it wraps modulo 2^32 instead of
        // overflowing a signed int.
        if (*p == '+' || *p == '-') m.value = int32_t(uint32_t(m.value) + uint32_t(number()));
    }

    // After "[": a 32-bit form, a 16-bit form or a direct address, to the "]" and what follows it.
    AsmOperand memory(int32_t displacement) {
        // The operand starts as 32-bit memory, with kM as its size-class group. The 16-bit branch
        // changes the first two groups, and the direct branch replaces the whole operand.
        AsmOperand m = operand_of_kind(kM32);
        m.levels[2] = kM;
        m.value = displacement;
        int8_t r;
        if (take_register(kReg32, r)) {
            p = skip_spaces(p);
            // For example, "[EAX*5]" becomes index EAX with scale 4 (5 & ~1) plus base EAX, and
            // "[EAX*8]" becomes just index EAX with scale 8.
            if (*p == '*') { // [r*n]: 3, 5 and 9 are r + r*2, *4, *8
                p = skip_spaces(p + 1);
                uint8_t n = uint8_t(*p++ - '0');
                if (r == 4 || (n != 2 && n != 3 && n != 4 && n != 5 && n != 8 && n != 9))
                    raise_error(kErrSyntax);
                m.index = r;
                m.scale = uint8_t(n & ~1);
                if (n & 1) m.base = r;
            } else {
                m.base = r;
                take_index(m);
            }
            take_displacement(m);
        } else if (take_register(kReg16, r)) {
            // Only BX (3), BP (5), SI (6) and DI (7) can address 16-bit memory.
            if (r != 3 && r != 5 && r != 6 && r != 7) raise_error(kErrSyntax);
            m.levels[0] = m.levels[1] = kM16;
            m.base = r;
            const uint8_t *sign = skip_spaces(p);
            int8_t x;
            p = sign + 1;
            if (*sign == '+' && take_register(kReg16, x)) {
                // A pair must be BX or BP followed by SI or DI; "[SI+BX]" is a syntax error.
                if ((r != 3 && r != 5) || (x != 6 && x != 7)) raise_error(kErrSyntax);
                m.index = x;
            } else {
                p = sign;
            }
            take_displacement(m);
        } else {
            // For "8[100]", the displacement 8 from before the bracket is added to the value 100
            // inside it.
            m = operand_of_kind(kDirect);
            m.value = int32_t(uint32_t(displacement) + uint32_t(number()));
        }
        p = skip_spaces(p);
        if (*p != ']') raise_error(kErrSyntax);
        ++p;
        // This takes terms after the bracket, as in "[EBX]+4".
        take_displacement(m);
        return m;
    }

    // One operand, or kNone at the statement's end. `far` allows the "selector:offset" form.
    AsmOperand operand(bool far) {
        while (*p == ' ' || *p == ',')
            ++p;
        // A statement end, ';' or '\\' yields a kNone operand, and the caller's operand loop stops
        // there.
        if (ends_statement(*p) || *p == ';' || *p == '\\') return operand_of_kind(kNone);
        uint8_t size = kSizeNone;
        bool must_be_memory = false;
        // Size keywords and segment overrides may come in any number before the operand. Each one
        // means the operand must be memory.
        for (;;) {
            Word w = read_word(p);
            if (uint8_t k = size_keyword(w.view())) {
                size = k;
                p = skip_ptr(w.end);
                must_be_memory = true;
                continue;
            }
            AsmOperand r = register_named(w);
            // "ES:[" is an override; "PUSH ES : POP ES" is two statements.
            const uint8_t *after = w.end + 1;
            if (r.levels[1] == kGroupSreg && *w.end == ':' && *skip_spaces(after) == '[') {
                // Indexed by segment-register number: ES, CS, SS, DS, FS, GS.
                static constexpr uint8_t kOverride[] = {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65};
                code.add(kOverride[r.reg]);
                p = skip_spaces(after);
                must_be_memory = true;
                continue;
            }
            if (r.levels[0] != kNone) {
                // A register after a size keyword or an override is refused.
                if (must_be_memory) raise_error(kErrSyntax);
                p = w.end;
                return r;
            }
            // SHORT, NEAR, FAR and TBYTE are operands of their own, and are only accepted when no
            // size keyword or override came first. TBYTE may be followed by PTR.
            if (Kind t = tag_named(w.view()); t != kNone && !must_be_memory) {
                p = t == kTbyte ? skip_ptr(w.end) : w.end;
                return operand_of_kind(t);
            }
            break;
        }
        AsmOperand o;
        if (*p == '[') {
            ++p;
            o = memory(0);
        } else {
            AsmValue v = hooks.evaluate(p);
            p = skip_spaces(p);
            // An expression followed by "[" is a displacement for the memory form that follows.
            if (*p == '[' && !v.is_string) {
                ++p;
                o = memory(v.number);
            } else {
                o = operand_of_kind(kImm);
                o.is_string = v.is_string;
                o.value = v.number;
                o.text = v.text;
                o.length = v.length;
                // "selector:offset" is only read where far is set. The first number becomes the
                // selector and the one after ':' the offset.
                if (far && *p == ':' && !v.is_string) { // selector:offset
                    ++p;
                    o.selector = uint16_t(v.number);
                    o.value = number();
                }
            }
        }
        // A direct address also counts as memory here, because its groups are kDirect rather than
        // kM.
        if (must_be_memory && o.levels[2] != kM && o.levels[0] != kDirect) raise_error(kErrSyntax);
        o.size = size;
        return o;
    }

    uint16_t mnemonic() {
        Word w = read_word(skip_spaces(p));
        uint8_t next = *w.end;
        // The word must be followed by a separator, so a word followed by "(" or a letter is not a
        // mnemonic. A length of 0 is always rejected.
        bool whole = next == ' ' || next == ',' || next == '+' || next == '-' || next == '*' ||
                     next == ']' || next == '\\' || next == ';' || next == ':' || next == 13;
        uint16_t m = whole && w.length ? find_mnemonic(w.view()) : kNoMnemonic;
        if (m == kNoMnemonic) raise_error(kErrSyntax);
        p = w.end;
        return m;
    }
};

} // namespace

// The steps run in order: prefixes, mnemonic, up to three operands, then either OPT, a DB string
// or a row lookup and encoding. The return value points at the statement's end.
const uint8_t *assemble_instruction(const uint8_t *p, uint32_t address, bool report,
                                    const AsmHooks &hooks, AsmCode &code, int &opt) {
    Parser ps{p, hooks, code};
    uint16_t m = ps.mnemonic();
    // Each prefix adds its byte as written, so "LOCK ADD ..." starts with F0 and "REP MOVSB" gives
    // F3 A4.
    while (uint8_t b = prefix_byte(m)) {
        code.add(b);
        m = ps.mnemonic();
    }
    // The two lookups run only once, on the first call.
    static const uint16_t kCallf = find_mnemonic("CALLF"), kJmpf = find_mnemonic("JMPF");
    AsmOperand ops[4];
    for (AsmOperand &o : ops)
        o = operand_of_kind(kNone);
    int n = 0;
    // A fourth operand is still read into ops[3], which leaves n at 4 and raises the error below.
    for (; n < 4; ++n) {
        // Only CALLF and JMPF take "selector:offset" in any slot; otherwise only the operand after
        // a FAR tag does.
        bool far = m == kCallf || m == kJmpf || (n == 1 && ops[0].levels[0] == kFar);
        ops[n] = ps.operand(far);
        if (ops[n].levels[0] == kNone) break;
    }
    if (n > 3) raise_error(kErrSyntax);
    if (m == kMnemOpt) {
        if (n != 1 || ops[0].levels[0] != kImm) raise_error(kErrSyntax);
        if (ops[0].is_string) raise_error(kErrTypeMismatch);
        // OPT adds no bytes; the caller gets its low four bits.
        opt = ops[0].value & 15;
    } else if (n == 1 && ops[0].is_string && m == kMnemDb) {
        for (uint32_t i = 0; i < ops[0].length; ++i)
            code.add(ops[0].text[i]);
    } else {
        if (n == 1 && ops[0].is_string && m == kMnemCall) {
            // A zero address means the system call name is unknown.
            ops[0].value = int32_t(hooks.system_address(ops[0].text, ops[0].length));
            if (ops[0].value == 0) raise_error(kErrNoSuchSystemCall);
            ops[0].is_string = false;
        }
        for (int i = 0; i < n; ++i)
            if (ops[i].is_string) raise_error(kErrTypeMismatch);
        const AsmForm *f = find_form(m, ops);
        if (!f) raise_error(kErrSyntax);
        encode(*f, ops, address, report, code);
    }
    p = skip_spaces(ps.p);
    while (*p == ' ' || *p == ',')
        ++p;
    // After ';' or '\\', everything up to ':' or byte 13 is skipped.
    if (*p == ';' || *p == '\\') // a comment runs to the statement's end
        while (*p != ':' && *p != 13)
            ++p;
    if (!ends_statement(*p)) raise_error(kErrSyntax);
    return p;
}

} // namespace zorb::asm86
