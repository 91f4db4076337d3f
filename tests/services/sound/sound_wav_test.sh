#!/usr/bin/env bash
# The synthesiser heard through ZORB_AUDIO: pitch, timing, queues, sync, envelopes and SOUND OFF,
# measured from the WAV files by sound_wav_test.py.
exec python3 "$(dirname "$0")/sound_wav_test.py" "$1"
