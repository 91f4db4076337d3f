// The sound thread and its ring. The generator makes 1100-sample buffers and keeps at most three
// of them ahead of the consumer, which is either the SDL audio callback (taking power-of-two
// blocks, which every driver serves on time) or, with ZORB_AUDIO, a clock that takes one buffer
// every 50 ms and appends it to the WAV file. A new output starts with three buffers of silence,
// as the wave device starts with three prepared buffers.
#include "services/sound/sound_output.h"

#include "services/system/sdl_library.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/arena.h"
#include "services/sound/midi_player.h"
#include "services/sound/wav_file.h"

namespace zorb {

SoundState &sound_state() { return *reinterpret_cast<SoundState *>(sa().sound_state); }

namespace {

constexpr uint32_t kRingSize = 4096; // a power of two above kAhead
constexpr uint32_t kAhead = 3 * kSoundBufferSamples;
constexpr int kDeviceSamples = 1024;
constexpr uint8_t kSilence = 128;

struct Output {
    Synth synth{};
    uint8_t ring[kRingSize];
    std::atomic<uint32_t> head{0}, tail{0}; // bytes ever written and taken
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    std::thread generator, clock;
    SDL_AudioDeviceID device = 0;
    bool sdl_ready = false;
    WavFile wav;
    std::atomic<bool> open{false};
};

// Never destroyed: the threads it owns are joined by close_sound_output, not at exit.
Output &out() {
    static Output *o = new Output;
    return *o;
}

uint32_t level(Output &o) { return o.head.load(std::memory_order_acquire) - o.tail.load(); }

void push(Output &o, const uint8_t *samples, uint32_t n) {
    uint32_t h = o.head.load();
    for (uint32_t i = 0; i < n; ++i)
        o.ring[(h + i) & (kRingSize - 1)] = samples[i];
    o.head.store(h + n, std::memory_order_release);
}

// Takes n samples; what the generator has not made yet is silence.
void take(Output &o, uint8_t *dst, uint32_t n) {
    uint32_t t = o.tail.load();
    uint32_t got = std::min(n, o.head.load(std::memory_order_acquire) - t);
    for (uint32_t i = 0; i < got; ++i)
        dst[i] = o.ring[(t + i) & (kRingSize - 1)];
    std::memset(dst + got, kSilence, n - got);
    o.tail.store(t + got, std::memory_order_release);
}

void generate_loop(Output &o) {
    uint8_t buffer[kSoundBufferSamples];
    std::unique_lock hold(o.lock);
    for (;;) {
        o.wake.wait(hold, [&] { return o.stop || level(o) + kSoundBufferSamples <= kAhead; });
        if (o.stop) return;
        hold.unlock();
        generate_sound_buffer(o.synth, buffer);
        mix_midi(buffer, kSoundBufferSamples);
        push(o, buffer, kSoundBufferSamples);
        hold.lock();
    }
}

void device_callback(void *, Uint8 *stream, int len) {
    Output &o = out();
    take(o, stream, uint32_t(len));
    { std::lock_guard hold(o.lock); }
    o.wake.notify_all();
}

// The file stands for a device that never underruns: the clock waits for the generator's buffer
// rather than writing silence into a note when the machine is busy.
void clock_loop(Output &o) {
    using namespace std::chrono;
    uint8_t buffer[kSoundBufferSamples];
    auto next = steady_clock::now();
    std::unique_lock hold(o.lock);
    for (;;) {
        next += milliseconds(50);
        if (o.wake.wait_until(hold, next, [&] { return o.stop; })) return;
        if (!o.wake.wait_for(hold, milliseconds(500),
                             [&] { return o.stop || level(o) >= kSoundBufferSamples; }))
            next = steady_clock::now();
        if (o.stop) return;
        take(o, buffer, kSoundBufferSamples);
        o.wake.notify_all();
        hold.unlock();
        o.wav.append(buffer, kSoundBufferSamples);
        hold.lock();
    }
}

// The default driver, else SDL's dummy driver (a machine without sound hardware still runs sound
// programs, silently).
bool open_device(Output &o) {
    if (!o.sdl_ready) {
        if (!load_sdl()) return false;
        if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 && sdl.SDL_AudioInit("dummy") != 0)
            return false;
        o.sdl_ready = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kSoundRate;
    want.format = AUDIO_U8;
    want.channels = 1;
    want.samples = kDeviceSamples;
    want.callback = device_callback;
    o.device = sdl.SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (o.device == 0) {
        sdl.SDL_AudioQuit();
        if (sdl.SDL_AudioInit("dummy") == 0)
            o.device = sdl.SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    return o.device != 0;
}

} // namespace

bool sound_output_is_open() { return out().open.load(); }

int open_sound_output() {
    Output &o = out();
    if (o.open.load()) return 0;
    const char *path = std::getenv("ZORB_AUDIO");
    bool to_file = path && *path;
    if (to_file ? !o.wav.is_open() && !o.wav.create(path) : !open_device(o)) return 1;
    o.synth.state = &sound_state();
    o.synth.envelopes = host(kEnvelopes);
    std::memset(o.ring, kSilence, kAhead);
    o.tail.store(0);
    o.head.store(kAhead);
    o.stop = false;
    o.generator = std::thread(generate_loop, std::ref(o));
    if (to_file)
        o.clock = std::thread(clock_loop, std::ref(o));
    else
        sdl.SDL_PauseAudioDevice(o.device, 0);
    o.open.store(true);
    return 0;
}

void close_sound_output() {
    stop_midi();
    Output &o = out();
    if (!o.open.load()) return;
    if (o.device) {
        sdl.SDL_CloseAudioDevice(o.device);
        o.device = 0;
    }
    {
        std::lock_guard hold(o.lock);
        o.stop = true;
    }
    o.wake.notify_all();
    o.generator.join();
    if (o.clock.joinable()) o.clock.join();
    o.open.store(false);
}

void reset_oscillators() { out().synth.osc = {}; }

} // namespace zorb
