// Measurements for the window's tests, written at exit to the file ZORB_WINDOW_STATS names: the
// frames presented, the texture uploads, and when each key reached the KeyBuffer.
#pragma once

namespace zorb {

class Painter;

void stats_start();
// A key was put into the KeyBuffer just now (window thread; no allocation).
void note_key_pressed();
void write_stats(const Painter &painter);

} // namespace zorb
