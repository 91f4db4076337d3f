// Weak defaults for the work other subsystems do for star commands.
#include "services/star/star_hooks.h"

namespace zorb {

[[gnu::weak]] void select_screen_font(const char *, int, int) {}
[[gnu::weak]] void select_printer_font(const char *, int, int) {}
[[gnu::weak]] void select_printer(const char *) {}
[[gnu::weak]] void set_printer_margins(int, int, int, int) {}
// No MIDI device until the sound subsystem provides one: "Device unavailable".
[[gnu::weak]] int play_midi_file(const char *) { return 1; }
[[gnu::weak]] void stop_all_sound() {}
[[gnu::weak]] void flush_sound_queue(int) {}

} // namespace zorb
