// The VDU driver's entries: the byte stream and the driver's start-up state.
#pragma once
#include <cstdint>

namespace zorb {

// Consumes one byte of the VDU stream (interpreter thread only).
void vdu_write(uint8_t b);
// Puts the driver into its state at interpreter start.
void vdu_init();
// Abandons a partly received control sequence.
void vdu_abandon_sequence();

} // namespace zorb

namespace zorb {

// The window was created with a client area of width x height pixels: screen metrics, canvas
// and CharMap are set up (window thread, before the interpreter starts).
void vdu_create_screen(int width, int height);
// The CharMap: 150 rows of 200 cells.
const uint8_t *vdu_char_map();
inline constexpr int kCharMapColumns = 200, kCharMapRows = 150;

} // namespace zorb
