#!/usr/bin/env bash
# cppcheck at warning level over every C++ source of the tree: prints each finding; exit 1 if any.
# Reads every top-level folder that holds C++ sources, but not build trees (a CMakeCache.txt, or
# a folder git ignores, such as the page's build-web/ with its library sources) or hidden folders, so that a new folder is checked without a change here. Only the project's own
# headers are read (-I .), so a run takes seconds; GoogleTest's macros come from cppcheck's own
# library description of it.
cd "$(dirname "$0")/../.."
if ! command -v cppcheck >/dev/null; then
    echo "cppcheck is not installed (apt-get install cppcheck)" >&2
    exit 2
fi
folders=()
for d in */; do
    d=${d%/}
    [ -e "$d/CMakeCache.txt" ] && continue
    git check-ignore -q "$d/" 2>/dev/null && continue
    [ -n "$(find "$d" \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ] && folders+=("$d")
done
[ "${#folders[@]}" -gt 0 ] || { echo "cppcheck.sh: no C++ sources found" >&2; exit 2; }
exec cppcheck --enable=warning --std=c++20 --language=c++ --quiet --inline-suppr --error-exitcode=1 \
    --library=googletest --library=posix -I . -j 4 "${folders[@]}"
