#!/bin/sh
# SPDX-License-Identifier: MIT
# The same bytes everywhere: the program built by g++ and by clang++, the Windows program
# under Wine, the page's WebAssembly module in Chromium, the Python module and the
# program cross-built for AArch64, POWER and RISC-V under qemu-user each print the tables
# of .ci/same-bytes/tables.sh (the g++ program also on each path of vector lanes that
# SUNCOORD_SIMD forces: scalar, sse2, avx2; every format and frame, with and without
# velocity, tt, ut and utc, the years -30000 and 30000, a step of 1e5 days), and each
# table must have one sha256 across all of them (Windows' CR LF taken as LF). Prints that
# sha256 per table. Reuses the builds of make test and of the checks before it (build,
# build-clang-O2, build-windows, build-web or build/web-site, build-cross-ARCH), and makes
# those that are missing.
set -eu
cd "$(dirname "$0")/../.."

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
start=$(date +%s)
work=$(mktemp -d "${TMPDIR:-/tmp}/suncoord-same-bytes-XXXXXX")
WINEPREFIX=$(pwd)/build-windows/wine-prefix
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

# The builds, where an earlier step has not made them.
if [ ! -x build/suncoord ] || [ ! -d build/python/suncoord ]; then
    make build JOBS="$jobs" >/dev/null
fi
if [ ! -x build-clang-O2/suncoord ]; then
    cmake -S . -B build-clang-O2 -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS=-O2 -DBUILD_TESTING=OFF -DSUNCOORD_WERROR=OFF >/dev/null
    cmake --build build-clang-O2 -j "$jobs" --target suncoord >/dev/null
fi
if [ ! -f build-windows/suncoord.exe ]; then
    make windows JOBS="$jobs" >/dev/null
fi
# The site of make web, else the one make test's browser tests built (build/web-site).
site=build-web/site
[ -f "$site/suncoord.wasm" ] || site=build/web-site/site
if [ ! -f "$site/suncoord.wasm" ]; then
    sh .ci/web-setup.sh
    make web JOBS="$jobs" WEB_BUILD=build-web >/dev/null
    site=build-web/site
fi
for arch in aarch64 ppc64le riscv64; do
    if [ ! -x "build-cross-$arch/suncoord" ]; then
        make cross ARCH="$arch" JOBS="$jobs" >/dev/null
    fi
done
[ -d web/node_modules/@playwright ] || (cd web && npm ci --no-audit --no-fund >/dev/null)

sh .ci/same-bytes/tables.sh >"$work/tables"
count=$(wc -l <"$work/tables")

sh .ci/same-bytes/program.sh "$work/tables" build/suncoord >"$work/g++"
sh .ci/same-bytes/program.sh "$work/tables" build-clang-O2/suncoord >"$work/clang++"
# The g++ program again on each path of vector lanes that SUNCOORD_SIMD forces.
for path in scalar sse2 avx2; do
    SUNCOORD_SIMD=$path sh .ci/same-bytes/program.sh "$work/tables" build/suncoord \
        >"$work/g++-$path"
done
mkdir -p "$WINEPREFIX"
wineserver -p
sh cmake/wine_run.sh wineboot </dev/null >/dev/null 2>&1
RUNNER="sh cmake/wine_run.sh" sh .ci/same-bytes/program.sh "$work/tables" \
    "$(pwd)/build-windows/suncoord.exe" >"$work/wine"
node web/tests/print_tables.mjs "$work/tables" "$site" >"$work/chromium"
PYTHONPATH=build/python /usr/bin/python3 .ci/same-bytes/python.py "$work/tables" >"$work/python"
# The three emulated programs at once: each start of qemu-user waits as much as it computes.
for arch in aarch64 ppc64le riscv64; do
    RUNNER="$(pwd)/cmake/qemu_run.sh $arch" sh .ci/same-bytes/program.sh "$work/tables" \
        "$(pwd)/build-cross-$arch/suncoord" >"$work/$arch" &
done
wait

builds="g++ g++-scalar g++-sse2 g++-avx2 clang++ wine chromium python aarch64 ppc64le riscv64"
status=0
for build in $builds; do
    lines=$(wc -l <"$work/$build")
    if [ "$lines" != "$count" ]; then
        echo "70-same-bytes: $build printed $lines of the $count tables" >&2
        status=1
    fi
done
# One sha256 per table: every build's column the same as g++'s.
for build in $builds; do
    if ! cmp -s "$work/g++" "$work/$build"; then
        echo "70-same-bytes: $build differs from g++ on these tables:" >&2
        diff "$work/g++" "$work/$build" | grep '^>' | cut -f2 | sed 's/^/  /' >&2 || true
        status=1
    fi
done
if [ "$status" = 0 ]; then
    echo "70-same-bytes: one sha256 per table for $builds:"
    echo "sha256                                                            format frame velocity time year month day lines step"
    tr '\t' ' ' <"$work/g++"
fi
echo "70-same-bytes: $count tables, $(($(date +%s) - start)) s"
exit "$status"
