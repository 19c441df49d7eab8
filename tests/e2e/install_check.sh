#!/usr/bin/env bash
# What `cmake --install` puts in place: the program, a valid desktop entry and AppStream
# metainfo, the icon at every hicolor size, and a manual page that renders without warnings.
# Usage: install_check.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: install_check.sh BUILD_DIR}")
for tool in desktop-file-validate appstreamcli groff; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
root=$(mktemp -d /tmp/vorbelline-install.XXXXXX)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >"$root.log" 2>&1 || { cat "$root.log"; fail "cmake --install"; }
rm -f "$root.log"
share=$root/usr/share
id=org.vorbelline.Vorbelline

"$root/usr/bin/vorbelline" --version | grep -qE '^vorbelline [0-9]' || fail "the installed program does not run"
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry"
grep -q '^Categories=Game;ArcadeGame;$' "$share/applications/$id.desktop" || fail "desktop entry categories"
grep -q '^Exec=vorbelline --user-levels$' "$share/applications/$id.desktop" || fail "desktop entry Exec"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "metainfo"
for size in 16 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -f $png ]] || fail "no ${size}x${size} icon"
    # The PNG header's width and height.
    [[ $(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n') == $(printf '%08x%08x' "$size" "$size") ]] ||
        fail "the ${size}x${size} icon has another size"
done
warnings=$(groff -man -Tutf8 -ww "$share/man/man6/vorbelline.6" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "manual page: $warnings"
echo "ok: program, desktop entry, metainfo, icons and manual page installed and valid"
