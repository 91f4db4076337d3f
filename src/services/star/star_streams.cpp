// Star commands that stream a file through a channel: *TYPE, *EXEC, *SPOOL and *SPOOLON.
#include "core/output.h"
#include "core/static_area.h"
#include "services/files/channels.h"
#include "services/files/files_errors.h"
#include "services/files/files_names.h"
#include "services/star/star_actions.h"
#include "services/star/star_parse.h"

namespace zorb {

static int open_or_not_found(int mode, const uint8_t *arg) {
    int c = open_named(mode, prepare_file_name(arg));
    if (c == 0) raise_file_error(kErrFileNotFound);
    return c;
}

// An empty file still sends one byte (0) to the output.
void star_type(const uint8_t *arg) {
    int c = open_or_not_found(kOpenIn, arg);
    do
        print_char(uint8_t(bget(c)));
    while (!eof(c) && !signal_set(kSignalEscape));
    close_channel(c);
    print_newline();
}

void star_exec(const uint8_t *arg) {
    if (sa().exec_channel != 0) return;
    sa().exec_channel = uint32_t(open_or_not_found(kOpenIn, arg));
}

static void spool(int mode, const uint8_t *arg) {
    StaticArea &s = sa();
    if (int old = int(s.spool_channel)) {
        s.spool_channel = 0;
        close_channel(old);
    }
    if (at_end(arg)) return;
    int c = open_or_not_found(mode, arg);
    set_ptr(c, ext(c));
    s.spool_channel = uint32_t(c);
}

void star_spool(const uint8_t *arg) { spool(kOpenOut, arg); }
void star_spoolon(const uint8_t *arg) { spool(kOpenUp, arg); }

} // namespace zorb
