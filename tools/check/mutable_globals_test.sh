#!/usr/bin/env bash
# The state check itself, on a build tree of planted objects: a global in each target's folder
# is found, so is one in game/input.cpp under the symbol allowed in platform/input.cpp, while
# that symbol at its own path passes and constant tables are never reported. A tree with a
# target's folder missing is refused.
#   usage: mutable_globals_test.sh CXX
set -euo pipefail
cxx=${1:?usage: mutable_globals_test.sh CXX}
check="$(cd "$(dirname "$0")" && pwd)/mutable_globals.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# plant TARGET PATH SOURCE: compiles SOURCE as the object CMake would make of PATH in TARGET.
plant() {
    mkdir -p "$(dirname "$tree/CMakeFiles/$1.dir/$2")"
    printf '%s\n' "$3" | "$cxx" -O2 -x c++ -c - -o "$tree/CMakeFiles/$1.dir/$2.o"
}
input='struct InputSystem {};
int createInputSystem(unsigned int, InputSystem**) { static int system; return ++system; }'
plant vorbelline_core platform/input.cpp "$input"
plant vorbelline_core game/input.cpp "$input
int counter = 5;
const char* const kNames[] = {\"a\", \"b\"};
int next() { return ++counter + *kNames[0]; }"
plant vorbelline_headless platform/headless/planted.cpp 'static int planted; int* at() { return &planted; }'
plant vorbelline_solver solver/planted.cpp 'thread_local int planted; int* at() { return &planted; }'
plant vorbelline platform/sdl/planted.cpp 'static int planted; int* at() { return &planted; }'
plant vorbelline main/main.cpp 'static int planted; int main() { return ++planted; }'
plant vorbelline-replay tools/replay/planted.cpp 'namespace { int planted; } int* at() { return &planted; }'

rc=0
found=$(bash "$check" "$tree" 2>/dev/null) || rc=$?
fail() { echo "mutable_globals_test.sh: $1"; echo "the check printed:"; echo "$found"; exit 1; }
[ "$rc" = 1 ] || fail "exit $rc on planted globals, not 1"
for expected in \
    'game/input.cpp | createInputSystem(unsigned int, InputSystem**)::system   (.bss, in vorbelline_core)' \
    'game/input.cpp | counter   (.data, in vorbelline_core)' \
    'platform/headless/planted.cpp | planted   (.bss, in vorbelline_headless)' \
    'solver/planted.cpp | planted   (.tbss, in vorbelline_solver)' \
    'platform/sdl/planted.cpp | planted   (.bss, in vorbelline)' \
    'main/main.cpp | planted   (.bss, in vorbelline)' \
    'tools/replay/planted.cpp | (anonymous namespace)::planted   (.bss, in vorbelline-replay)'; do
    grep -qxF -- "$expected" <<<"$found" || fail "not found: $expected"
done
! grep -q '^platform/input.cpp' <<<"$found" || fail "an allowed object at its own path was reported"
! grep -q kNames <<<"$found" || fail "a constant table was reported"

rm -rf "$tree/CMakeFiles/vorbelline-replay.dir"
rc=0
found=$(bash "$check" "$tree" 2>&1) || rc=$?
[ "$rc" = 2 ] || fail "exit $rc with a target's objects missing, not 2"
echo "mutable_globals_test.sh: every planted global found"
