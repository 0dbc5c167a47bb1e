#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the site with emscripten: build_site.sh SOURCE BUILD [JOBS] -> BUILD/site/.
# This emscripten's optimiser needs the Node modules Debian installs in /usr/share/nodejs.
set -eu
source=$1
build=$2
jobs=${3:-8}
NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_PATH
emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUNCOORD_WEB=ON >/dev/null
cmake --build "$build" -j "$jobs"
