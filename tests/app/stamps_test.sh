#!/usr/bin/env bash
# Time stamps holding every byte 0-31 and 127-255: each is shown as a character (control codes
# as "?"), so none reaches the screen as a command; the last frame's channels, the screen's
# mode and its text are intact. Keys echoed at the prompts are shown only when printable.
keys=$'STAMPS.DAT\n'
for _ in $(seq 13); do keys+=$'\x16\x15Y'; done  # each odd stamp; VDU 22 and 21 as answers
keys+='YYYYYY '        # the data-sheet frame: analogue in full
keys+='NN'             # quit
exec "$(dirname "$0")/run_uosat2.sh" "$1" STAMPS.DAT stamps.out "$keys"
