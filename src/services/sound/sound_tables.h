// The synthesiser's constant tables: the waveform rows, the pitch increments, the noise taps and
// the sync decision. Built once; the generator only looks them up.
#pragma once
#include <cstdint>

namespace zorb {

// 16 rows (volume DIV 8) of one rounded square wave centred on 32, indexed by an oscillator's
// upper 8 bits.
extern const uint8_t (&kAmplitudeTable)[16][256];
// Phase added per sample for pitch 0-255: pitch 136 is 440 Hz at 22050 samples per second, 48 steps
// an octave, pitch 0 stands still.
extern const uint16_t (&kPitchIncrement)[256];
// Channel 0's noise feedback taps, by its pitch AND 7.
inline constexpr uint16_t kNoiseTaps[8] = {84, 3, 85, 3, 6, 6, 6, 6};
// For a mask of waiting channels (two bits each: the sync count S), the mask of the second queue
// pass: 10 for a channel that starts now, 11 for every other channel (skipped).
extern const uint8_t (&kSyncDecision)[256];

} // namespace zorb
