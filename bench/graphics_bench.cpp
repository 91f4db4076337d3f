// Graphics speed: the canvas's filled circle, line and flood fill, each beside a plain C++ loop
// over the same pixels; and PLOT from BASIC beside an empty FOR loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_program.h"
#include "core/arena.h"
#include "core/executor.h"
#include "core/interpreter.h"
#include "core/stack.h"
#include "core/text.h"
#include "core/tokens.h"
#include "values/system_variables.h"
#include "vdu/canvas/raster.h"
#include "vdu/vdu.h"

using namespace zorb;

namespace {

constexpr Ink kRed{rgb(200, 0, 0), kRopCopy};

// A plain image of the canvas's size, for the reference loops.
struct Plain {
    std::vector<Rgb> pixels =
        std::vector<Rgb>(size_t(ShadowScreen::kWidth) * ShadowScreen::kHeight);
    Rgb *at(int x, int y) { return &pixels[size_t(y) * ShadowScreen::kWidth + x]; }
};

void BM_CanvasFilledCircle100(benchmark::State &state) {
    auto s = std::make_unique<ShadowScreen>();
    for (auto _ : state)
        benchmark::DoNotOptimize(fill_ellipse(*s, Box{220, 156, 420, 356}, kRed));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanvasFilledCircle100);

// The reference: the rows of a disc of radius 100 by a square root each, filled.
void BM_PlainFilledCircle100(benchmark::State &state) {
    Plain p;
    for (auto _ : state) {
        for (int y = -100; y < 100; y++) {
            int half = int(std::sqrt(100.0 * 100 - (y + 0.5) * (y + 0.5)) + 0.5);
            Rgb *row = p.at(320 - half, 256 + y);
            for (int x = 0; x < 2 * half; x++)
                row[x] = kRed.colour;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainFilledCircle100);

void BM_CanvasLine500(benchmark::State &state) {
    auto s = std::make_unique<ShadowScreen>();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            draw_line(*s, Point{10, 20}, Point{510, 333}, PenStyle::Solid, kRed));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanvasLine500);

// The reference: a plain Bresenham walk of the same 500 steps.
void BM_PlainLine500(benchmark::State &state) {
    Plain p;
    for (auto _ : state) {
        int dx = 500, dy = 313, err = dx, y = 20;
        for (int x = 10; x < 510; x++) {
            *p.at(x, y) = kRed.colour;
            err -= 2 * dy;
            if (err < 0) {
                y++;
                err += 2 * dx;
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainLine500);

// Flood fill of a 640 x 512 area, alternating colours so that every round fills it all.
void BM_CanvasFloodFill640x512(benchmark::State &state) {
    auto s = std::make_unique<ShadowScreen>();
    s->clip = Rect{0, 0, 640, 512};
    Rgb colours[2] = {rgb(255, 255, 255), rgb(0, 0, 200)};
    int i = 0;
    for (auto _ : state) {
        flood_fill(*s, Point{320, 256}, colours[i], Flood::Over, Ink{colours[1 - i], kRopCopy});
        i = 1 - i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanvasFloodFill640x512);

// The reference: a plain scanline flood fill (runs, then seeds from the rows above and below).
void BM_PlainScanlineFill640x512(benchmark::State &state) {
    Plain p;
    const int w = 640, h = 512;
    for (int y = 0; y < h; y++)
        std::fill(p.at(0, y), p.at(w, y), rgb(255, 255, 255));
    Rgb colours[2] = {rgb(255, 255, 255), rgb(0, 0, 200)};
    std::vector<std::pair<int, int>> stack;
    int i = 0;
    for (auto _ : state) {
        Rgb from = colours[i], to = colours[1 - i];
        stack.assign(1, {320, 256});
        while (!stack.empty()) {
            auto [x, y] = stack.back();
            stack.pop_back();
            if (*p.at(x, y) != from) continue;
            int l = x, r = x + 1;
            while (l > 0 && *p.at(l - 1, y) == from)
                l--;
            while (r < w && *p.at(r, y) == from)
                r++;
            std::fill(p.at(l, y), p.at(r, y), to);
            for (int ny : {y - 1, y + 1}) {
                if (ny < 0 || ny >= h) continue;
                for (int nx = l; nx < r; nx++) {
                    if (*p.at(nx, ny) != from) continue;
                    stack.push_back({nx, ny});
                    while (nx + 1 < r && *p.at(nx + 1, ny) == from)
                        nx++;
                }
            }
        }
        i = 1 - i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainScanlineFill640x512);

// A BASIC loop of 10,000 iterations, run through the statement table.
void run_basic(benchmark::State &state, const char *text) {
    fresh_state();
    vdu_create_screen(640, 512);
    vdu_init();
    uint8_t *line = place(text, true, g_sp - 2048);
    for (auto _ : state) {
        g_p = line;
        while (*g_p != 13) {
            skip_spaces();
            if (g_statement_table[*g_p++]() == Flow::NextLine) break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_BasicPlotLoop(benchmark::State &state) {
    run_basic(state, "FOR I%=1 TO 10000:PLOT I% AND 1023,I% DIV 16:NEXT");
}
BENCHMARK(BM_BasicPlotLoop);

void BM_BasicEmptyLoop(benchmark::State &state) { run_basic(state, "FOR I%=1 TO 10000:NEXT"); }
BENCHMARK(BM_BasicEmptyLoop);

} // namespace
