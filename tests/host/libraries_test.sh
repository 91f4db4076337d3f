#!/usr/bin/env bash
# The libraries a run loads, as the dynamic loader reports them (LD_DEBUG=libs, dlopen included):
# a headless or terminal run that draws, reads keys and files and makes sound into a WAV file
# loads nothing of SDL2, X11, Wayland, PulseAudio, ALSA or libsndfile; sound on the device does.
. "$(dirname "$0")/../headless_lib.sh"
unset ZORB_HOST
window_libs='lib(SDL2|X11|xcb|wayland|pulse|asound|sndfile)'

# loaded NAME COMMAND...: runs COMMAND with the loader's report; sets $libs to the libraries
# initialised, one path a line.
loaded() {
    local name=$1
    shift
    LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/$name.ld" "$@" </dev/null >"$name.out" 2>"$name.err"
    [ $? -eq 0 ] || fail "$name: exit code $? ($(cat "$name.err"))"
    libs=$(cat "$work/$name.ld".* 2>/dev/null | sed -n 's/.*calling init: //p')
    [ -n "$libs" ] || fail "$name: the loader reported nothing"
}
no_window_libs() {
    local bad
    bad=$(grep -E "$window_libs" <<<"$libs")
    [ -z "$bad" ] || fail "$1 loaded:"$'\n'"$bad"
}

cat >busy.bas <<'BAS'
PRINT "text"
MOVE 0,0 : DRAW 100,100 : CIRCLE FILL 200,200,50 : RECTANGLE 10,10,20,20
c% = POINT(50,50)
f% = OPENOUT "data.txt" : PRINT#f%, "line" : CLOSE#f%
f% = OPENIN "data.txt" : INPUT#f%, a$ : CLOSE#f%
PRINT a$ : PRINT INKEY(0)
SOUND 1,-15,53,4
t% = TIME : REPEAT UNTIL TIME > t% + 10
QUIT
BAS
"$bin/zorb" tokenize busy.bas -o busy.zorb || exit 1
"$bin/zorb" bind busy.zorb -o busy || exit 1

export ZORB_AUDIO=$work/sound.wav
DISPLAY=:99 ZORB_HOST=headless loaded headless ./busy
no_window_libs "a headless run"
grep -qx 'line' headless.out || fail "headless: the program did not run: $(cat headless.out)"
[ -s sound.wav ] || fail "headless: no sound was written"

# No host named, no display, no terminal: headless is chosen without trying the window.
loaded chosen env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ./busy
no_window_libs "a run whose host was chosen"

# The terminal host, in a terminal of its own.
if command -v script >/dev/null; then
    ZORB_HOST=tty loaded tty script -qec ./busy /dev/null
    no_window_libs "a terminal run"
fi

# The same check sees a library loaded on first use: sound on SDL's device loads SDL.
unset ZORB_AUDIO
SDL_AUDIODRIVER=dummy ZORB_HOST=headless loaded device ./busy
grep -q 'libSDL2' <<<"$libs" || fail "sound on the device did not load SDL2"
finish
