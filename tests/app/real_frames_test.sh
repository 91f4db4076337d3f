#!/usr/bin/env bash
# The real 1984 frames from the default file: every analogue section and all eight status
# channels of the first, the second skipped, the third's status stopped after channel 60, quit.
keys=$'\n'             # Return: the default file TEMP.DAT
keys+='YYYYYY '        # frame 1: analogue, five more sections, space bar
keys+='YYYYYYYYY'      # status, then Y after each of channels 60-67
keys+='Y'              # another frame
keys+='NNY'            # frame 2: nothing shown, another frame
keys+='YYYYYY '        # frame 3: analogue in full
keys+='YN'             # status, stopped after channel 60
keys+='N'              # no other frame: quit
exec "$(dirname "$0")/run_uosat2.sh" "$1" TEMP.DAT real_frames.out "$keys"
