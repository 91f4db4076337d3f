#!/usr/bin/env bash
# The developer's tool: the files that tokenize and bind write, and listing back. Given the bin dir.
set -u
bin=$1
zorb=$bin/zorb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
hex() { od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }

# tokenize: exact bytes of a small program (indentation, numbers, keywords, line numbers, UTF-8).
printf '10 PRINT "caf\xc3\xa9"\r\n   GOTO 10\n\n20 END\n' >"$work/small.bas"
"$zorb" tokenize "$work/small.bas" -o "$work/small.zorb" || fail "tokenize exited $?"
expected="0c 0a 00 f1 20 22 63 61 66 e9 22 0d 0a 00 00 e5 20 8d 54 4a 40 0d 04 00 00 0d 05 14 00 e0 0d 00 ff ff"
[ "$(hex "$work/small.zorb")" = "$expected" ] || fail "tokenize wrote: $(hex "$work/small.zorb")"

# list gives source text that tokenizes to the same bytes.
"$zorb" list "$work/small.zorb" >"$work/listed.bas" || fail "list exited $?"
printf '10 PRINT "caf\xc3\xa9"\nGOTO 10\n\n20 END\n' | cmp -s - "$work/listed.bas" ||
    fail "list printed: $(cat "$work/listed.bas")"
"$zorb" tokenize "$work/listed.bas" -o "$work/again.zorb" && cmp -s "$work/small.zorb" "$work/again.zorb" ||
    fail "the listing does not tokenize to the same bytes"

# A line that cannot be tokenized: FILE:LINE: message, non-zero, and nothing written.
printf 'X=1\nGOTO 65536\n' >"$work/bad.bas"
msg=$("$zorb" tokenize "$work/bad.bas" -o "$work/bad.zorb" 2>&1) && fail "tokenize of a bad line succeeded"
[ "$msg" = "$work/bad.bas:2: Number too big" ] || fail "bad line reported as: $msg"
[ -e "$work/bad.zorb" ] && fail "a file was written for a bad source"

# bind: the runtime, the image, then the trailer (width, height, show, 0, 0, offset).
"$zorb" bind "$work/small.zorb" -o "$work/app" --width 640 --height 0x1E0 --show 3 || fail "bind exited $?"
[ -x "$work/app" ] || fail "bound file is not executable"
size=$(stat -c %s "$bin/zorbwrun")
tail -c 24 "$work/app" >"$work/trailer"
offset=$(printf '%08x' "$size" | sed -E 's/(..)(..)(..)(..)/\4 \3 \2 \1/')
expected="80 02 00 00 e0 01 00 00 03 00 00 00 00 00 00 00 00 00 00 00 $offset"
[ "$(hex "$work/trailer")" = "$expected" ] || fail "trailer is: $(hex "$work/trailer"), expected $expected"
head -c "$size" "$work/app" | cmp -s - "$bin/zorbwrun" || fail "bound file does not start with zorbwrun"
tail -c +$((size + 1)) "$work/app" | head -c "$(stat -c %s "$work/small.zorb")" | cmp -s - "$work/small.zorb" ||
    fail "program image is not at the trailer's offset"

"$zorb" bind "$work/small.zorb" -o "$work/app2" || fail "bind with defaults exited $?"
tail -c 24 "$work/app2" | head -c 12 >"$work/defaults"
[ "$(hex "$work/defaults")" = "00 00 00 80 00 00 00 80 01 00 00 00" ] || fail "default trailer: $(hex "$work/defaults")"

# bind refuses a file that is not a program image, and bad options.
"$zorb" bind "$work/small.bas" -o "$work/app3" 2>/dev/null && fail "bind accepted source text"
"$zorb" bind "$work/small.zorb" -o "$work/app4" --width x 2>/dev/null && fail "bind accepted --width x"
"$zorb" --help | grep -q 'zorb tokenize' || fail "--help"
"$zorb" frobnicate 2>/dev/null && fail "unknown command accepted"

# run: with the shell standing in for the runtime beside a copy of zorb, the bound executable
# replaces zorb itself (same process id), gets SRC and ARGS as its argv, and its exit code is ours.
mkdir "$work/alt" && cp "$zorb" "$work/alt/zorb" && cp "$(command -v sh)" "$work/alt/zorbwrun"
"$work/alt/zorb" run "$work/small.bas" -c 'exit 7'
rc=$?
[ "$rc" -eq 7 ] || fail "run passed on exit code $rc, expected 7"
"$work/alt/zorb" run "$work/small.bas" -c 'echo $$ $0 "$1"' _ 'two words' >"$work/run.out" &
pid=$!
wait $pid
[ "$(cat "$work/run.out")" = "$pid _ two words" ] || fail "run gave: $(cat "$work/run.out"), pid $pid"
"$work/alt/zorb" run "$work/bad.bas" 2>/dev/null && fail "run of a bad source succeeded"

[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"
