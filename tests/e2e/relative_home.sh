#!/usr/bin/env bash
# --user-levels refuses a relative HOME as it refuses a relative XDG_DATA_HOME: levels must not
# land under whatever folder the program was started in.
# Usage: relative_home.sh VORBELLINE_EXE
set -euo pipefail
exe=$(realpath "${1:?usage: relative_home.sh VORBELLINE_EXE}")
work=$(mktemp -d /tmp/vorbelline-home.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
for env in "HOME=relative" "HOME=relative XDG_DATA_HOME=data" "HOME= XDG_DATA_HOME=data"; do
    rc=0
    env -u XDG_DATA_HOME $env SDL_VIDEODRIVER=dummy "$exe" --user-levels >out.txt 2>err.txt || rc=$?
    [[ $rc == 2 ]] || { echo "FAIL: $env: exit code $rc, not 2"; cat err.txt; exit 1; }
    grep -q "no absolute HOME or XDG_DATA_HOME" err.txt || { echo "FAIL: $env: no clear error"; cat err.txt; exit 1; }
    [[ -z $(ls -A | grep -v -e out.txt -e err.txt) ]] || { echo "FAIL: $env: made $(ls -A)"; exit 1; }
done
echo "ok: relative HOME and XDG_DATA_HOME are refused alike"
