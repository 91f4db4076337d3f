#!/usr/bin/env bash
# Headers ended by CR LF alone: each frame decodes its own block (the same values as the frames
# of TEMP.DAT, whose headers end CR LF LF), not the next frame's. Q at a prompt quits, exit 0.
keys=$'CRLF.DAT\n'
keys+='YYYYYY '        # frame 1: analogue in full
keys+='YN'             # status, stopped after channel 60
keys+='Y'              # another frame
keys+='YYYq'           # frame 2: analogue; q at the fourth "More Channels?" prompt
exec "$(dirname "$0")/run_uosat2.sh" "$1" CRLF.DAT header_crlf.out "$keys"
