// The VDU driver's entries: the byte stream, the driver's start-up state, the window's screen, and
// what programs read back (POS, VPOS, osbyte, osword).
#pragma once
#include <cstdint>

namespace zorb {

// Consumes one byte of the VDU stream (interpreter thread only).
void vdu_write(uint8_t b);
// Puts the driver into its state at interpreter start.
void vdu_init();
// Abandons a partly received control sequence.
void vdu_abandon_sequence();

// The window was created with a client area of width x height pixels: sets the screen metrics
// (cells of the system fixed font), resets the canvas and its drawing state, clears the image to
// white and the CharMap to spaces, and looks for a printer. Called before the interpreter thread
// starts.
void vdu_create_screen(int width, int height);
// The client area's size changed; VDU 26 adopts it, up to the image's size.
void vdu_client_size(int width, int height);

// POS and VPOS: the text cursor's column and row within the text viewport.
int32_t vdu_pos();
int32_t vdu_vpos();
// The character in the CharMap cell under the text cursor, in bits 8-15.
uint32_t osbyte();
// POINT(x, y) and TINT(x, y): the palette entry nearest to, and the RGB value of, the pixel at
// a graphics point; -1 outside the graphics viewport.
int32_t graphics_point(int32_t x, int32_t y);
int32_t graphics_tint(int32_t x, int32_t y);
// block[0] is a character code; its 8 pattern bytes are written to block[1..8].
void osword(uint8_t *block);

} // namespace zorb
