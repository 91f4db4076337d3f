// Star commands for fonts, the printer and MIDI: *FONT, *PRINTERFONT, *PRINTER, *MARGINS and
// *PLAY. Their arguments are read here; the font, printer and sound work is done by those
// subsystems (star_hooks.h).
#include "services/files/files_errors.h"
#include "services/files/files_names.h"
#include "services/star/star_actions.h"
#include "services/star/star_hooks.h"
#include "services/star/star_parse.h"

namespace zorb {

// A font or printer name: quoted, or up to the next comma; then spaces and one comma skipped.
static char *face_name(const uint8_t *&arg) {
    char *name = name_buffer();
    int n = 0;
    bool quoted = *arg == '"';
    if (quoted) ++arg;
    while (quoted ? *arg != '"' : *arg != ',') {
        if (at_end(arg)) {
            if (quoted) raise_file_error(kErrBadString);
            break;
        }
        if (n == 255) raise_file_error(kErrBadName);
        name[n++] = char(*arg++);
    }
    if (quoted) ++arg;
    name[n] = 0;
    arg = skip_spaces(arg);
    if (*arg == ',') ++arg;
    return name;
}

struct FontChoice {
    char *name;
    int size, style;
};

// name [, size [, style]]: the style letters are combined with OR, so B, I and U in either case
// set bits 1, 3 and 2.
static FontChoice font_choice(const uint8_t *arg) {
    FontChoice f;
    f.name = face_name(arg);
    f.size = int(read_number(arg, 10));
    f.style = 0;
    for (; !at_end(arg); ++arg)
        f.style |= *arg;
    return f;
}

void star_font(const uint8_t *arg) {
    FontChoice f = font_choice(arg);
    select_screen_font(f.name, f.size, f.style);
}

void star_printerfont(const uint8_t *arg) {
    FontChoice f = font_choice(arg);
    if (*f.name == 0) raise_file_error(kErrNoSuchFont);
    select_printer_font(f.name, f.size, f.style);
}

void star_printer(const uint8_t *arg) { select_printer(face_name(arg)); }

void star_margins(const uint8_t *arg) {
    int left = int(read_number(arg, 10));
    int bottom = int(read_number(arg, 10));
    int right = int(read_number(arg, 10));
    int top = int(read_number(arg, 10));
    set_printer_margins(left, bottom, right, top);
}

void star_play(const uint8_t *arg) {
    int result = play_midi_file(SystemName(command_name(arg, name_buffer(), ".MID")).c_str());
    if (result == 275) raise_file_error(kErrFileNotFound);
    if (result != 0) raise_file_error(kErrDeviceUnavailable);
}

} // namespace zorb
