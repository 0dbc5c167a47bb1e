#!/bin/sh
# SPDX-License-Identifier: MIT
# The packages of `make package`, built as a distribution's package build
# is: a build tree of its own, prefix /usr (GNUInstallDirs then chooses the
# multiarch library directory, lib/<triplet>, on Debian), a shared library,
# no tests, and the compiler and linker flags of dpkg-buildflags with every
# hardening feature (DEB_BUILD_MAINT_OPTIONS=hardening=+all unless set).
# CFLAGS, CXXFLAGS, CPPFLAGS and LDFLAGS already in the environment are
# taken as they are. Then cpack writes the .tar.gz and the Debian packages
# into the build tree and their names are printed.
#   packaging/build-packages.sh BUILD JOBS [CMAKE ARGUMENTS...]
# Later arguments win over the defaults (-DBUILD_SHARED_LIBS=OFF, ...).
set -eu

[ $# -ge 2 ] || { echo "usage: build-packages.sh BUILD JOBS [CMAKE ARGUMENTS...]" >&2; exit 2; }
build=$1
jobs=$2
shift 2
source_dir=$(cd "$(dirname "$0")/.." && pwd)

if command -v dpkg-buildflags >/dev/null 2>&1; then
    DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
    export DEB_BUILD_MAINT_OPTIONS
    CPPFLAGS=${CPPFLAGS-$(dpkg-buildflags --get CPPFLAGS)}
    CXXFLAGS=${CXXFLAGS-$(dpkg-buildflags --get CXXFLAGS)}
    LDFLAGS=${LDFLAGS-$(dpkg-buildflags --get LDFLAGS)}
fi
# CMake reads no CPPFLAGS: they go before the compiler flags.
cxxflags="${CPPFLAGS:-} ${CXXFLAGS:-}"
ldflags=${LDFLAGS:-}

mkdir -p "$build"
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
    "$@" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; echo "make package: configure failed" >&2; exit 1; }
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL cmake --build "$build" -j "$jobs" \
    >"$build/build.log" 2>&1 ||
    { cat "$build/build.log" >&2; echo "make package: build failed" >&2; exit 1; }
rm -f "$build"/*.deb "$build"/*.tar.gz
(cd "$build" && cpack) >"$build/cpack.log" 2>&1 ||
    { cat "$build/cpack.log" >&2; echo "make package: cpack failed" >&2; exit 1; }
for package in "$build"/*.deb "$build"/*.tar.gz; do
    if [ -e "$package" ]; then
        echo "make package: $package"
    fi
done
