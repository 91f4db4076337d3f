// A teletext cell as one two-colour bit pattern: the glyph of a character (or one of the five
// symbols drawn from dot patterns), or the six blocks of a mosaic, stretched for double height,
// then drawn in the cell's foreground and background in a single canvas call.
#include "vdu/teletext/cell_drawing.h"

#include <algorithm>
#include <cstring>

namespace zorb {

namespace {

constexpr Rgb kColours[8] = {rgb(0, 0, 0),     rgb(0, 0, 200),    rgb(0, 200, 0),
                             rgb(0, 200, 200), rgb(200, 0, 0),    rgb(200, 0, 200),
                             rgb(200, 200, 0), rgb(200, 200, 200)};

// The teletext symbols at the 7-bit codes: a glyph of the Western code page (0 for none), or an
// 8 x 8 dot pattern (index + 1 into kPatterns).
struct Symbol {
    uint8_t code, glyph, pattern;
};
constexpr Symbol kSymbols[] = {
    {35, 163, 0},  // pound sign
    {91, 0, 1},    // left arrow
    {92, 189, 0},  // one half
    {93, 0, 2},    // right arrow
    {94, 0, 3},    // up arrow
    {95, 35, 0},   // number sign
    {96, 151, 0},  // long dash
    {123, 188, 0}, // one quarter
    {124, 0, 4},   // double vertical bar
    {125, 190, 0}, // three quarters
    {126, 247, 0}, // division sign
    {127, 0, 5},   // solid block
};
constexpr uint8_t kPatterns[5][8] = {
    {0, 0, 16, 32, 126, 32, 16, 0},       // left arrow
    {0, 0, 8, 4, 126, 4, 8, 0},           // right arrow
    {0, 16, 56, 84, 16, 16, 16, 0},       // up arrow
    {0, 102, 102, 102, 102, 102, 102, 0}, // double bar
    {0, 126, 126, 126, 126, 126, 126, 0}, // block
};

// Glyph rows never go past this, whatever font the screen has.
constexpr int kMaxRows = 64;

// Each dot of a pattern is 2 x 2 pixels, the pattern starting 2 pixels below the cell's top.
void pattern_rows(const uint8_t *pattern, uint32_t *rows) {
    for (int i = 0; i < 8; i++) {
        uint32_t wide = 0;
        for (int bit = 0; bit < 8; bit++)
            if (pattern[i] & (0x80 >> bit)) wide |= 0xC0000000u >> (2 * bit);
        rows[2 + 2 * i] = rows[3 + 2 * i] = wide;
    }
}

// Blocks of value 1 and 2 on the top row, 4 and 8 in the middle, 16 and 64 at the bottom.
void mosaic_rows(uint8_t code, bool separated, uint32_t *rows) {
    static constexpr uint8_t kBits[3][2] = {{1, 2}, {4, 8}, {16, 64}};
    static constexpr int kTop[2][3] = {{0, 7, 14}, {2, 9, 16}},
                         kHeight[2][3] = {{7, 7, 6}, {4, 4, 4}};
    static constexpr uint32_t kSide[2][2] = {{0xFF000000u, 0x00FF0000u},
                                             {0x3C000000u, 0x003C0000u}};
    int s = separated;
    for (int band = 0; band < 3; band++) {
        uint32_t bits = 0;
        for (int side = 0; side < 2; side++)
            if (code & kBits[band][side]) bits |= kSide[s][side];
        for (int y = kTop[s][band]; y < kTop[s][band] + kHeight[s][band]; y++)
            rows[y] = bits;
    }
}

// A character's rows: its substitute glyph or pattern. Returns the glyph's box.
void character_rows(const Font *font, uint8_t code, uint32_t *rows, int &width, int &height) {
    uint8_t glyph = code;
    for (const Symbol &s : kSymbols) {
        if (s.code != code) continue;
        if (s.pattern) {
            pattern_rows(kPatterns[s.pattern - 1], rows);
            return;
        }
        glyph = s.glyph;
    }
    if (!font) return;
    // The glyph is not cut to the cell: a larger font's box is drawn whole.
    width = std::max(width, font->width);
    height = std::max(height, std::min(font->height, kMaxRows));
    std::memcpy(rows, font->glyph(glyph), size_t(std::min(font->height, kMaxRows)) * 4);
}

} // namespace

uint32_t teletext_rgb(uint8_t colour) { return kColours[colour & 7]; }

void draw_teletext_cell(ShadowScreen &screen, int column, int row, const TeletextCell &cell,
                        bool flash_hidden) {
    uint32_t rows[kMaxRows] = {};
    int width = kTeletextCellWidth, height = kTeletextCellHeight;
    uint8_t code = cell.flash && flash_hidden ? 32 : cell.code;
    if (!shows_space(code)) {
        if (cell.mosaic)
            mosaic_rows(code, cell.separated, rows);
        else
            character_rows(screen.font, code, rows, width, height);
        if (cell.double_height) { // the upper (or lower) half of the cell, twice as tall
            uint32_t half[kTeletextCellHeight / 2];
            std::memcpy(half, rows + (cell.lower_half ? kTeletextCellHeight / 2 : 0), sizeof half);
            for (int y = 0; y < kTeletextCellHeight; y++)
                rows[y] = half[y / 2];
            width = kTeletextCellWidth;
            height = kTeletextCellHeight;
        }
    }
    screen.text_colour = teletext_rgb(cell.fg);
    screen.bk_colour = teletext_rgb(cell.bg);
    screen.bits_out(column * kTeletextCellWidth, row * kTeletextCellHeight, rows, width, height);
}

} // namespace zorb
