// The walk along one row of the page: the attribute state that the row's control codes build up
// from the row start, and which rows show the lower halves of double-height characters.
#pragma once
#include <cstdint>

#include "vdu/teletext/teletext.h"

namespace zorb {

// The first 40 bytes of page row `row` are its cells.
const uint8_t *page_row(int row);
// The row holds a double-height code (13, or 141) in one of its cells.
bool has_double_height(const uint8_t *cells);
// An odd number of consecutive rows with a double-height code lies just above `row`.
bool lower_half_row(int row);

class RowWalk {
  public:
    explicit RowWalk(bool lower_half) : lower_half_(lower_half) {}
    // What the next cell, holding byte b, shows; its code then acts on the state.
    TeletextCell next(uint8_t b);

  private:
    // Codes that act before their own cell is shown, and those that act only after it.
    void act_at(uint8_t code);
    void act_after(uint8_t code);
    void set_double_height(bool on);
    TeletextCell shown(uint8_t code, bool mosaic) const;

    uint8_t fg_ = 7, bg_ = 0;
    bool flash_ = false, graphics_ = false, separated_ = false, double_height_ = false;
    bool hold_ = false;
    uint8_t held_ = 32; // the last mosaic shown on the row; a blank mosaic when none
    bool lower_half_;
};

} // namespace zorb
