// Text output speed: glyphs drawn without scrolling, lines that each scroll the whole 640 x 512
// viewport, and plain memmoves of that viewport's pixels to compare the scrolling with; a mode
// change followed by a full screen of text, and the cost per pixel of glyphs in the stock 8 x 16
// font against glyphs scaled and emboldened to a wider cell.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "core/arena.h"
#include "vdu/vdu.h"

using namespace zorb;

namespace {

void fresh_screen() {
    if (arena_reserve()) std::abort();
    vdu_create_screen(640, 512);
    vdu_init();
}

// Whole rows of 80 characters on rows 0-30, then home: wraps, never scrolls.
void BM_GlyphsWithoutScrolling(benchmark::State &state) {
    fresh_screen();
    uint8_t c = 32;
    int64_t drawn = 0;
    for (auto _ : state) {
        for (int i = 0; i < 31 * 80; i++) {
            vdu_write(c);
            c = c == 126 ? 32 : c + 1;
        }
        vdu_write(30);
        drawn += 31 * 80;
    }
    state.SetItemsProcessed(drawn);
}
BENCHMARK(BM_GlyphsWithoutScrolling);

// 40 characters and CR LF on the last row: every line scrolls the full viewport.
void BM_ScrollingLines(benchmark::State &state) {
    fresh_screen();
    vdu_write(31);
    vdu_write(0);
    vdu_write(31);
    for (auto _ : state) {
        for (int i = 0; i < 40; i++)
            vdu_write(uint8_t('A' + i % 26));
        vdu_write(13);
        vdu_write(10);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollingLines);

// The reference: one memmove of the viewport's 640 x 512 pixels by one 16-pixel row.
void BM_ViewportMemmove(benchmark::State &state) {
    constexpr size_t kRow = 640 * 4, kBytes = kRow * 512;
    auto buffer = std::make_unique<uint8_t[]>(kBytes + 16 * kRow);
    std::memset(buffer.get(), 1, kBytes + 16 * kRow);
    for (auto _ : state) {
        std::memmove(buffer.get(), buffer.get() + 16 * kRow, kBytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ViewportMemmove);

void mode(uint8_t n) {
    vdu_write(22);
    vdu_write(n);
}

// columns x rows printable characters from the home position: the last wraps, nothing scrolls.
void print_screen(int columns, int rows) {
    vdu_write(30);
    uint8_t c = 32;
    for (int i = 0; i < columns * rows; i++) {
        vdu_write(c);
        c = c == 126 ? 32 : c + 1;
    }
}

// MODE 31 (1600 x 1200, 16 x 16 cells) and its 100 x 75 characters.
void BM_Mode31ThenFullScreen(benchmark::State &state) {
    fresh_screen();
    for (auto _ : state) {
        mode(31);
        print_screen(100, 75);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Mode31ThenFullScreen)->Unit(benchmark::kMillisecond);

// Items are pixels of glyph cells drawn: MODE 0 has 8 x 16 cells in the stock font, MODE 1
// 16 x 16 cells in the scaled bold font; both screens are 640 x 512.
void glyph_pixels(benchmark::State &state, uint8_t n, int columns) {
    fresh_screen();
    mode(n);
    for (auto _ : state)
        print_screen(columns, 31);
    state.SetItemsProcessed(state.iterations() * 640 * 31 * 16);
}
void BM_SystemFontGlyphPixels(benchmark::State &state) { glyph_pixels(state, 0, 80); }
void BM_ScaledFontGlyphPixels(benchmark::State &state) { glyph_pixels(state, 1, 40); }
BENCHMARK(BM_SystemFontGlyphPixels);
BENCHMARK(BM_ScaledFontGlyphPixels);

} // namespace
