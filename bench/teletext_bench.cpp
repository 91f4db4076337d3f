// Teletext speed: a page of 1,000 cells (text, colour codes, mosaics, double height) printed
// through the VDU stream, and the same page redrawn whole.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/arena.h"
#include "vdu/teletext/teletext.h"
#include "vdu/vdu.h"

using namespace zorb;

namespace {

// Row r of the page: colour codes, double height on two rows, graphics with hold, text.
uint8_t page_code(int column, int row) {
    if (column == 0) return uint8_t(row % 5 == 1 || row % 5 == 2 ? 141 : 129 + row % 7);
    if (column == 1) return uint8_t(row % 2 ? 145 + row % 7 : 134);
    if (column == 2 && row % 3 == 0) return 158;
    return uint8_t(row % 2 ? 160 + (column + row) % 64 : 'A' + (column + row) % 26);
}

void fresh_teletext() {
    if (arena_reserve()) std::abort();
    vdu_create_screen(640, 512);
    vdu_init();
    vdu_write(22);
    vdu_write(7);
}

void print_page() {
    for (int row = 0; row < kTeletextRows; row++) {
        vdu_write(31);
        vdu_write(0);
        vdu_write(uint8_t(row));
        for (int column = 0; column < kTeletextColumns; column++)
            vdu_write(page_code(column, row));
    }
}

// Each iteration prints the page over a cleared one.
void BM_TeletextPrintPage(benchmark::State &state) {
    fresh_teletext();
    for (auto _ : state) {
        vdu_write(12);
        print_page();
    }
    state.SetItemsProcessed(state.iterations() * kTeletextRows * kTeletextColumns);
}
BENCHMARK(BM_TeletextPrintPage)->Unit(benchmark::kMillisecond);

void BM_TeletextRedrawPage(benchmark::State &state) {
    fresh_teletext();
    print_page();
    for (auto _ : state)
        teletext_redraw_page();
    state.SetItemsProcessed(state.iterations() * kTeletextRows * kTeletextColumns);
}
BENCHMARK(BM_TeletextRedrawPage)->Unit(benchmark::kMillisecond);

} // namespace
