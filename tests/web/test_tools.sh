#!/usr/bin/env bash
# Installs the page tests' pinned puppeteer-core (package-lock.json) into WEB_BUILD/test-tools
# with npm ci, when it is not there yet; no browser is downloaded. Prints the node_modules folder.
#   usage: test_tools.sh WEB_BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tools=$(realpath -m "${1:?usage: test_tools.sh WEB_BUILD}")/test-tools
if ! cmp -s "$here/package-lock.json" "$tools/package-lock.json" || [ ! -d "$tools/node_modules/puppeteer-core" ]; then
    mkdir -p "$tools"
    cp "$here/package.json" "$here/package-lock.json" "$tools/"
    (cd "$tools" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) >&2
fi
echo "$tools/node_modules"
