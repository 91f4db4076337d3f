// Drawing one teletext cell on the ShadowScreen.
#pragma once
#include "vdu/canvas.h"
#include "vdu/teletext/teletext.h"

namespace zorb {

inline constexpr int kTeletextCellWidth = 16, kTeletextCellHeight = 20;

// A space or a blank mosaic: the cell shows its background alone.
constexpr bool shows_space(uint8_t code) { return (code & ~(32 | 128)) == 0; }

// Draws `cell` at page column `column`, row `row`, with its colours as direct RGB values; a
// flashing cell shows a space while `flash_hidden`. The caller holds the screen's lock and
// restores the canvas's colours.
void draw_teletext_cell(ShadowScreen &screen, int column, int row, const TeletextCell &cell,
                        bool flash_hidden);

} // namespace zorb
