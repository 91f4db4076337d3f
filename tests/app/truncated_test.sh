#!/usr/bin/env bash
# A capture cut short after a header line: the frame is announced, and reading its channels
# meets the end of the data, from the analogue display (numbers back in the normal format
# afterwards) and from the status display, where Return quits.
keys=$'TRUNC.DAT\n'
keys+='NNY'            # frame 1: another frame
keys+='Y'              # the cut frame: analogue, the data ends
keys+=$'0\n'           # back to frame 1
keys+='NNY'            # another frame
keys+='NY'             # the cut frame: status, the data ends
keys+=$'\n'            # Return quits
exec "$(dirname "$0")/run_uosat2.sh" "$1" TRUNC.DAT truncated.out "$keys"
