// The renderer's entries: a stored code redraws only what it can change (its cell, the rest of
// its row, the rows below whose lower-half state it turns over); the page is redrawn whole after
// bulk changes; the flash tick redraws only the flashing cells that are not spaces (a space looks
// the same in both phases).
#include <mutex>

#include "vdu/charmap.h"
#include "vdu/driver.h"
#include "vdu/teletext/cell_drawing.h"
#include "vdu/teletext/row_walk.h"

namespace zorb {

namespace {

bool flash_hidden() { return vdu().vdu_flags & kVduFlashPhase; }

// Walks page row `row` through column `last`, drawing the cells that want(column, cell) accepts,
// and marks the span drawn for repainting.
template <class Want> void draw_row(int row, bool lower_half, int last, Want want) {
    const uint8_t *codes = page_row(row);
    RowWalk walk(lower_half);
    int first_drawn = kTeletextColumns, last_drawn = -1;
    bool hidden = flash_hidden();
    ShadowScreen &screen = shadow_screen();
    {
        std::lock_guard hold(screen.lock);
        ColourRef text = screen.text_colour, background = screen.bk_colour;
        for (int column = 0; column <= last; column++) {
            TeletextCell cell = walk.next(codes[column]);
            if (!want(column, cell)) continue;
            draw_teletext_cell(screen, column, row, cell, hidden);
            if (first_drawn > column) first_drawn = column;
            last_drawn = column;
        }
        screen.text_colour = text;
        screen.bk_colour = background;
    }
    if (last_drawn >= 0)
        host_invalidate(Rect{first_drawn * kTeletextCellWidth, row * kTeletextCellHeight,
                             (last_drawn + 1) * kTeletextCellWidth,
                             (row + 1) * kTeletextCellHeight});
}

void draw_whole_row(int row, bool lower_half) {
    draw_row(row, lower_half, kTeletextColumns - 1, [](int, const TeletextCell &) { return true; });
}

// Walks every row of the page, each with its lower-half state from the row above.
template <class Want> void draw_page(Want want) {
    bool lower_half = false;
    for (int row = 0; row < kTeletextRows; row++) {
        draw_row(row, lower_half, kTeletextColumns - 1, want);
        lower_half = !lower_half && has_double_height(page_row(row));
    }
}

// The rows below `row` whose lower-half state turned over when the double-height code at its
// changed cell came or went are redrawn whole; the first row whose state stays as it was ends it.
void redraw_rows_below(int row, bool lower_half, bool had_double_height) {
    bool was_lower = lower_half, now_lower = lower_half;
    bool had = had_double_height, has = has_double_height(page_row(row));
    for (int r = row + 1; r < kTeletextRows; r++) {
        was_lower = had && !was_lower;
        now_lower = has && !now_lower;
        if (was_lower == now_lower) return;
        draw_whole_row(r, now_lower);
        had = has = has_double_height(page_row(r));
    }
}

} // namespace

void teletext_store(uint8_t *cell, uint8_t c) {
    uint8_t code = teletext_stored(c), old = *cell;
    if (old == code) return;
    int offset = int(cell - char_map());
    int row = offset / kCharMapColumns, column = offset % kCharMapColumns;
    if (row >= kTeletextRows || column >= kTeletextColumns) { // off the page: kept, not shown
        *cell = code;
        return;
    }
    // What the change can affect beyond its own cell.
    bool control = (old & 127) < 32 || (code & 127) < 32;
    bool mosaic = (old | code) & 32;
    bool double_height = (old & 127) == 13 || (code & 127) == 13;
    bool had_double_height = double_height && has_double_height(page_row(row));
    *cell = code;
    bool lower_half = lower_half_row(row);
    bool rest = control || mosaic || double_height;
    draw_row(row, lower_half, rest ? kTeletextColumns - 1 : column,
             [&](int at, const TeletextCell &k) {
                 if (at <= column) return at == column;
                 return control || (mosaic && k.hold) ||
                        (double_height && (lower_half || k.double_height));
             });
    if (double_height) redraw_rows_below(row, lower_half, had_double_height);
}

void teletext_redraw_page() {
    draw_page([](int, const TeletextCell &) { return true; });
}

void teletext_flash_tick() {
    vdu().vdu_flags ^= kVduFlashPhase;
    draw_page([](int, const TeletextCell &cell) { return cell.flash && !shows_space(cell.code); });
}

} // namespace zorb
