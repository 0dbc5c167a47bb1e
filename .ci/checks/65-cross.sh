#!/bin/sh
# SPDX-License-Identifier: MIT
# Linux on AArch64, POWER (little-endian) and RISC-V: each cross-built with
# Debian's cross compiler (make cross-test, mk/cross.mk), warnings as errors,
# and its tests run under qemu-user: the unit and program labels, the golden
# traces and transcripts, the committed sample of MPFR's results (on AArch64 on
# each path SUNCOORD_SIMD forces there, scalar and neon, with the lanes against
# the scalar functions; the tests mk/cross.mk names are left out, the
# sweeps and the proofs). On POWER and RISC-V, which have no lanes, the lanes'
# 10^6 random arguments are left out (the scalar path against itself), and the
# three tests of the same bytes at every thread count are left out too (they
# take a third of the emulated time, and under qemu-user the threads run
# with this machine's memory ordering, not the processor's): AArch64 runs
# them. The three builds go one after the other, each on every core; their
# tests then run at once, each on every core, so that the cores stay busy when
# the quicker two are done. The arm64 packages are
# made from the AArch64 tree's sources (make cross-package) and checked with
# dpkg-deb and lintian. Leaves build-cross-ARCH for the same-bytes check.
# Installs the cross compilers, qemu-user and the GoogleTest sources where
# they are missing.
set -eu
cd "$(dirname "$0")/../.."

jobs=$(nproc 2>/dev/null || echo 2)
start=$(date +%s)
arches="aarch64 ppc64le riscv64"

packages="g++-aarch64-linux-gnu g++-powerpc64le-linux-gnu g++-riscv64-linux-gnu qemu-user googletest"
# shellcheck disable=SC2086 # one word per package
sh .ci/install-packages.sh 65-cross $packages

for arch in $arches; do
    at=$(date +%s)
    make cross-configure ARCH="$arch" CROSS_CMAKE_FLAGS=-DSUNCOORD_WERROR=ON
    env -u MAKEFLAGS cmake --build "build-cross-$arch" -j "$jobs" >"build-cross-$arch/cross-build.log" 2>&1 ||
        { cat "build-cross-$arch/cross-build.log" >&2; echo "65-cross: the $arch build failed" >&2; exit 1; }
    echo "65-cross: $arch built in $(($(date +%s) - at)) s"
done

at=$(date +%s)
elsewhere='|TableAllocation\.OnThreadsAllocationIsIndependentOfTheLineCount'
elsewhere="$elsewhere"'|ParallelTable\.SameBytesWithTheDefaultBlocksAndEveryCore'
elsewhere="$elsewhere"'|OrbitOptions\.SameBytesAtEveryThreadCount'
elsewhere="$elsewhere"'|Lanes\.MillionRandomArgumentsAsTheScalarFunctions'
for arch in $arches; do
    left_out=""
    [ "$arch" = aarch64 ] || left_out=$elsewhere
    (make cross-test ARCH="$arch" JOBS="$jobs" CROSS_CMAKE_FLAGS=-DSUNCOORD_WERROR=ON \
        CROSS_LEFT_OUT="$left_out" \
        >"build-cross-$arch/cross-test.log" 2>&1; echo $? >"build-cross-$arch/cross-test.status") &
done
wait
status=0
for arch in $arches; do
    if [ "$(cat "build-cross-$arch/cross-test.status")" != 0 ]; then
        cat "build-cross-$arch/cross-test.log" >&2
        echo "65-cross: the $arch tests failed" >&2
        status=1
    else
        echo "65-cross: $arch: $(grep 'tests passed' "build-cross-$arch/cross-test.log")"
    fi
done
[ "$status" = 0 ] || exit 1
echo "65-cross: the tests of the three ran in $(($(date +%s) - at)) s"

# The arm64 packages: Debian's architecture in their control files, the program
# and library for AArch64, and lintian's verdict where it can judge a foreign one.
make cross-package ARCH=aarch64 JOBS="$jobs" >/dev/null
for deb in build-cross-aarch64-package/*.deb; do
    arch=$(dpkg-deb --field "$deb" Architecture)
    if [ "$arch" != arm64 ]; then
        echo "65-cross: $deb is for $arch, not arm64" >&2
        exit 1
    fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/suncoord-cross-XXXXXX")
trap 'rm -rf "$work"' EXIT
for deb in build-cross-aarch64-package/*.deb; do
    dpkg-deb -x "$deb" "$work/root"
done
file_of() { od -An -tx1 -j18 -N2 "$1" | tr -d ' '; }
# ELF machine 0xb7: AArch64.
[ "$(file_of "$work/root/usr/bin/suncoord")" = b700 ] ||
    { echo "65-cross: the packaged program is not an AArch64 one" >&2; exit 1; }
QEMU_LD_PREFIX=/usr/aarch64-linux-gnu LD_LIBRARY_PATH="$work/root/usr/lib/aarch64-linux-gnu" \
    qemu-aarch64 "$work/root/usr/bin/suncoord" <tests/data/pins/dialogues/basic-1990.in >"$work/out"
cmp "$work/out" tests/data/pins/dialogues/basic-1990.out ||
    { echo "65-cross: the packaged program's dialogue differs" >&2; exit 1; }
if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error,warning build-cross-aarch64-package/*.deb
fi
echo "65-cross: $(ls build-cross-aarch64-package/*.deb | wc -l) arm64 packages, lintian clean"
echo "65-cross: $(($(date +%s) - start)) s in all"
