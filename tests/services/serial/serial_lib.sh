# Shared by the serial tests: pseudo-terminal pairs made by socat, programs run headless in the
# background with their transcript in NAME.txt, and the far end of a pair on descriptor 3.
# Expects $bin and $work; sets $fail.
export ZORB_HOST=headless
bin=$(cd "$bin" && pwd)
fail=0
socats=()
cleanup() {
    for p in "${socats[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1

# pair A B: a pty pair with links $work/A and $work/B, open to every user (so that the exclusive
# open can be tried from another user); $socat is socat's pid.
pair() {
    socat "pty,link=$work/$1,rawer,perm=0666" "pty,link=$work/$2,rawer,perm=0666" 2>/dev/null &
    socat=$!
    socats+=("$socat")
    for _ in $(seq 100); do
        [ -e "$work/$1" ] && [ -e "$work/$2" ] && return
        sleep 0.05
    done
    echo "FAIL: socat made no pty pair"
    exit 1
}

# start NAME [VAR=VALUE...]: runs NAME.bas in the background; $pid is the runtime's.
start() {
    local name=$1
    shift
    env "$@" "$bin/zorb" run "$name.bas" </dev/null >"$name.txt" 2>&1 &
    pid=$!
}

# finish NAME: waits up to 30 s for the runtime to end (a sanitizer build on a loaded machine
# starts slowly).
finish() {
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: $1 did not end"
        kill -KILL "$pid"
        fail=1
    fi
    wait "$pid" 2>/dev/null
}

# check NAME EXPECTED: the transcript of NAME, without the final prompt.
check() {
    local got
    got=$(sed 's/>$//' "$1.txt")
    [ "$got" = "$2" ] || {
        echo "FAIL: $1: got [$got], want [$2]"
        fail=1
    }
}

# The far end on descriptor 3: far_send HEX... writes bytes, far_expect NAME HEX waits up to 30 s
# for exactly those bytes.
far_send() { printf "$(printf '\\x%s' "$@")" >&3; }
far_expect() {
    local name=$1 want got
    shift
    want=$(echo "$@" | tr -d ' ')
    got=$(timeout 30 dd bs=1 count=$((${#want} / 2)) status=none <&3 | od -An -tx1 | tr -d ' \n')
    [ "$got" = "$want" ] || {
        echo "FAIL: $name: the far end got [$got], want [$want]"
        fail=1
    }
}
