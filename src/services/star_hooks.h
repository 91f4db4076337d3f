// Work that star commands hand to the screen, printer and sound subsystems, and the interpreter
// stack pointer that *LOAD needs. Each has a weak default in star_hooks.cpp that does nothing
// (or gives the neutral answer) until the subsystem that owns the work defines it.
#pragma once
#include <cstdint>
#include <vector>

namespace zorb {

// *DISPLAY and *MDISPLAY: draw the bitmap file image of `size` bytes with its bottom-left corner
// at (x, y) in graphics units, stretched to w x h graphics units (0 = the bitmap's own size).
// Nothing outside the `size` bytes may be read, whatever the headers say.
void draw_bitmap_image(const uint8_t *image, uint32_t size, int x, int y, int w, int h);
// *SCREENSAVE: the bitmap file image of that part of the screen (w, h of 0 = the whole screen);
// false when none can be made.
bool screen_bitmap_image(int x, int y, int w, int h, std::vector<uint8_t> &image);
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
// The interpreter stack pointer: *LOAD without a length may fill memory up to 1024 bytes below.
uint32_t interpreter_stack_pointer();

} // namespace zorb
