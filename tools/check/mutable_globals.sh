#!/usr/bin/env bash
# Every mutable global of the program is a row of the state list (core/shared_state.h), which
# lives in the owners' instances it lists, or an object of tools/check/mutable_globals.allowed,
# named there by source path and symbol. Reads the symbol tables (objdump -t) of the objects of
# every target the program and its replay tool are made of: the core library, the headless
# host, the solver, the program (its entry point and the SDL host) and the replay tool. CMake
# keeps a target's objects as BUILD/CMakeFiles/TARGET.dir/PATH.o for the source PATH (relative
# to the repository), so each object's path names its source. Prints every object in a writable
# section (.data, .bss and the thread-local ones; not .data.rel.ro, read-only once relocated)
# that is not allowed; exit 1 if any, 2 when a target's objects are missing.
#   usage: mutable_globals.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build=${1:?usage: mutable_globals.sh BUILD_DIR}
targets="vorbelline_core vorbelline_headless vorbelline_solver vorbelline vorbelline-replay"
list="$root/tools/check/mutable_globals.allowed"

# "PATH<tab>SYMBOL" for each allowed object: the list's rows, then the owners' instances (the
# second column of the owner rows O(Type, instance, ...)) in core/shared_state.cpp.
allowed=$(sed -nE 's/^([^#|][^|]*[^ |]) *\| *([^|]*[^ |]) *\|.*/\1\t\2/p' "$list")
[ -n "$allowed" ] || { echo "mutable_globals.sh: no objects in $list" >&2; exit 2; }
owners=$(sed -nE 's/^[[:space:]]*(#define [A-Z_]+\(O\))?[[:space:]]*O\([A-Za-z]+, ([A-Za-z]+),.*/core\/shared_state.cpp\t\2/p' \
    "$root/core/shared_state.h")
[ -n "$owners" ] || { echo "mutable_globals.sh: no owners found in core/shared_state.h" >&2; exit 2; }
allowed="$allowed
$owners"

found=""
seen=""
for target in $targets; do
    dir="$build/CMakeFiles/$target.dir"
    objects=$( (cd "$dir" 2>/dev/null && find . -name '*.o' | sed 's|^\./||' | sort) || true)
    [ -n "$objects" ] || { echo "mutable_globals.sh: no objects of $target in $dir" >&2; exit 2; }
    # One objdump for the target's objects; each starts with "PATH.o:     file format ...".
    # shellcheck disable=SC2086 # the paths hold no spaces
    out=$(cd "$dir" && objdump -t -C $objects | awk -v allowed="$allowed" -v target="$target" '
        BEGIN { n = split(allowed, rows, "\n"); for (i = 1; i <= n; ++i) ok[rows[i]] = 1 }
        /file format/ { path = $1; sub(/\.o:$/, "", path); next }
        # value, seven flag characters, section, a tab, size, name (which may hold spaces). The
        # seventh flag is the kind: O an object, blank for a thread-local one (d before it: a section).
        /^[0-9a-f]+ .......  *[^\t]+\t[0-9a-f]+ / {
            debug = substr($0, index($0, " ") + 6, 1)
            kind = substr($0, index($0, " ") + 7, 1)
            rest = substr($0, index($0, " ") + 9)
            sub(/^ +/, "", rest)
            section = substr(rest, 1, index(rest, "\t") - 1)
            name = substr(rest, index(rest, "\t") + 1)
            sub(/^[0-9a-f]+ +/, "", name)
            sub(/^\.hidden /, "", name)
            if (section !~ /^\.(data|bss|tdata|tbss)/ || section ~ /^\.data\.rel\.ro/) next
            if (kind != "O" && !(kind == " " && debug != "d" && section ~ /^\.t(data|bss)/)) next
            if (name ~ /^DW\.ref\./) next                 # the compiler'"'"'s exception-handling pointer
            if (name ~ /^__(odr_)?asan/) next              # AddressSanitizer'"'"'s own marks in a sanitizer build
            object = name
            sub(/^guard variable for /, "", object)        # a static'"'"'s guard goes with the static
            key = path "\t" object
            if (key in ok) { print "ok\t" key; next }
            print "bad\t" path " | " name "   (" section ", in " target ")"
        }')
    found+=$(printf '%s\n' "$out" | sed -n 's/^bad\t//p')$'\n'
    seen+=$(printf '%s\n' "$out" | sed -n 's/^ok\t//p')$'\n'
done

# Rows of the list no object matched: a renamed or removed global leaves one behind. A note
# only, since a row may name an object another branch is bringing.
while IFS= read -r row; do
    [ -z "$row" ] || grep -qxF -- "$row" <<<"$seen" || echo "note: allowed but not found: ${row/$'\t'/ | }" >&2
done <<<"$allowed"

found=$(grep -v '^$' <<<"$found" || true)
if [ -n "$found" ]; then
    echo "$found"
    echo "mutable globals outside the state list: add them as rows of core/shared_state.h (or, not game state, to $list with the reason)" >&2
    exit 1
fi
