// The command line parser and the command table. Entries are grouped by first letter only, and
// the search stops at the first entry whose letter is past the command's, so the order matters:
// "SPOOL " (with its space) comes before SPOOLON so that "SPOOL name" finds it first.
#include "services/star/star_commands.h"

#include <cstring>

#include "services/star/star_actions.h"
#include "services/star/star_parse.h"
#include "values/variables.h"

namespace zorb {

struct StarCommand {
    const char *name;
    StarAction action;
};

static constexpr StarCommand kCommands[] = {
    {"BYE", star_bye},
    {"CD", star_cd},
    {"CHDIR", star_cd},
    {"COPY", star_copy},
    {"DIR", star_dir},
    {"DELETE", star_delete},
    {"DEL", star_delete},
    {"DISPLAY", star_display},
    {"ERASE", star_delete},
    {"ERA", star_delete},
    {"ESC", star_esc},
    {"EXEC", star_exec},
    {"EGA", star_ega},
    {"FLOAT", star_float},
    {"FONT", star_font},
    {"FX", star_fx},
    {"HELP", star_help},
    {"INPUT", star_input},
    {"KEY", star_key},
    {"LOAD", star_load},
    {"LOCK", star_lock},
    {"LOWERCASE", star_lowercase},
    {"MARGINS", star_margins},
    {"MDISPLAY", star_mdisplay},
    {"MD", star_md},
    {"MKDIR", star_md},
    {"NOEGA", star_noega},
    {"OPT", star_output},
    {"OUTPUT", star_output},
    {"PLAY", star_play},
    {"PRINTERFONT", star_printerfont},
    {"PRINTER", star_printer},
    {"QUIT", star_bye},
    {"RENAME", star_rename},
    {"REN", star_rename},
    {"RD", star_rd},
    {"RMDIR", star_rd},
    {"RUN", star_run},
    {"SAVE", star_save},
    {"SPOOL ", star_spool},
    {"SPOOLON", star_spoolon},
    {"SPOOL", star_spool},
    {"SCREENSAVE", star_screensave},
    {"TYPE", star_type},
    {"TV", star_tv},
    {"UNLOCK", star_unlock},
};
static_assert(sizeof kCommands / sizeof kCommands[0] == 46);

// Bit 7 cleared, then codes 96-127 folded down by 32.
static uint8_t upper(uint8_t c) {
    c &= 0x7F;
    return c >= 96 ? uint8_t(c - 32) : c;
}

// The text after the command word when `name` matches the start of `text`: letter by letter, or
// abbreviated by a full stop after at least the first letter. nullptr when it does not match.
static const uint8_t *match(const char *name, const uint8_t *text) {
    for (int i = 1; name[i]; ++i) {
        if (text[i] == '.') return text + i + 1;
        if (upper(text[i]) != uint8_t(name[i])) return nullptr;
    }
    return text + std::strlen(name);
}

void oscli(const uint8_t *text) {
    forget_lookups(); // a command may load memory or switch the real mode
    text = skip_spaces(text);
    if (at_end(text) || *text == '|') return;
    if (*text == '*' || *text == '/') return star_run(text + 1);
    if (*text == '.') return star_dir(skip_spaces(text + 1));
    uint8_t first = upper(*text);
    for (const StarCommand &command : kCommands) {
        if (uint8_t(command.name[0]) > first) break;
        if (uint8_t(command.name[0]) != first) continue;
        if (const uint8_t *arg = match(command.name, text)) return command.action(skip_spaces(arg));
    }
    star_run(text);
}

} // namespace zorb
