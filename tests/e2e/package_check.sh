#!/usr/bin/env bash
# The Debian package of a build, made by CPack into a scratch folder, passes lintian without
# errors or warnings. Usage: package_check.sh CPACK BUILD_DIR
set -euo pipefail
cpack=${1:?usage: package_check.sh CPACK BUILD_DIR}
build=$(realpath "${2:?usage: package_check.sh CPACK BUILD_DIR}")
for tool in lintian dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
out=$(mktemp -d /tmp/vorbelline-package.XXXXXX)
trap 'rm -rf "$out"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$out"/*.deb)
status=0
report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
# Root is warned about on every run; that line says nothing about the package.
grep -v '^running with root privileges' <<<"$report" || true
[[ $status -eq 0 ]] || { echo "FAIL: lintian on $(basename "$deb")"; exit 1; }
echo "ok: $(basename "$deb") passes lintian"
