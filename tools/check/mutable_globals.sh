#!/usr/bin/env bash
# Every mutable global of the program is a row of the state list (core/shared_state.h), which
# lives in the owners' instances it lists, or one of the few exceptions below. Reads the symbol
# tables of the core library's objects (objdump -t) and prints every object in a writable
# section (.data, .bss and the thread-local ones; not .data.rel.ro, read-only once relocated)
# that is neither; exit 1 if any.
#   usage: mutable_globals.sh LIBRARY   (the core library, libvorbelline_core.a)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
library=${1:?usage: mutable_globals.sh LIBRARY}
[ -f "$library" ] || { echo "mutable_globals.sh: no library $library" >&2; exit 2; }

# Objects allowed besides the state list, as "file.cpp.o symbol". Why each is not game state
# is said in core/shared_state.h.
allowed='
classic.cpp.o classicMode
devices.cpp.o mainWindow
devices.cpp.o displayObject
devices.cpp.o frontSurface
devices.cpp.o backBuffer
devices.cpp.o TileSurface
devices.cpp.o backgroundSurface
devices.cpp.o gameSurface1
devices.cpp.o gameSurface2
devices.cpp.o gameSurface3
devices.cpp.o gameSurface4
devices.cpp.o startCardSurface
devices.cpp.o inputSystem
devices.cpp.o mouseDevice
devices.cpp.o keyboardDevice
sound_objects.cpp.o soundDevice
sound_setup.cpp.o COLORSWITCH
sound_setup.cpp.o EXPLOSIONFLYER
sound_setup.cpp.o EXPLOSIONBIG
sound_setup.cpp.o EXPLOSIONFEIND
sound_setup.cpp.o BOUNCESOUND
sound_setup.cpp.o COOLMANN
sound_setup.cpp.o COOLFRAU
sound_setup.cpp.o TSCHIRP
sound_setup.cpp.o FLUSHSOUND
sound_setup.cpp.o WOOSH
sound_setup.cpp.o BLEEP1
sound_setup.cpp.o BLEEP10
tile_colours.cpp.o (anonymous namespace)::tileSums
tile_colours.cpp.o (anonymous namespace)::patternMeans
tile_colours.cpp.o (anonymous namespace)::measured
view.cpp.o (anonymous namespace)::lastComposition
keys.cpp.o keysScripted
keys.cpp.o scriptedKeys
music.cpp.o playingTrack
music.cpp.o MUSICPLAY
music.cpp.o MUSICEDIT
music.cpp.o JINGLE
music.cpp.o appliedEffects
music.cpp.o appliedMusic
settings.cpp.o settingsFile
settings.cpp.o knownFullScreen
settings.cpp.o windowSeen
settings.cpp.o writeFailureShown
settings.cpp.o reportWriteFailure(int)::text
sound_keys.cpp.o volumeText
'

# The owners' instances: the second column of the owner rows O(Type, instance, ...).
owners=$(sed -nE 's/^[[:space:]]*(#define [A-Z_]+\(O\))?[[:space:]]*O\([A-Za-z]+, ([A-Za-z]+),.*/shared_state.cpp.o \2/p' \
    "$root/core/shared_state.h")
[ -n "$owners" ] || { echo "mutable_globals.sh: no owners found in core/shared_state.h" >&2; exit 2; }
allowed="$allowed
$owners"

# The platform stand-ins keep their own bookkeeping (the message queue, the hidden resources,
# the open sound device): below the game, not its state. The library names objects by file.
platform=$(cd "$root/platform" && ls -- *.cpp | sed 's/$/.o/')
# The editor's clear check holds a child process, its pipe and its files; the recovery file's
# bookkeeping mirrors a file on disk, the folder's lock and the bytes a signal handler writes;
# the signal handlers keep the signal that came and the handlers they replaced.
# Neither is the game's: a restored snapshot must not roll them back.
platform="$platform
clear_check.cpp.o
recovery.cpp.o
ending_signals.cpp.o"

found=$(objdump -t -C "$library" | awk -v allowed="$allowed" -v platform="$platform" '
    BEGIN {
        n = split(allowed, rows, "\n"); for (i = 1; i <= n; ++i) if (rows[i] != "") ok[rows[i]] = 1
        n = split(platform, files, "\n"); for (i = 1; i <= n; ++i) below[files[i]] = 1
    }
    /^In archive / { next }
    /file format/ { object = $1; sub(/:$/, "", object); next }
    # value, flags, section, size, name (which may hold spaces)
    match($0, /[[:space:]]O[[:space:]]+[^[:space:]]+[[:space:]]+[0-9a-f]+[[:space:]]+/) {
        split(substr($0, RSTART, RLENGTH), f, /[[:space:]]+/)
        section = f[3]
        name = substr($0, RSTART + RLENGTH)
        sub(/^\.hidden /, "", name)
        if (section !~ /^\.(data|bss|tdata|tbss)/ || section ~ /^\.data\.rel\.ro/) next
        if (name ~ /^DW\.ref\./) next                 # the compiler'"'"'s exception-handling pointer
        if (name ~ /^__(odr_)?asan/) next              # AddressSanitizer'"'"'s own marks in a sanitizer build
        base = object; sub(/.*\//, "", base)
        if (base in below || (base " " name) in ok) next
        print object ": " name " (" section ")"
    }')
members=$(ar t "$library" | grep -c . || true)
[ "$members" -gt 0 ] || { echo "mutable_globals.sh: $library holds no objects" >&2; exit 2; }
if [ -n "$found" ]; then
    echo "$found"
    echo "mutable globals outside the state list: add them as rows of core/shared_state.h" >&2
    exit 1
fi
