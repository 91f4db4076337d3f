#!/usr/bin/env bash
# Frames of our own: a doubled U before the marker, one and thirty spaces before the stamp,
# A-F digits in analogue values, both sides of the cell voltage, 145 MHz and 435 MHz power
# thresholds, no array current, a bad check digit, a channel out of sync, every status bit
# set; then the end of the data with a marker in the last 9 bytes, and back to the start.
keys=$'EDGES.DAT\n'
keys+='YYYYYY '        # frame A: analogue in full
keys+='YYYYYYYYY'      # status, all eight channels
keys+='Y'              # another frame
keys+='YYYYYY '        # frame B: analogue in full
keys+='NY'             # no status, another frame: the data ends
keys+=$'0\n'           # file pointer 0: frame A again
keys+='YN'             # analogue stopped after the first section
keys+='NN'             # no status, quit
exec "$(dirname "$0")/run_uosat2.sh" "$1" EDGES.DAT edges.out "$keys"
