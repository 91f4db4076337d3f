// BGET# and BPUT# over a 64 MB file through the channel layer, one byte per call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/arena.h"
#include "services/channels.h"

using namespace zorb;

static constexpr int64_t kFileSize = 64 << 20;

static const std::string &bench_file() {
    static std::string name = [] {
        char dir[] = "/tmp/zorb-files-bench-XXXXXX";
        if (!mkdtemp(dir) || arena_reserve()) std::abort();
        std::string n = std::string(dir) + "/bench.dat";
        std::atexit([] {
            unlink(bench_file().c_str());
            rmdir(bench_file().substr(0, bench_file().rfind('/')).c_str());
        });
        return n;
    }();
    return name;
}

static int open_bench(int mode) {
    const std::string &n = bench_file();
    return open_channel(mode, reinterpret_cast<const uint8_t *>(n.data()), uint32_t(n.size()));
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
BENCHMARK(BM_Bput64MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

static void BM_Bget64MB(benchmark::State &state) {
    int c = open_bench(kOpenOut);
    for (int64_t i = 0; i < kFileSize; ++i)
        bput(c, uint8_t(i));
    close_channel(c);
    for (auto _ : state) {
        c = open_bench(kOpenIn);
        uint32_t sum = 0;
        for (int64_t i = 0; i < kFileSize; ++i)
            sum += uint32_t(bget(c));
        benchmark::DoNotOptimize(sum);
        close_channel(c);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_Bget64MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Another benchmark file may define the suite's main; this one stands in when none does.
[[gnu::weak]] int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
