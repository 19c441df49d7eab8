#!/usr/bin/env bash
# The tests of planted names (links, FIFOs, folders where the program writes) once more as an
# ordinary user: as root, permission bits stop nothing, so a fault that only a user's rights
# would show stays hidden there. Run as root, this drops to nobody; otherwise the suite already
# ran them as an ordinary user and this is skipped.
#   usage: as_ordinary_user.sh UNIT_TESTS
set -euo pipefail
unit_tests=$(realpath "${1:?usage: as_ordinary_user.sh UNIT_TESTS}")
[[ $(id -u) == 0 ]] || { echo "SKIP: not root, the suite ran these as an ordinary user"; exit 77; }
command -v setpriv >/dev/null || { echo "SKIP: no setpriv"; exit 77; }
# The tests run from a copy in a folder of nobody's own: the build tree may lie below a private one.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$unit_tests" "$work/unit_tests"
chown -R 65534:65534 "$work"
filter='SettingsTest.*:LevelFileTest.*:CheckFolderTest.*:RecoveryTest.RecoveryFilesArePrivate'
cd "$work"
env TMPDIR="$work" HOME="$work" XDG_CONFIG_HOME="$work/config" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$work/unit_tests" --gtest_filter="$filter" --gtest_brief=1
