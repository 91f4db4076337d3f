#!/usr/bin/env bash
# A missing file is named and asked for again; the file pointer reset, where a negative and a
# too large position are refused and asked for again; the end of the data answered with a
# position past the end (refused) and then a new pointer; Escape at a prompt ends the program
# through the error handler.
keys=$'NOSUCH.DAT\n'   # File not found!
keys+=$'\n'            # the default TEMP.DAT
keys+='NNR'            # frame 1: reset the file pointer
keys+=$'-5\n'          # refused
keys+=$'99999999999\n' # refused
keys+=$'1100\n'        # into the noise before frame 3
keys+='NNY'            # frame 3, another frame: the data ends
keys+=$'1668\n'        # refused: one past the end
keys+=$'0\n'           # back to the start: frame 1
keys+='NN'             # nothing shown
keys+=$'\e'            # Escape at "Another frame?"
exec "$(dirname "$0")/run_uosat2.sh" "$1" TEMP.DAT file_prompt.out "$keys"
