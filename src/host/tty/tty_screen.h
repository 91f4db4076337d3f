// The terminal's view of the screen: each cell's character from the CharMap and its colours from
// the ShadowScreen's pixels (in MODE 7, both from the teletext row walk), written as ANSI
// sequences for the cells that changed since the last look. When the screen has more rows or
// columns than the terminal, the view follows the text cursor, down and sideways.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"

namespace zorb {

class TtyScreen {
  public:
    // The terminal's size, first known or changed: everything is drawn again.
    void resize(int columns, int rows);
    // Appends to `out` what brings the terminal up to date: the cells under `dirty` (pixels), or
    // every cell when `all`, and the caret last. Takes the screen critical section while it reads.
    void render(std::string &out, const Rect &dirty, bool all);
    // Whether the terminal's fonts have the block sextants that MODE 7's mosaics are shown with.
    bool sextants = true;
    // The screen's text as UTF-8 lines, trailing spaces and empty last rows left out: what stays in
    // the terminal once the program has ended.
    static std::string final_text();

  private:
    struct Cell {
        uint32_t cp; // the character, a Unicode code point
        uint8_t fg, bg;
        bool operator==(const Cell &) const = default;
    };
    Cell look(int column, int row) const;
    void look_teletext(int row, int c0, int c1, Cell *cells) const;
    void put(std::string &out, int column, int row, const Cell &cell);
    void place_caret(std::string &out, int cursor_column, int cursor_row);

    int columns_ = 80, rows_ = 24;
    int view_top_ = 0, view_left_ = 0;
    std::vector<Cell> shown_; // what the terminal shows, row by row of the terminal
    int at_column_ = -1, at_row_ = -1;
    uint8_t fg_ = 0xFF, bg_ = 0xFF; // the terminal's current colours; 0xFF unknown
    int caret_shape_ = -1;
    bool caret_shown_ = true;
};

// The nearest of the sixteen standard colours (the window's default palette), as the ANSI
// colour number 0-15: bit 0 red, bit 1 green, bit 2 blue, bit 3 bright.
uint8_t ansi_colour(uint32_t rgb);

} // namespace zorb
