#!/usr/bin/env bash
# The C++ sources are formatted as .clang-format says. Prints each place that differs (nothing is
# changed); exit 1 if any. Usage: format.sh [FILE...] (default: every .cpp and .h of the tree).
cd "$(dirname "$0")/../.."
if ! command -v clang-format >/dev/null; then
    echo "clang-format is not installed (apt-get install clang-format)" >&2
    exit 2
fi
if (($# > 0)); then
    files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
status=0
for f in "${files[@]}"; do
    clang-format --style=file --dry-run -Werror "$f" || status=1
done
exit $status
