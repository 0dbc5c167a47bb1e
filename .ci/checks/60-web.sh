#!/bin/sh
# SPDX-License-Identifier: MIT
# The web page: emscripten, Debian's Chromium and Node.js installed where missing, the
# Playwright of web/package-lock.json (npm ci; no browser is downloaded), the site built
# (make web) and its browser tests (label web). make test's run of them counts where it
# passed them all (.ci/passed-in-make-test.sh), its site then the one the later checks
# use; else the site is built (make web) and ctest runs them in a build of their own,
# against the native program of that build. Then the native unit tests with the decimal
# text of the page's standard library (SUNCOORD_HAVE_FLOAT_TO_CHARS=0: the table line and
# the records without the floating-point std::to_chars).
set -eu
cd "$(dirname "$0")/../.."

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
build=build-ci-web
start=$(date +%s)

# The Debian package of each command that is missing (a Node.js from elsewhere may bring
# its own npm).
sh .ci/web-setup.sh
if sh .ci/passed-in-make-test.sh web; then
    # Its test web_site built the site with make web's script (web/build_site.sh).
    ls -l build/web-site/site/suncoord.wasm build/web-site/site/suncoord.js
else
    make web JOBS="$jobs" WEB_BUILD=build-web >/dev/null
    ls -l build-web/site/suncoord.wasm build-web/site/suncoord.js
    cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build $build -j "$jobs" --target suncoord >/dev/null
    ctest --test-dir $build -L web --output-on-failure --no-tests=error
fi

cmake -S . -B build-ci-decimal -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS=-DSUNCOORD_HAVE_FLOAT_TO_CHARS=0 -DSUNCOORD_PYTHON=OFF \
    -DSUNCOORD_WEB_TESTS=OFF >/dev/null
cmake --build build-ci-decimal -j "$jobs" >/dev/null
ctest --test-dir build-ci-decimal -L unit -j "$jobs" --output-on-failure --no-tests=error >/dev/null
echo "60-web: the unit tests pass with the decimal text of the page's standard library"
echo "60-web: $(($(date +%s) - start)) s in all"
