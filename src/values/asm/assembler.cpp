// The "[" statement: assembly statements up to "]", with labels, OPT, the bytes stored at P% (or
// O%) and the listing.
#include "values/asm/assembler.h"

#include <cstdio>
#include <cstring>

#include "core/arena.h"
#include "core/output.h"
#include "core/text.h"
#include "core/tokens.h"
#include "services/system/sys_names.h"
#include "values/asm/asm_parse.h"
#include "values/eval.h"
#include "values/print.h"
#include "values/variables.h"

namespace zorb {

using namespace asm86;

namespace {

AsmValue evaluate_operand(const uint8_t *&p) {
    g_p = p;
    Value v = evaluate();
    p = g_p;
    if (v.is_string) {
        StringValue s = v.str();
        return AsmValue{true, 0, host(s.addr), s.len};
    }
    return AsmValue{false, to_integer(v.num()), nullptr, 0};
}

// CALL "name": the address SYS would call for the name.
uint32_t system_routine(const uint8_t *name, uint32_t length) {
    return sys_address_of(reinterpret_cast<const char *>(name), length);
}

constexpr AsmHooks kHooks{evaluate_operand, system_routine};

int32_t &static_int(char name) { return sa().static_int[name - 'A']; }
uint8_t opt_value() { return uint8_t(sa().option_flags >> 4); }
void set_opt(int opt) { sa().option_flags = uint8_t((sa().option_flags & 0x0F) | opt << 4); }

// ".name": P% into the numeric variable, created if needed.
void define_label() {
    ++g_p;
    VarRef r;
    if (!variable_reference(r, true)) raise_error(kErrSyntax);
    if (r.type & kSlotArray) raise_error(kErrBadUseOfArray);
    if (r.type >= kSlotString) raise_error(kErrTypeMismatch);
    if (!(sa().option_flags & kOptReportErrors)) {
        NumericValue v = load_number(r.addr, r.type);
        if (v.hi != 0 || v.lo != 0) raise_error(kErrMultipleLabel);
    }
    store_number(r.addr, r.type, make_int(static_int('P')));
}

void print_hex(uint32_t v, int digits) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%0*X ", digits, v);
    print_text(buf);
}

// Source text as written, keywords spelt out except inside quotes.
void print_source(const uint8_t *from, const uint8_t *to) {
    bool quoted = false;
    for (const uint8_t *q = from; q < to; ++q) {
        if (*q == '"') quoted = !quoted;
        std::string_view k = quoted ? std::string_view() : detokenize(*q);
        if (k.empty())
            print_char(*q);
        else
            print_text(k);
    }
}

// One statement's listing line(s): address, the bytes as memory holds them, label, source.
void list_statement(uint32_t address, uint32_t stored_at, uint32_t length, const uint8_t *label,
                    const uint8_t *label_end, const uint8_t *source, const uint8_t *end) {
    print_hex(address, 8);
    const uint8_t *bytes = length ? mem(stored_at, length) : nullptr;
    for (uint32_t i = 0; i < length; ++i) {
        if (sa().count >= 29) {
            print_newline();
            print_to_column(9);
        }
        print_hex(bytes[i], 2);
    }
    if (label) {
        print_to_column(30);
        print_source(label, label_end);
        print_char(' ');
    }
    if (source < end) {
        print_to_column(40);
        print_source(source, end);
    }
    print_newline();
}

// Stores the bytes at P%, or O% under OPT 4, and moves them on.
uint32_t store_code(const AsmCode &code) {
    bool offset = sa().option_flags & kOptOffset;
    uint32_t at = uint32_t(static_int(offset ? 'O' : 'P'));
    if (code.length != 0) {
        if (at < 65536) raise_error(kErrAddressOutOfRange);
        std::memcpy(mem(at, code.length), code.bytes, code.length);
    }
    static_int('P') = int32_t(uint32_t(static_int('P')) + code.length);
    if (offset) static_int('O') = int32_t(at + code.length);
    return at;
}

// One statement from g_p (not empty, not "]"); g_p is left at its end.
void assemble_statement() {
    uint32_t address = uint32_t(static_int('P'));
    const uint8_t *label = nullptr, *label_end = nullptr;
    if (*g_p == '.') {
        label = g_p;
        define_label();
        label_end = g_p;
        while (label_end[-1] == ' ') --label_end;
        while (*g_p == ' ' || *g_p == ',')
            ++g_p;
    }
    const uint8_t *source = g_p;
    AsmCode code;
    code.length = 0;
    int opt = -1;
    if (*g_p == ';' || *g_p == '\\') { // a comment alone
        while (*g_p != ':' && *g_p != 13)
            ++g_p;
    } else if (!ends_statement(*g_p)) {
        bool report = sa().option_flags & kOptReportErrors;
        g_p = assemble_instruction(g_p, address, report, kHooks, code, opt);
    }
    uint32_t stored_at = store_code(code);
    if (opt >= 0) set_opt(opt);
    if (opt_value() & 1) {
        const uint8_t *end = g_p;
        while (end > source && end[-1] == ' ')
            --end;
        list_statement(address, stored_at, code.length, label, label_end, source, end);
    }
}

} // namespace

Flow statement_assemble() {
    StaticArea &s = sa();
    for (;;) {
        skip_spaces();
        uint8_t c = *g_p;
        if (c == ':') {
            ++g_p;
        } else if (c == 13) { // on to the next program line
            const uint8_t *line = g_p + 1;
            if (*mem(basic_address(line), 4) == 0) {
                g_p = line;
                return Flow::NextLine;
            }
            g_p = line + 3;
        } else if (c == ']') {
            ++g_p;
            set_opt(3);
            return Flow::After;
        } else {
            s.current_statement = basic_address(g_p);
            assemble_statement();
        }
    }
}

} // namespace zorb
