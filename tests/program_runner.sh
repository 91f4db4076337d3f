#!/usr/bin/env bash
# Runs one program test: tests/programs/**/NAME.bas through `zorb run`, headless, in a fresh
# temporary directory, with NAME.in as keys and NAME.args as the command line; compares the
# transcript with NAME.out and, when present, the screen with NAME.screen. The printer writes its
# pages into the temporary directory, so no test reaches a real one.
set -u
zorb=$1 bas=$2
base=${bas%.bas}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -d "$base.files" ] && cp -r "$base.files/." "$work/"
args=()
[ -f "$base.args" ] && read -r -a args < "$base.args"
keys=/dev/null
[ -f "$base.in" ] && keys=$base.in
cd "$work" || exit 1
SDL_AUDIODRIVER=dummy ZORB_HOST=headless ZORB_SCREEN="$work/screen.out" ZORB_PRINT_DIR="$work" timeout 50 "$zorb" run "$bas" "${args[@]}" <"$keys" >"$work/transcript.out"
rc=$?
status=0
if [ -f "$base.out" ] && ! cmp -s "$base.out" "$work/transcript.out"; then
    echo "transcript differs (exit code $rc):"
    diff <(od -c "$base.out") <(od -c "$work/transcript.out") | head -40
    status=1
fi
if [ -f "$base.screen" ] && ! cmp -s "$base.screen" "$work/screen.out"; then
    echo "screen differs:"
    diff "$base.screen" "$work/screen.out" | head -40
    status=1
fi
expected_rc=0
[ -f "$base.rc" ] && expected_rc=$(cat "$base.rc")
if [ "$rc" != "$expected_rc" ]; then echo "exit code $rc, expected $expected_rc"; status=1; fi
exit $status
