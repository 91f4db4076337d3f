// The wave output: the SDL audio device (22050 Hz, unsigned 8-bit, mono), or the ZORB_AUDIO file in
// its place, fed by the sound thread that keeps a small ring of samples filled from the
// generator, with the MIDI sequence mixed in. Opened and closed on the window thread by request.
#pragma once
#include "services/sound/synth.h"

namespace zorb {

// The synthesiser's queues and channels in the StaticArea.
SoundState &sound_state();

// Window thread. Opening returns 0 when the output is open (or already was), 1 on failure.
// Closing also stops MIDI.
int open_sound_output();
void close_sound_output();

// Any thread.
bool sound_output_is_open();

// SOUND OFF, with the output closed: the oscillators back to their start.
void reset_oscillators();

} // namespace zorb
