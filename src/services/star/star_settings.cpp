// Star commands that change settings: *BYE, *QUIT, *HELP, *TV, *ESC, *LOWERCASE, *EGA, *NOEGA,
// *FLOAT, *INPUT, *OUTPUT, *OPT and *FX.
#include <cstdint>

#include "core/output.h"
#include "core/static_area.h"
#include "host/keys.h"
#include "services/files/files_errors.h"
#include "services/star/quit.h"
#include "services/star/star_actions.h"
#include "services/star/star_hooks.h"
#include "services/star/star_parse.h"

namespace zorb {

void star_bye(const uint8_t *) { request_quit(); }

void star_help(const uint8_t *) {
    print_text("Zorb BASIC for Windows 2.04a");
    print_newline();
}

void star_tv(const uint8_t *) {}

// The window thread changes other bits of SignalFlags, hence the atomic set and clear.
void star_esc(const uint8_t *arg) {
    if (read_switch(arg))
        clear_signal(kSignalEscapeDisabled);
    else
        set_signal(kSignalEscapeDisabled);
}

void star_lowercase(const uint8_t *arg) {
    uint8_t &flags = sa().option_flags;
    flags =
        read_switch(arg) ? uint8_t(flags | kOptionLowercase) : uint8_t(flags & ~kOptionLowercase);
}

// MODE numbers 0-15 are remapped in one of two ways: ON sets both bits, OFF only the first.
void star_ega(const uint8_t *arg) {
    uint8_t &flags = sa().vdu.vdu_flags;
    flags = read_switch(arg) ? uint8_t(flags | 0x06) : uint8_t((flags | 0x04) & ~0x02);
}

void star_noega(const uint8_t *) { sa().vdu.vdu_flags &= uint8_t(~kVduEgaMask); }

// 64-bit reals need the floating-point unit at 64-bit extended precision with nearest rounding,
// which its control word shows as an upper byte of 3 after initialisation.
static bool extended_precision_fpu() {
#if defined(__x86_64__) || defined(__i386__)
    uint16_t control;
    asm volatile("fninit\n\tfnstcw %0" : "=m"(control));
    return (control >> 8) == 3;
#else
    return false;
#endif
}

void star_float(const uint8_t *arg) {
    uint32_t n = read_number(arg, 10);
    uint8_t &flags = sa().option_flags;
    flags &= uint8_t(~kOptionReal64);
    if (n == 40) return;
    if (n != 64) raise_file_error(kErrBadCommand);
    if (!extended_precision_fpu()) raise_file_error(kErrNoCoprocessor);
    flags |= kOptionReal64;
}

void star_input(const uint8_t *arg) {
    uint8_t &redirect = sa().io_redirect;
    redirect = uint8_t((redirect & 0xF0) | (read_number(arg, 10) & 15));
}

void star_output(const uint8_t *arg) {
    uint8_t &redirect = sa().io_redirect;
    redirect = uint8_t((redirect & 0x0F) | (read_number(arg, 10) & 15) << 4);
}

void star_fx(const uint8_t *arg) {
    uint32_t n = read_number(arg, 10);
    uint32_t x = read_number(arg, 10);
    if (n == 15) {
        if (x == 0) stop_all_sound();
        key_buffer_flush();
    } else if (n == 21) {
        if (x == 0)
            key_buffer_flush();
        else if (x >= 4 && x <= 7)
            flush_sound_queue(int(x - 4));
    }
}

} // namespace zorb
