#!/usr/bin/env bash
# The interpreter's floors (core, values, vdu, services) reach the host only through the interface
# they are given: host.h, the key and event rings, the request queue and the message box buttons.
# Nothing there may include a host's own files (window, terminal, headless) or process start.
set -u
src=$(cd "$(dirname "$0")/../../src" && pwd)
allowed='host/(host|keys|requests|message_buttons)\.h'
bad=$(grep -rnE '#include "host/' "$src/core" "$src/values" "$src/vdu" "$src/services" |
    grep -vE "#include \"$allowed\"")
if [ -n "$bad" ]; then
    echo "FAIL: includes above the host interface:"
    echo "$bad"
    exit 1
fi
# The interface itself stands alone: its headers include no other file of ours.
bad=$(grep -nE '#include "' "$src/host/host.h" "$src/host/keys.h" "$src/host/requests.h" "$src/host/message_buttons.h")
if [ -n "$bad" ]; then
    echo "FAIL: the host interface includes other files:"
    echo "$bad"
    exit 1
fi
echo "PASS"
