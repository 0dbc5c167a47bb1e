#!/bin/sh
# SPDX-License-Identifier: MIT
# What the page's build and its browser tests need: emscripten, chromium, Node.js and npm
# from Debian where missing, and the test tools of web/package-lock.json (npm ci). With
# them, configure defines the browser tests (label web) and make test runs them.
set -eu
cd "$(dirname "$0")/.."

missing=""
for pair in emcmake:emscripten chromium:chromium node:nodejs npm:npm; do
    command -v "${pair%%:*}" >/dev/null 2>&1 || missing="$missing ${pair#*:}"
done
# shellcheck disable=SC2086 # one word per package
sh .ci/install-packages.sh web-setup $missing

(cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
