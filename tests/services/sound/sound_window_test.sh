#!/usr/bin/env bash
# A tune in the window host with SDL's dummy audio driver: the queues drain, the program ends.
. "$(dirname "$0")/../../host/window_lib.sh"
start_xvfb
export SDL_AUDIODRIVER=dummy
cat >"$work/tune.bas" <<'BAS'
FOR I%=1 TO 8: SOUND 1,-10,100+I%*4,2: SOUND 2,-10,60+I%*4,2: NEXT
REPEAT K%=INKEY(5): UNTIL ADVAL(-6)=16 AND ADVAL(-7)=16
QUIT
BAS
run_window tune
expect_exit tune 30
finish
