// Work that star commands hand to the font, printer and sound subsystems, which define it: the
// screen font in src/vdu/fonts/, the printer in src/vdu/printer/, sound in src/services/sound/.
#pragma once
#include <cstdint>

namespace zorb {

// *FONT and *PRINTERFONT: `size` in points, 0 when none was given; `style` bits 1 bold, 2
// underline, 3 italic. *PRINTER and *MARGINS (millimetres).
void select_screen_font(const char *name, int size, int style);
void select_printer_font(const char *name, int size, int style);
void select_printer(const char *name);
void set_printer_margins(int left, int bottom, int right, int top);
// *PLAY: the play-MIDI request's result (0 success, 275 file not found).
int play_midi_file(const char *name);
// *FX 15 and 21.
void stop_all_sound();
void flush_sound_queue(int queue);

} // namespace zorb
