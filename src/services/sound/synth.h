// The four-channel synthesiser's state and its sample generator. The queues and channel state are
// the 116 bytes of the StaticArea from offset 652 (programs can read them); the generator works on
// any such record, so it runs without an interpreter in tests.
#pragma once
#include <atomic>
#include <cstdint>

namespace zorb {

inline constexpr int kSoundBufferSamples = 1100; // one twentieth of a second: a duration unit
inline constexpr int kSoundRate = 22050;

// A queued note, as SOUND stores it.
enum SoundEntryByte { kEntryDuration = 0, kEntryPitch = 1, kEntryAmplitude = 2, kEntryControl = 3 };
inline constexpr uint8_t kControlStarted = 16; // replaces the control byte once the note starts

struct ChannelState {
    int8_t amplitude; // of the note now sounding: -15..0 fixed volume, 1 and above an envelope
    uint8_t step_countdown;
    uint8_t pitch_section;   // 0-2; 3 finished
    uint8_t amplitude_phase; // 0 attack, 1 decay, 2 sustain, 3 release
    uint8_t pitch;
    uint8_t volume; // 0-127; the waveform row is volume DIV 8
    uint8_t section_steps;
};

// Each queue is a ring of five 4-byte entries, the indexes multiples of 4; one producer (the
// interpreter) and one consumer (the generator).
struct SoundState {
    uint8_t queue[4][20];
    uint8_t write_index[4];
    uint8_t read_index[4];
    ChannelState channel[4];
};
static_assert(sizeof(SoundState) == 116);

inline uint8_t load_index(const uint8_t &i) {
    return std::atomic_ref<uint8_t>(const_cast<uint8_t &>(i)).load(std::memory_order_acquire);
}
inline void store_index(uint8_t &i, uint8_t v) {
    std::atomic_ref<uint8_t>(i).store(v, std::memory_order_release);
}
inline uint8_t next_index(uint8_t i) { return i >= 16 ? 0 : uint8_t(i + 4); }
// Programs can poke the indexes: a value that is no slot's offset counts as slot 0.
inline uint8_t slot_offset(uint8_t i) { return i <= 16 && (i & 3) == 0 ? i : 0; }

// The three tone phases (channels 1-3; element 0 unused) and the noise register.
struct Oscillators {
    uint16_t phase[4];
    uint16_t noise;
};

struct Synth {
    SoundState *state;
    const uint8_t *envelopes; // 16 records of 16 bytes
    Oscillators osc;
};

// Fills `out` with the next 1100 samples: the queue passes, then five envelope ticks of 220
// samples each.
void generate_sound_buffer(Synth &s, uint8_t *out);

} // namespace zorb
