#!/bin/sh
for a in "$@"; do printf '[%s]\n' "$a"; done > args.txt
touch done.txt
