#!/usr/bin/env bash
# Runs a replay script in a fresh folder and checks fields of the state files it wrote.
# Usage: run_scenario.sh REPLAY_BINARY SCRIPT [FILE FIELD VALUE]... [--output TEXT]
set -euo pipefail
replay=$1 script=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
output=$("$replay" "$script")
echo "$output"
status=0
while [ $# -gt 0 ]; do
    if [ "$1" = --output ]; then
        grep -qF -- "$2" <<<"$output" || { echo "expected output: $2"; status=1; }
        shift 2
        continue
    fi
    file=$1 field=$2 value=$3
    shift 3
    actual=$(sed -n "s/^  \"$field\": \([^,]*\),\{0,1\}$/\1/p" "$file" | head -n 1)
    if [ "$actual" != "$value" ]; then
        echo "$file: $field is '$actual', expected '$value'"
        status=1
    fi
done
exit $status
