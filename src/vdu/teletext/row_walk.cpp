// The row walk: printable codes show as characters or mosaics, control codes change the state
// from their own cell or from the next, and show as spaces or as the held mosaic.
#include "vdu/teletext/row_walk.h"

#include <algorithm>

#include "vdu/charmap.h"

namespace zorb {

namespace {
constexpr uint8_t kDoubleHeight = 13;
// Foreground colours of the codes 1-7 and 17-23: red, green, yellow, blue, magenta, cyan, white.
constexpr uint8_t kCodeColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
} // namespace

const uint8_t *page_row(int row) { return char_map() + row * kCharMapColumns; }

bool has_double_height(const uint8_t *cells) {
    return std::any_of(cells, cells + kTeletextColumns,
                       [](uint8_t b) { return (b & 127) == kDoubleHeight; });
}

bool lower_half_row(int row) {
    int above = 0;
    while (row - above > 0 && has_double_height(page_row(row - above - 1)))
        above++;
    return above & 1;
}

TeletextCell RowWalk::shown(uint8_t code, bool mosaic) const {
    if (lower_half_ && !double_height_) code = 32, mosaic = false;
    return TeletextCell{code,        mosaic, separated_, flash_, double_height_,
                        lower_half_, hold_,  fg_,        bg_};
}

void RowWalk::set_double_height(bool on) {
    if (on != double_height_) held_ = 32;
    double_height_ = on;
}

void RowWalk::act_at(uint8_t code) {
    switch (code) {
    case 9: flash_ = false; break;
    case 12: set_double_height(false); break;
    case 13: set_double_height(true); break;
    case 24: fg_ = bg_; break; // conceal, until a colour code sets the foreground again
    case 25: separated_ = false; break;
    case 26: separated_ = true; break;
    case 28: bg_ = 0; break;
    case 29: bg_ = fg_; break;
    case 30: hold_ = true; break;
    }
}

void RowWalk::act_after(uint8_t code) {
    if ((code >= 1 && code <= 7) || (code >= 17 && code <= 23)) {
        fg_ = kCodeColour[code & 7];
        graphics_ = code >= 17;
    } else if (code == 8) {
        flash_ = true;
    } else if (code == 31) {
        hold_ = false;
    }
}

TeletextCell RowWalk::next(uint8_t b) {
    uint8_t code = b & 127;
    if (code >= 32) {
        // Capitals and the symbols among them stay characters in graphics mode.
        bool mosaic = graphics_ && (code < 64 || code >= 96);
        if (mosaic) held_ = code;
        return shown(code, mosaic);
    }
    if (!graphics_) held_ = 32;
    act_at(code);
    TeletextCell cell = shown(hold_ ? held_ : 32, hold_);
    act_after(code);
    return cell;
}

void teletext_row(int row, TeletextCell cells[kTeletextColumns]) {
    const uint8_t *codes = page_row(row);
    RowWalk walk(lower_half_row(row));
    for (int column = 0; column < kTeletextColumns; column++)
        cells[column] = walk.next(codes[column]);
}

} // namespace zorb
