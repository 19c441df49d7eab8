#!/usr/bin/env bash
# Fetches Debian's source packages of the page's libraries (SDL2, speexdsp, zlib) into DIR/src,
# through an apt configuration of our own under DIR/apt: the system's own deb lines, as deb-src,
# with lists and cache of its own. The system's apt sources and state stay untouched.
# Usage: fetch_sources.sh DIR PACKAGE...
set -euo pipefail
dir=$(realpath -m "$1")
shift
apt=$dir/apt
fetched() { compgen -G "$dir/src/$1-[0-9]*/" >/dev/null; }
missing=()
for p in "$@"; do fetched "$p" || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0  # fetched before
mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$dir/src"
: >"$apt/sources.list"
# The system's deb822 sources, every "Types: deb" stanza copied as "Types: deb-src".
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -E 's/^Types:.*\bdeb\b.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
done
# One-line sources too, where the system has them.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE 's/^deb[[:space:]]/deb-src /p' "$f" >>"$apt/sources.list"
done
opts=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$apt/sources.list.d"
      -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root" -q)
apt-get "${opts[@]}" update >"$apt/update.log" 2>&1 || { cat "$apt/update.log" >&2; exit 1; }
cd "$dir/src"
for p in "${missing[@]}"; do apt-get "${opts[@]}" source "$p" >"$apt/source-$p.log" 2>&1 || { cat "$apt/source-$p.log" >&2; exit 1; }; done
