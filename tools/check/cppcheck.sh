#!/usr/bin/env bash
# cppcheck at warning level over every C++ source of the tree: prints each finding; exit 1 if any.
# Only the project's own headers are read (-I .), so a run takes seconds; GoogleTest's macros come
# from cppcheck's own library description of it.
cd "$(dirname "$0")/../.."
if ! command -v cppcheck >/dev/null; then
    echo "cppcheck is not installed (apt-get install cppcheck)" >&2
    exit 2
fi
exec cppcheck --enable=warning --std=c++20 --language=c++ --quiet --inline-suppr --error-exitcode=1 \
    --library=googletest --library=posix -I . -j 4 \
    app core platform graphics level game sound editor ui tools bench tests dist
