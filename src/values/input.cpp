// INPUT: prompts through the counted output, lines from the line editor, fields split at commas
// (or the whole line for INPUT LINE), numbers through VAL.
#include "values/input.h"

#include "core/output.h"
#include "core/text.h"
#include "core/tokens.h"
#include "services/files/file_statements.h"
#include "services/keyboard/line_editor.h"
#include "values/assign.h"
#include "values/eval.h"
#include "values/number_format.h"
#include "values/print.h"
#include "values/variables.h"

namespace zorb {

// One field of the line at `*pos`; the field is copied to the accumulator.
static StringValue next_field(uint32_t &pos, bool whole_line) {
    // The line read_line stored, ended by 13; pos is the read position kept across the variables
    // of one INPUT.
    const uint8_t *line = host(kParameterBlock);
    uint8_t *acc = host(kStringAccumulator);
    uint32_t n = 0;
    if (whole_line) {
        while (line[pos] != 13) acc[n++] = line[pos++];
        return StringValue{kStringAccumulator, n};
    }
    while (line[pos] == ' ') ++pos;
    // In a quoted field a doubled quote gives one quote, and reaching 13 before the closing quote
    // raises Missing quote.
    if (line[pos] == '"') {
        ++pos;
        for (;;) {
            uint8_t c = line[pos++];
            if (c == 13) raise_error(kErrMissingQuote);
            if (c == '"') {
                if (line[pos] != '"') break;
                ++pos;
            }
            acc[n++] = c;
        }
    } else {
        while (line[pos] != ',' && line[pos] != 13) acc[n++] = line[pos++];
    }
    while (line[pos] == ' ') ++pos;
    return StringValue{kStringAccumulator, n};
}

static Flow input(bool whole_line) {
    // suppress means the "? " prompt is left out: a prompt string sets it, each comma or semicolon
    // and each variable flips it, so in INPUT "N",A the comma brings "? " back, while in INPUT
    // A,B, B prints "? " again only if a new line is needed.
    bool suppress = false, have_line = false;
    uint32_t pos = 0;
    for (;;) {
        skip_spaces();
        uint8_t c = *g_p;
        if (c == ':' || c == 13 || c == kTokElse) return Flow::After;
        if (c == '"') {
            Value v = evaluate_factor();
            print_string(v.str());
            suppress = true;
            // have_line is cleared after printed output, so the next variable reads a fresh line
            // even if the held line has fields left.
            have_line = false;
            continue;
        }
        if (c == ',' || c == ';') {
            ++g_p;
            suppress = !suppress;
            continue;
        }
        if (c == '\'') {
            ++g_p;
            print_newline();
            suppress = true;
            have_line = false;
            continue;
        }
        if (c == kTokTab || c == kTokSpc) {
            ++g_p;
            if (c == kTokSpc) print_spaces(uint8_t(factor_integer()));
            else print_tab();
            suppress = true;
            have_line = false;
            continue;
        }
        VarRef v;
        if (!variable_reference(v, true)) raise_error(kErrSyntax);
        if (v.type & kSlotArray) raise_error(kErrBadUseOfArray);
        const uint8_t *line = host(kParameterBlock);
        // A new line is read when none is held or the held line's fields are used up.
        if (!have_line || line[pos] == 13) {
            if (!suppress) print_text("? ");
            read_line(host(kParameterBlock));
            sa().count = 0;
            pos = 0;
            have_line = true;
        }
        StringValue field = next_field(pos, whole_line);
        // Steps past the comma after the field; after the last field pos stays on 13, so the next
        // variable reads a new line.
        if (line[pos] != 13) ++pos; // the separator after the field
        if (v.type >= kSlotString) assign_to(v, field);
        else store_number(v.addr, v.type, val_number(host(field.addr), field.len));
        suppress = !suppress;
    }
}

Flow statement_input() {
    skip_spaces();
    if (*g_p == '#') return statement_input_file();
    // INPUT LINE takes the whole line as one field, as LINE INPUT does.
    if (*g_p == kTokLine) {
        ++g_p;
        return input(true);
    }
    return input(false);
}

Flow statement_line_input() { return input(true); }

} // namespace zorb
