// MIDI files, played by FluidSynth (loaded on first use) with the General MIDI SoundFont and mixed
// into the wave output, so every output (device, dummy driver, ZORB_AUDIO) carries them.
#pragma once
#include <cstdint>

namespace zorb {

// Window thread: the play-MIDI request. Stops a sequence still playing, opens the wave output if
// needed and starts the file: 0 playing, 275 no such file, 1 any other failure. @midi% is the
// sequence's number while it plays and 0 after.
int play_midi(const char *name);
// Either thread: 0 when the file is there and starts with a MIDI header, else as play_midi.
int check_midi_file(const char *name);
void stop_midi();

// Sound thread: adds the playing sequence's next n samples to `out`.
void mix_midi(uint8_t *out, int n);

} // namespace zorb
