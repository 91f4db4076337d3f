// Micro-benchmarks of the number core: Real40 and Real64 +, *, /, SIN, formatting and parsing.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/arena.h"
#include "values/arith.h"
#include "values/number_format.h"
#include "values/numeric_functions.h"

using namespace zorb;

namespace {

// Operand count. Every index below is taken modulo this.
constexpr int kCount = 1024;

// Operands near 1 so that repeated operations neither overflow nor underflow.
std::vector<NumericValue> operands(bool wide) {
    // Fixed seed, so each run and both widths draw the same sequence.
    std::mt19937_64 rng(1);
    std::vector<NumericValue> v(kCount);
    for (auto &x : v) {
        // The first word is 120 + 0..15, the second a random 32 bits. The 64-bit case widens this
        // same value.
        NumericValue r40{uint32_t(120 + rng() % 16), uint32_t(rng())};
        x = wide ? widen_real(r40) : r40;
    }
    return v;
}

// Range 64 selects widened operands, anything else the narrow ones. Each call pairs neighbours,
// e.g. i = 1023 pairs v[1023] with v[0].
template <NumericValue (*Op)(NumericValue, NumericValue)> void binary(benchmark::State &state) {
    arena_reserve();
    auto v = operands(state.range(0) == 64);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Op(v[i % kCount], v[(i + 1) % kCount]));
        ++i;
    }
}

// Feeds each sum back into a, adding 3 per call. It restarts at 1 once lo passes 1,000,000, about
// every 333,333 calls.
void integer_add(benchmark::State &state) {
    NumericValue a = make_int(1), b = make_int(3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a = add(a, b));
        if (a.lo > 1000000) a = make_int(1);
    }
}

void sine(benchmark::State &state) {
    arena_reserve();
    auto v = operands(state.range(0) == 64);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(fn_sin(v[i++ % kCount]));
}

// Formats each operand in turn with the fixed format word 0x90A into a buffer of kNumberTextMax
// bytes.
void format(benchmark::State &state) {
    arena_reserve();
    auto v = operands(state.range(0) == 64);
    char buf[kNumberTextMax];
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(format_number(v[i++ % kCount], 0x90A, buf));
}

// Sets or clears kOptionReal64 in the shared option flags to match the argument, then cycles
// through five texts.
void parse(benchmark::State &state) {
    arena_reserve();
    uint8_t &flags = sa().option_flags;
    flags = state.range(0) == 64 ? uint8_t(flags | kOptionReal64) : uint8_t(flags & ~kOptionReal64);
    static const char *const texts[] = {"3.14159265", "0.000123", "123456.789", "6.02E23", "17"};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_decimal(reinterpret_cast<const uint8_t *>(texts[i++ % 5])));
    // Clears the flag afterwards, whatever it was before, so later benchmarks start without it.
    flags = uint8_t(flags & ~kOptionReal64);
}

} // namespace

BENCHMARK(integer_add);
// Arg 40 and Arg 64 choose the operand width inside binary. Name replaces the template spelling in
// reports.
BENCHMARK(binary<add>)->Name("add")->Arg(40)->Arg(64);
BENCHMARK(binary<mul>)->Name("mul")->Arg(40)->Arg(64);
BENCHMARK(binary<div>)->Name("div")->Arg(40)->Arg(64);
BENCHMARK(sine)->Arg(40)->Arg(64);
BENCHMARK(format)->Arg(40)->Arg(64);
BENCHMARK(parse)->Arg(40)->Arg(64);

// Defines main for the benchmark program. The other files only register their benchmarks.
BENCHMARK_MAIN();
