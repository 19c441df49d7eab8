#!/usr/bin/env bash
# Runs page_test.js on the page in WEB_BUILD with Debian's Chromium, after installing its
# pinned puppeteer-core (package-lock.json) into WEB_BUILD/test-tools with npm ci; no browser is
# downloaded. Exit 77 (skipped) when the page is not built or Chromium is missing.
#   usage: run_page_test.sh WEB_BUILD [SCREENSHOT_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(realpath -m "${1:?usage: run_page_test.sh WEB_BUILD [SCREENSHOT_FOLDER]}")
if [ ! -f "$web/index.html" ]; then
    echo "skipped: no page in $web (make web builds it)"
    exit 77
fi
chromium=${CHROMIUM:-/usr/bin/chromium}
if [ ! -x "$chromium" ]; then
    echo "skipped: no Chromium at $chromium (make test-web installs Debian's)"
    exit 77
fi
tools=$web/test-tools
if ! cmp -s "$here/package-lock.json" "$tools/package-lock.json" || [ ! -d "$tools/node_modules/puppeteer-core" ]; then
    mkdir -p "$tools"
    cp "$here/package.json" "$here/package-lock.json" "$tools/"
    (cd "$tools" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
CHROMIUM=$chromium NODE_PATH=$tools/node_modules exec node "$here/page_test.js" "$web" ${2:+"$2"}
