#!/bin/sh
# SPDX-License-Identifier: MIT
# What the page's build and its browser tests need: emscripten, chromium, Node.js and npm
# from Debian where missing, and the test tools of web/package-lock.json (npm ci). With
# them, configure defines the browser tests (label web) and make test runs them.
set -eu
cd "$(dirname "$0")/.."
start=$(date +%s)

missing=""
for pair in emcmake:emscripten chromium:chromium node:nodejs npm:npm; do
    command -v "${pair%%:*}" >/dev/null 2>&1 || missing="$missing ${pair#*:}"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null 2>&1; then
        echo "web-setup: missing$missing and no apt-get as root to install them" >&2
        exit 1
    fi
    echo "web-setup: installing$missing"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
    echo "web-setup: installed in $(($(date +%s) - start)) s"
fi

(cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
