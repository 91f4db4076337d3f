// The sample generator's cost: one 1100-sample buffer (50 ms of sound) with all four channels
// playing, two of them under envelopes. The budget is 1% of the buffer's 50 ms (500 us).
#include <benchmark/benchmark.h>

#include "services/sound/synth.h"

using namespace zorb;

namespace {

void BM_SoundBuffer(benchmark::State &state) {
    SoundState st{};
    uint8_t envelopes[256]{};
    const uint8_t env[13] = {1, 1, 0xFF, 0, 10, 10, 0, 20, 0xFF, 0, 0xF6, 120, 100};
    for (int i = 0; i < 13; ++i)
        envelopes[16 + i] = env[i];
    Synth s{&st, envelopes, {}};
    const int notes[4][2] = {{-10, 5}, {-15, 136}, {1, 100}, {1, 160}};
    for (int ch = 0; ch < 4; ++ch) {
        uint8_t *e = st.queue[ch];
        e[kEntryDuration] = 255;
        e[kEntryPitch] = uint8_t(notes[ch][1]);
        e[kEntryAmplitude] = uint8_t(notes[ch][0]);
        e[kEntryControl] = 0;
        st.write_index[ch] = 4;
    }
    uint8_t buffer[kSoundBufferSamples];
    for (auto _ : state) {
        generate_sound_buffer(s, buffer);
        benchmark::DoNotOptimize(buffer);
    }
    state.SetItemsProcessed(state.iterations() * kSoundBufferSamples);
}
BENCHMARK(BM_SoundBuffer)->Unit(benchmark::kMicrosecond);

} // namespace
