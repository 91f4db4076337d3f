#!/usr/bin/env bash
# Frames cut off by the end of the file are announced as incomplete and their missing channels,
# and the values computed from them, show as n/a: a header with nothing after it (TRUNC.DAT),
# then a frame cut inside channel 34's field (CUT.DAT); after each, the end of the data.
set -u
dir=$(dirname "$0")
keys=$'TRUNC.DAT\n'
keys+='NNY'            # frame 1: another frame
keys+='YN'             # the cut header: analogue, stopped after the first section
keys+='YN'             # status, stopped after channel 60
keys+='Y'              # another frame: the data ends
keys+=$'\n'            # Return quits
"$dir/run_uosat2.sh" "$1" TRUNC.DAT truncated.out "$keys" || exit 1
keys=$'CUT.DAT\n'
keys+='NNY'            # frame 1: another frame
keys+='YYYYYY '        # the cut frame: analogue in full
keys+='YYYYYYYYY'      # status, all eight channels
keys+='Y'              # another frame: the data ends
keys+=$'\n'            # Return quits
exec "$dir/run_uosat2.sh" "$1" CUT.DAT cut.out "$keys"
