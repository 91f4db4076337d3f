#!/usr/bin/env bash
# make bench: the micro-benchmarks, then every program of the shared benchmark suite run by our
# optimised build (headless) beside its Python, Lua and C++ peers, then the cost of starting up.
# Runs are interleaved (one run of each version per round, RUNS rounds, all on one processor), and
# each cell is the median wall time. Start-up is the CPU time and peak resident set of a bound
# hello world run headless beside `lua5.4 -e`, medians of STARTUP_RUNS runs.
# Usage: scripts/bench.sh BUILD_DIR [NAME ...]
set -u
build=$(cd "$1" && pwd); shift
suite=$(cd "$(dirname "$0")/../../shared/bench" 2>/dev/null && pwd) || suite=""
[ -n "$suite" ] || { echo "the shared benchmark suite is not beside this checkout" >&2; exit 1; }
RUNS=${RUNS:-5}
names=${*:-"sieve loops_int loops_real fib_fn proc_calls strings sort mandel_text gosub_goto print_format"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -x "$build/bin/micro_bench" ]; then
    echo "## Micro-benchmarks"
    "$build/bin/micro_bench" --benchmark_min_time=0.2 2>/dev/null | grep -v '^-\|^Run on\|CPU Caches\|L[123] \|Load Average'
    echo
fi

py=$(python3 -c 'import sys; print(sys.executable)')
mkdir -p "$build/peers"
for b in $names; do g++ -O2 -o "$build/peers/$b" "$suite/$b.cpp" || exit 1; done
for b in $names; do "$build/bin/zorb" tokenize "$suite/$b.bas" -o "$work/$b.zorb" || exit 1; done

# Every run is pinned to the same processor: virtual processors of one machine can run at very
# different speeds, which would otherwise decide more than the programs do.
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(($(nproc) - 1))")

# run_one OUT CMD...: runs in the suite folder, checks the output, prints the seconds or FAIL.
run_one() {
    local name=$1; shift
    local t0 t1
    t0=$(date +%s.%N)
    (cd "$suite" && ZORB_HOST=headless "${pin[@]}" "$@" </dev/null >"$work/out" 2>/dev/null) || { echo FAIL; return; }
    t1=$(date +%s.%N)
    if ! tr -d '\r' <"$work/out" | sed '$ { /^>$/d }' | cmp -s - "$suite/expected/$name.out"; then
        echo WRONG; return
    fi
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (v[1] !~ /^[0-9.]+$/) print v[1]; else print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a ~ /^[0-9.]+$/ && b ~ /^[0-9.]+$/ && b > 0) printf "%.2f", a / b; else printf "-" }'; }

echo "## Benchmark suite (median of $RUNS interleaved runs, seconds)"
echo "| benchmark | ours | python3 | lua5.4 | C++ -O2 | ours/python | ours/lua | ours/C++ |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|"
for b in $names; do
    ours="" pyt="" luat="" cppt=""
    for ((i = 0; i < RUNS; i++)); do
        ours="$ours $(run_one "$b" "$build/bin/zorbwrun" "$work/$b.zorb")"
        pyt="$pyt $(run_one "$b" "$py" "$b.py")"
        command -v lua5.4 >/dev/null && luat="$luat $(run_one "$b" lua5.4 "$b.lua")"
        cppt="$cppt $(run_one "$b" "$build/peers/$b")"
    done
    o=$(echo "$ours" | median) p=$(echo "$pyt" | median) l=$(echo "$luat" | median) c=$(echo "$cppt" | median)
    echo "| $b | $o | $p | $l | $c | $(ratio "$o" "$p") | $(ratio "$o" "$l") | $(ratio "$o" "$c") |"
done

echo
startup_runs=${STARTUP_RUNS:-20}
echo "## Start-up (median of $startup_runs runs: CPU time of the process, user + system, and its peak resident set)"
gcc -O2 -o "$build/peers/startup_cost" "$(dirname "$0")/startup_cost.c" || exit 1
echo 'PRINT "hello"' >"$work/hello.bas"
"$build/bin/zorb" tokenize "$work/hello.bas" -o "$work/hello.zorb" || exit 1
"$build/bin/zorb" bind "$work/hello.zorb" -o "$work/hello" || exit 1
read -r ours_cpu ours_rss < <(ZORB_HOST=headless "${pin[@]}" "$build/peers/startup_cost" "$startup_runs" "$work/hello")
lua_cpu=- lua_rss=-
command -v lua5.4 >/dev/null &&
    read -r lua_cpu lua_rss < <("${pin[@]}" "$build/peers/startup_cost" "$startup_runs" lua5.4 -e 'print(1)')
echo "| program | CPU (µs) | peak RSS (KB) |"
echo "|---|---:|---:|"
echo "| hello world, bound, headless | $ours_cpu | $ours_rss |"
echo "| lua5.4 -e 'print(1)' | $lua_cpu | $lua_rss |"
echo "| ours/lua | $(ratio "$ours_cpu" "$lua_cpu") | $(ratio "$ours_rss" "$lua_rss") |"
