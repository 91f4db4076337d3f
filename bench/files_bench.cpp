// BGET# and BPUT# over a 64 MB file through the channel layer, one byte per call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/arena.h"
#include "services/files/channels.h"

using namespace zorb;

// 64 << 20 = 67,108,864 bytes. The loops count in int64_t to match.
static constexpr int64_t kFileSize = 64 << 20;

// A 64 MB file in a directory of its own, removed at exit.
static char g_dir[] = "/tmp/zorb-files-bench-XXXXXX";
// Room for g_dir's path (sizeof includes its NUL) plus "/bench.dat" and a NUL, which needs 11 of
// the 16 extra bytes.
static char g_file[sizeof g_dir + 16];

// On the first call only (g_file still empty), mkdtemp replaces the XXXXXX in g_dir, the arena is
// reserved, and cleanup is registered. Later calls return the same path. Either failure aborts.
static const char *bench_file() {
    if (g_file[0] == 0) {
        if (!mkdtemp(g_dir) || arena_reserve()) std::abort();
        std::snprintf(g_file, sizeof g_file, "%s/bench.dat", g_dir);
        std::atexit([] {
            unlink(g_file);
            rmdir(g_dir);
        });
    }
    return g_file;
}

// Passes the name as bytes with an explicit length rather than relying on its terminator.
static int open_bench(int mode) {
    const char *n = bench_file();
    return open_channel(mode, reinterpret_cast<const uint8_t *>(n), uint32_t(std::strlen(n)));
}

static void BM_Bput64MB(benchmark::State &state) {
    for (auto _ : state) {
        int c = open_bench(kOpenOut);
        for (int64_t i = 0; i < kFileSize; ++i)
            bput(c, uint8_t(i));
        close_channel(c);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
// Three fixed iterations on wall-clock time, since the work is file I/O.
BENCHMARK(BM_Bput64MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

static void BM_Bget64MB(benchmark::State &state) {
    // Writes the file once before timing, so each timed pass reads 64 MB that already exist.
    int c = open_bench(kOpenOut);
    for (int64_t i = 0; i < kFileSize; ++i)
        bput(c, uint8_t(i));
    close_channel(c);
    for (auto _ : state) {
        c = open_bench(kOpenIn);
        // Summing every byte and passing the sum to DoNotOptimize keeps the reads from being
        // dropped. The uint32_t sum may wrap.
        uint32_t sum = 0;
        for (int64_t i = 0; i < kFileSize; ++i)
            sum += uint32_t(bget(c));
        benchmark::DoNotOptimize(sum);
        close_channel(c);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_Bget64MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
