#!/usr/bin/env bash
# Runs the bound telemetry display headless on one sample capture file with scripted keys and
# compares the whole transcript with the expected one, and the final screen with EXPECTED's
# .screen file when there is one.
# Usage: run_uosat2.sh BIN_DIR CAPTURE EXPECTED KEYS   (KEYS: the bytes typed, one key each)
set -u
bin=$(cd "$1" && pwd) capture=$2 expected=$3 keys=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../../src/app/data/$capture" "$work/"
cd "$work" || exit 1
printf '%s' "$keys" >keys.in
ZORB_HOST=headless ZORB_SCREEN=screen.out timeout 30 "$bin/uosat2" <keys.in >transcript.out
rc=$?
status=0
if ! cmp -s "$here/$expected" transcript.out; then
    echo "transcript differs from $expected (exit code $rc):"
    diff "$here/$expected" transcript.out | head -60
    status=1
fi
screen=$here/${expected%.out}.screen
if [ -f "$screen" ] && ! cmp -s "$screen" screen.out; then
    echo "final screen differs from ${screen##*/}:"
    diff "$screen" screen.out | head -40
    status=1
fi
if [ "$rc" != 0 ]; then echo "exit code $rc"; status=1; fi
exit $status
