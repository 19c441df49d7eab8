#!/usr/bin/env bash
# Runs page_test.js on the page in WEB_BUILD with Debian's Chromium and the pinned puppeteer-core
# (test_tools.sh installs it). Exit 77 (skipped) when the page is not built or Chromium is missing.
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
modules=$("$here/test_tools.sh" "$web")
CHROMIUM=$chromium NODE_PATH=$modules exec node "$here/page_test.js" "$web" ${2:+"$2"}
