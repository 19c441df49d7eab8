#!/usr/bin/env bash
# What `cmake --install` puts in place: the program in games/, a valid desktop entry and AppStream
# metainfo, the level files' MIME type that the entry opens, the icon at every hicolor size, a
# compressed manual page that renders without warnings, and the copyright file and changelog.
# Usage: install_check.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: install_check.sh BUILD_DIR}")
for tool in desktop-file-validate appstreamcli groff gzip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
root=$(mktemp -d /tmp/vorbelline-install.XXXXXX)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >"$root.log" 2>&1 || { cat "$root.log"; fail "cmake --install"; }
rm -f "$root.log"
share=$root/usr/share
id=org.vorbelline.Vorbelline

"$root/usr/games/vorbelline" --version | grep -qE '^vorbelline [0-9]' || fail "the installed program does not run"
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry"
grep -q '^Categories=Game;ArcadeGame;$' "$share/applications/$id.desktop" || fail "desktop entry categories"
grep -q '^Exec=vorbelline --user-levels %f$' "$share/applications/$id.desktop" || fail "desktop entry Exec"
grep -q '^MimeType=application/x-vorbelline-level;$' "$share/applications/$id.desktop" || fail "desktop entry MimeType"
# The type's file is valid and, built into a MIME database, names *.lvl files.
if command -v update-mime-database >/dev/null; then
    # It reports a file it cannot read, but still ends with 0: the database tells.
    update-mime-database "$share/mime" >"$root/mime.log" 2>&1 || true
    grep -q ':application/x-vorbelline-level:\*\.lvl$' "$share/mime/globs2" 2>/dev/null ||
        { cat "$root/mime.log"; fail "the MIME type file does not make *.lvl the level type"; }
else
    [[ -f $share/mime/packages/$id.xml ]] || fail "no MIME type file"
fi
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "metainfo"
for size in 16 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -f $png ]] || fail "no ${size}x${size} icon"
    # The PNG header's width and height.
    [[ $(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n') == $(printf '%08x%08x' "$size" "$size") ]] ||
        fail "the ${size}x${size} icon has another size"
done
warnings=$(gzip -dc "$share/man/man6/vorbelline.6.gz" | groff -man -Tutf8 -ww 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "manual page: $warnings"
grep -q '^License: Expat' "$share/doc/vorbelline/copyright" || fail "no licence in the copyright file"
version=$("$root/usr/games/vorbelline" --version | cut -d' ' -f2)
gzip -dc "$share/doc/vorbelline/changelog.gz" | head -1 | grep -qF "vorbelline ($version)" ||
    fail "the changelog's last entry is not version $version"
echo "ok: program, desktop entry, metainfo, MIME type, icons, manual page, copyright and changelog installed and valid"

# Started as the desktop entry starts it, found on PATH, into an empty data folder: the samples
# come from the shared data folder (the program runs windowless for a moment, then is stopped).
home=$root/home
mkdir -p "$home"
# Where it can, the source tree's levels/ (the build tree's fallback) is hidden, as on a machine
# that has only the package.
source_levels=$(realpath "$(dirname "$0")/../../levels")
run_installed='cd "$HOME" && timeout 2 vorbelline --user-levels >/dev/null 2>&1; true'
if unshare -rm true 2>/dev/null; then
    run_installed="mount -t tmpfs none '$source_levels' && $run_installed"
    hide=(unshare -rm)
else
    hide=()
fi
PATH=$root/usr/games:$PATH HOME=$home XDG_DATA_HOME=$home/data SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "${hide[@]}" bash -c "$run_installed"
for n in 001 006 012; do
    cmp -s "$share/vorbelline/levels/level_$n.lvl" "$home/data/vorbelline/level_$n.lvl" ||
        fail "sample $n did not reach the data folder of a program started from PATH"
done
echo "ok: started from PATH with --user-levels, it brings the installed samples into the data folder"
