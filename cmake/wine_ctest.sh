#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs ctest in a Windows cross build tree, the test programs under Wine:
#   wine_ctest.sh BUILD_DIR [CTEST_ARGUMENT]...
# The Wine prefix is the build tree's own (BUILD_DIR/wine-prefix, the one
# the toolchain file names), made on first use. One Wine server with the
# prefix's system processes serves the whole run and is stopped at its end;
# its output goes to BUILD_DIR/wine-server.log, so that no Wine process
# holds a pipe of ctest open.
set -eu

build=$1
shift
command -v wine >/dev/null 2>&1 || { echo "wine_ctest.sh: wine not found (Debian: wine, wine64)" >&2; exit 1; }

build=$(cd "$build" && pwd)
WINEPREFIX=$build/wine-prefix
WINEDEBUG=-all
# No Mono or Gecko: the tests are console programs.
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

log=$build/wine-server.log
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine_ctest.sh: making the Wine prefix $WINEPREFIX"
fi
mkdir -p "$WINEPREFIX"
# A server left running for this prefix (an interrupted run) goes first.
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
wineserver -p </dev/null >>"$log" 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true; wineserver -w >/dev/null 2>&1 || true' EXIT
# Makes or updates the prefix and starts its system processes.
sh "$(dirname "$0")/wine_run.sh" wineboot </dev/null >>"$log" 2>&1

ctest --test-dir "$build" "$@"
