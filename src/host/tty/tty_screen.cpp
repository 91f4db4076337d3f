// Drawing the screen on a terminal: cells compared with what the terminal shows, and only the
// differences written, with cursor moves and colour changes kept to those needed.
#include "host/tty/tty_screen.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

#include "core/code_page.h"
#include "core/static_area.h"
#include "vdu/canvas.h"
#include "vdu/charmap.h"
#include "vdu/teletext/teletext.h"

namespace zorb {

namespace {

// The foreground of a cell with no foreground pixel: whatever the terminal has.
constexpr uint8_t kAnyColour = 0xFE;

constexpr Rgb kStandard[16] = {
    rgb(0, 0, 0),     rgb(200, 0, 0),    rgb(0, 200, 0),    rgb(200, 200, 0),
    rgb(0, 0, 200),   rgb(200, 0, 200),  rgb(0, 200, 200),  rgb(200, 200, 200),
    rgb(56, 56, 56),  rgb(248, 56, 56),  rgb(56, 248, 56),  rgb(248, 248, 56),
    rgb(56, 56, 248), rgb(248, 56, 248), rgb(56, 248, 248), rgb(248, 248, 248),
};

// The interpreter writes these while the window thread reads them.
int32_t shared(const int32_t &field) {
    return std::atomic_ref<int32_t>(const_cast<int32_t &>(field)).load(std::memory_order_relaxed);
}
uint8_t shared(const uint8_t &field) {
    return std::atomic_ref<uint8_t>(const_cast<uint8_t &>(field)).load(std::memory_order_relaxed);
}

void append_number(std::string &out, int n) {
    char digits[12];
    int len = std::snprintf(digits, sizeof digits, "%d", n);
    out.append(digits, size_t(len));
}

void append_utf8(std::string &out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// A CharMap byte as a character: control codes and the bytes the code page leaves undefined
// (their code points are controls too) show as spaces.
uint32_t char_map_unicode(uint8_t c) {
    uint32_t cp = code_point_of(c);
    return cp < 32 || cp == 127 || (cp >= 0x80 && cp < 0xA0) ? ' ' : cp;
}

// The first row (or column) of a view `size` long over `total`, moved as little as keeps `cursor`
// inside it.
int follow(int first, int cursor, int size, int total) {
    cursor = std::clamp(cursor, 0, total - 1);
    if (cursor < first) first = cursor;
    if (cursor >= first + size) first = cursor - size + 1;
    return std::clamp(first, 0, std::max(total - size, 0));
}

} // namespace

uint8_t ansi_colour(uint32_t colour) {
    int best = 0;
    int64_t best_distance = INT64_MAX;
    for (int i = 0; i < 16; ++i) {
        int64_t d = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            int64_t a = (colour >> shift) & 0xFF, b = (kStandard[i] >> shift) & 0xFF;
            d += (a - b) * (a - b);
        }
        if (d < best_distance) best = i, best_distance = d;
    }
    return uint8_t(best);
}

void TtyScreen::resize(int columns, int rows) {
    columns_ = std::max(columns, 1);
    rows_ = std::max(rows, 1);
    shown_.assign(size_t(columns_) * size_t(rows_), Cell{0, 0xFF, 0xFF});
    at_column_ = at_row_ = -1;
    fg_ = bg_ = 0xFF;
    caret_shape_ = -1;
}

// The cell's character, and its colours as its pixels show them: the background at its top-left
// corner, the foreground the first pixel that differs. The caller holds the screen's lock.
TtyScreen::Cell TtyScreen::look(int column, int row) const {
    const StaticArea &s = sa();
    int32_t cw = shared(s.char_width), ch = shared(s.char_height);
    uint32_t c = char_map_unicode(char_map()[row * kCharMapColumns + column]);
    const ShadowScreen &screen = shadow_screen();
    int x0 = column * cw, y0 = row * ch;
    int x1 = std::min(x0 + cw, ShadowScreen::kWidth), y1 = std::min(y0 + ch, ShadowScreen::kHeight);
    if (x0 >= x1 || y0 >= y1) return Cell{c, 0, 15};
    Rgb bg = screen.row(y0)[x0];
    for (int y = y0; y < y1; ++y) {
        const Rgb *p = screen.row(y);
        for (int x = x0; x < x1; ++x)
            if (p[x] != bg) return Cell{c, ansi_colour(p[x]), ansi_colour(bg)};
    }
    return Cell{c, kAnyColour, ansi_colour(bg)};
}

// Cells c0 to c1 of a teletext page row, as the renderer's walk along the row finds them.
void TtyScreen::look_teletext(int row, int c0, int c1, Cell *cells) const {
    TeletextCell walked[kTeletextColumns];
    teletext_row(row, walked);
    bool hidden = shared(sa().vdu.vdu_flags) & kVduFlashPhase;
    for (int column = c0; column < c1 && column < kTeletextColumns; ++column) {
        const TeletextCell &t = walked[column];
        cells[column] = Cell{teletext_unicode(t, hidden, sextants), ansi_colour(teletext_rgb(t.fg)),
                             ansi_colour(teletext_rgb(t.bg))};
    }
}

void TtyScreen::put(std::string &out, int column, int row, const Cell &cell) {
    if (row != at_row_ || column != at_column_) {
        out += "\x1b[";
        append_number(out, row + 1);
        out += ';';
        append_number(out, column + 1);
        out += 'H';
    }
    uint8_t fg = cell.fg == kAnyColour ? (fg_ < 16 ? fg_ : 0) : cell.fg;
    if (fg != fg_ || cell.bg != bg_) {
        out += "\x1b[";
        append_number(out, fg < 8 ? 30 + fg : 90 + fg - 8);
        out += ';';
        append_number(out, cell.bg < 8 ? 40 + cell.bg : 100 + cell.bg - 8);
        out += 'm';
        fg_ = fg;
        bg_ = cell.bg;
    }
    append_utf8(out, cell.cp);
    at_row_ = row;
    at_column_ = column + 1 < columns_ ? column + 1 : -1; // the last column leaves it unsure
}

// The caret where the host would draw it: under the text cursor, shown while its start row is in
// the cell, a block in overtype mode.
void TtyScreen::place_caret(std::string &out, int cursor_column, int cursor_row) {
    const VduVariables &v = sa().vdu;
    int row = cursor_row - view_top_, column = cursor_column - view_left_;
    bool show =
        shared(v.caret_top) <= 31 && row >= 0 && row < rows_ && column >= 0 && column < columns_;
    if (show) {
        int shape = (shared(v.vdu_flags) & kVduBlockCaret) ? 2 : 4;
        if (shape != caret_shape_) {
            out += "\x1b[";
            append_number(out, shape);
            out += " q";
            caret_shape_ = shape;
        }
        out += "\x1b[";
        append_number(out, row + 1);
        out += ';';
        append_number(out, column + 1);
        out += 'H';
        at_row_ = row;
        at_column_ = column;
    }
    if (show != caret_shown_) out += show ? "\x1b[?25h" : "\x1b[?25l";
    caret_shown_ = show;
}

void TtyScreen::render(std::string &out, const Rect &dirty, bool all) {
    const StaticArea &s = sa();
    int32_t cw = shared(s.char_width), ch = shared(s.char_height);
    if (cw <= 0 || ch <= 0) return;
    int screen_columns = std::clamp(shared(s.screen_width) / cw, 0, kCharMapColumns);
    int screen_rows = std::clamp(shared(s.screen_height) / ch, 0, kCharMapRows);
    int columns = std::min(screen_columns, columns_), rows = std::min(screen_rows, rows_);
    if (columns <= 0 || rows <= 0) return;
    int cursor_column = shared(s.vdu.text_x) / cw, cursor_row = shared(s.vdu.text_y) / ch;

    int top = follow(view_top_, cursor_row, rows, screen_rows);
    int left = follow(view_left_, cursor_column, columns, screen_columns);
    if (top != view_top_ || left != view_left_) all = true;
    view_top_ = top;
    view_left_ = left;

    int c0 = left, c1 = left + columns, r0 = top, r1 = top + rows;
    if (!all) {
        // The cells the rectangle touches; its edges may lie anywhere in 32 bits.
        auto first = [](int64_t p, int64_t size) { return p < 0 ? 0 : p / size; };
        auto past = [](int64_t p, int64_t size) { return p < 0 ? 0 : (p + size - 1) / size; };
        c0 = int(std::max<int64_t>(c0, first(dirty.left, cw)));
        c1 = int(std::min<int64_t>(c1, past(dirty.right, cw)));
        r0 = int(std::max<int64_t>(r0, first(dirty.top, ch)));
        r1 = int(std::min<int64_t>(r1, past(dirty.bottom, ch)));
    }
    bool teletext = shared(s.vdu.mode) == 7;
    Cell page_row[kTeletextColumns];
    {
        ShadowScreen &screen = shadow_screen();
        std::lock_guard hold(screen.lock);
        for (int row = r0; row < r1; ++row) {
            if (teletext && row < kTeletextRows) look_teletext(row, c0, c1, page_row);
            for (int column = c0; column < c1; ++column) {
                Cell cell = teletext && row < kTeletextRows && column < kTeletextColumns
                                ? page_row[column]
                                : look(column, row);
                Cell &shown = shown_[size_t(row - top) * size_t(columns_) + size_t(column - left)];
                if (cell == shown) continue;
                shown = cell;
                put(out, column - left, row - top, cell);
            }
        }
    }
    place_caret(out, cursor_column, cursor_row);
}

std::string TtyScreen::final_text() {
    const StaticArea &s = sa();
    int32_t cw = shared(s.char_width), ch = shared(s.char_height);
    if (cw <= 0 || ch <= 0) return {};
    int columns = std::clamp(shared(s.screen_width) / cw, 0, kCharMapColumns);
    int rows = std::clamp(shared(s.screen_height) / ch, 0, kCharMapRows);
    std::string text;
    size_t kept = 0; // the text up to the last row that is not empty
    std::lock_guard hold(shadow_screen().lock);
    for (int row = 0; row < rows; ++row) {
        const uint8_t *cells = char_map() + row * kCharMapColumns;
        int n = columns;
        while (n > 0 && char_map_unicode(cells[n - 1]) == ' ')
            --n;
        for (int column = 0; column < n; ++column)
            append_utf8(text, char_map_unicode(cells[column]));
        text += '\n';
        if (n > 0) kept = text.size();
    }
    text.resize(kept);
    return text;
}

} // namespace zorb
