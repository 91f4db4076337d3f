#!/usr/bin/env bash
# P at "More Channels?" plots a channel over all frames: the picture of the sample capture's
# battery voltage is the committed tests/app/plot.png. Then a channel without a plot is refused,
# any key returns to the display on the same frame, and Q at the plot quits with status 0.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../headless_lib.sh"
pixels=$here/../host/screen_pixels.py
cp "$here/../../src/app/data/capture_sample.dat" .

printf 'YP52\n' | ZORB_SNAPSHOT=$work/got.png timeout 60 "$bin/uosat2" capture_sample.dat >/dev/null
python3 "$pixels" png got.png got.rgb 640 512 && python3 "$pixels" png "$here/plot.png" want.rgb 640 512 &&
    python3 "$pixels" compare got.rgb want.rgb 640 || fail "the plot differs from plot.png"

out=$(printf 'YP99\nP52\n YNq' | timeout 60 "$bin/uosat2" capture_sample.dat)
rc=$?
[ "$rc" = 0 ] || fail "exit status $rc"
want=$'Channel to plot 99\nNo plot for that: choose a channel the display shows\n\nMore Channels? Y/N \n'
want+=$'Channel to plot 52\nReading every frame ...\n'
want+="ch52 Battery voltage (V)   3 frames1frame3"
case $out in *"$want"*) ;; *) fail "plot asked: [${out: -400}]" ;; esac
want=$'Any key returns, Q quits\nMore Channels? Y/N \n\nEQUIPMENT TEMPERATURES \'C\n\nBattery             -5.6\n'
case $out in *"$want"*) ;; *) fail "after the plot: [${out: -900}]" ;; esac
case $out in *$'Display Status TM? <Y/N> q') ;; *) fail "q did not quit: [${out: -100}]" ;; esac

out=$(printf 'YP52\nQY' | timeout 60 "$bin/uosat2" capture_sample.dat)
rc=$?
[ "$rc" = 0 ] || fail "Q at the plot: exit status $rc"
case $out in *"Any key returns, Q quits") ;; *) fail "Q at the plot: [${out: -100}]" ;; esac
finish
