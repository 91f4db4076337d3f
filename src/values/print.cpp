// PRINT (screen form), WIDTH, and the counted spaces both use.
#include <cstring>

#include "core/executor.h"
#include "core/output.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/eval.h"
#include "values/number_format.h"
#include "values/print.h"

namespace zorb {

void print_spaces(int n) {
    for (int i = 0; i < n; ++i) print_char(' ');
}

void print_string(StringValue s) {
    const uint8_t *p = host(s.addr);
    for (uint32_t i = 0; i < s.len; ++i) print_char(p[i]);
}

// A colon, the carriage return 13 or the ELSE token ends the item list.
static bool print_item_end(uint8_t c) { return c == ':' || c == 13 || c == kTokElse; }

// TAB(n) or TAB(x, y); g_p after "TAB(".
void print_tab() {
    int32_t n = evaluate_integer();
    skip_spaces();
    if (*g_p == ',') {
        ++g_p;
        int32_t y = evaluate_integer();
        require_close();
        // TAB(x, y) sends code 31 and then the two coordinates, each cut to a byte.
        oswrch(31);
        oswrch(uint8_t(n));
        oswrch(uint8_t(y));
        return;
    }
    require_close();
    print_to_column(uint8_t(n));
}

void print_to_column(uint8_t column) {
    uint8_t have = uint8_t(sa().count);
    if (column == have) return;
    // When COUNT is already past the column, a new line comes first. COUNT is then read again, so
    // the spaces start from whatever column the new line leaves.
    if (column < have) print_newline();
    print_spaces(uint8_t(column - uint8_t(sa().count)));
}

Flow statement_print() {
    StaticArea &s = sa();
    if (*g_p == '#') return statement_print_file();
    // Byte 0 of @% is the field width that numbers are right-justified in. A ';' sets it to 0
    // until the next ','.
    int field = s.at_percent & 0xFF;
    bool hex = false, no_newline = false;
    for (;;) {
        skip_spaces();
        uint8_t c = *g_p;
        if (print_item_end(c)) break;
        ++g_p;
        switch (c) {
        case '~': hex = true; no_newline = false; continue;
        case ';': no_newline = true; hex = false; field = 0; continue;
        case ',': {
            int z = s.at_percent & 0xFF;
            // This pads to the next multiple of the width: with width 10 at COUNT 13, seven spaces
            // reach column 20. A width of 0 skips the padding.
            if (z != 0 && uint32_t(s.count) % uint32_t(z) != 0) print_spaces(z - int(uint32_t(s.count) % uint32_t(z)));
            field = z;
            hex = no_newline = false;
            continue;
        }
        case '\'': no_newline = false; print_newline(); continue;
        case kTokTab: no_newline = false; print_tab(); continue;
        case kTokSpc: no_newline = false; print_spaces(uint8_t(factor_integer())); continue;
        default: --g_p; break;
        }
        // Any printed item clears no_newline, so only a ';' as the last item suppresses the final
        // new line.
        no_newline = false;
        Value v = evaluate();
        // Strings are printed as they stand and are never padded to the field.
        if (v.is_string) {
            print_string(v.str());
            continue;
        }
        char text[kNumberFieldMax];
        // The hex flag set by '~' stays on for later items until a ';' or ',' clears it.
        int len = hex ? format_hex(v.num(), text) : format_number(v.num(), uint32_t(s.at_percent), text);
        if (len < field) print_spaces(field - len);
        print_text(std::string_view(text, size_t(len)));
    }
    if (!no_newline) print_newline();
    return Flow::After;
}

Flow statement_width() {
    sa().width = uint8_t(evaluate_integer());
    return Flow::After;
}

} // namespace zorb
