#!/bin/sh
# SPDX-License-Identifier: MIT
# The same bytes everywhere: the program built by g++ and by clang++, the Windows program
# under Wine, the page's WebAssembly module in Chromium, the Python module and the
# program cross-built for AArch64, POWER and RISC-V under qemu-user each print the tables
# of .ci/same-bytes/tables.sh (every format and frame, with and without velocity, tt, ut
# and utc, the years -30000 and 30000, a step of 1e5 days), and each table must have one
# sha256 across all of them (Windows' CR LF taken as LF). Each path of vector lanes that
# SUNCOORD_SIMD forces runs too: the g++ program on scalar, sse2 and avx2, the page on
# scalar and simd128 (its own choice), every table; the AArch64 program on neon (its own
# choice) every table, and on scalar the tables of the years -30000 and 30000 and every
# sixth of the rest (emulated, the whole set would take some 14 s more of the two
# cores). Prints that sha256 per table. Reuses the builds of make test and of the checks
# before it (build, build-clang-O2, build-windows, build-web or build/web-site,
# build-cross-ARCH), and makes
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
# The page on each path of its module (the worker's name forces it).
for path in scalar simd128; do
    SUNCOORD_SIMD=$path node web/tests/print_tables.mjs "$work/tables" "$site" \
        >"$work/chromium-$path"
done
PYTHONPATH=build/python /usr/bin/python3 .ci/same-bytes/python.py "$work/tables" >"$work/python"
# The three emulated programs at once: each start of qemu-user waits as much as it computes.
for arch in aarch64 ppc64le riscv64; do
    RUNNER="$(pwd)/cmake/qemu_run.sh $arch" sh .ci/same-bytes/program.sh "$work/tables" \
        "$(pwd)/build-cross-$arch/suncoord" >"$work/$arch" &
done
# The AArch64 program forced to its scalar path, on part of the tables.
awk '$5 == -30000 || $5 == 30000 || NR % 6 == 0' "$work/tables" >"$work/tables-part"
part=$(wc -l <"$work/tables-part")
SUNCOORD_SIMD=scalar RUNNER="$(pwd)/cmake/qemu_run.sh aarch64" sh .ci/same-bytes/program.sh \
    "$work/tables-part" "$(pwd)/build-cross-aarch64/suncoord" >"$work/aarch64-scalar" &
wait
# g++'s sha256 of those tables, for the comparison.
awk -F '\t' 'NR == FNR { want[$0] = 1; next } ($2 in want)' "$work/tables-part" "$work/g++" \
    >"$work/g++-part"

builds="g++ g++-scalar g++-sse2 g++-avx2 clang++ wine chromium chromium-scalar chromium-simd128"
builds="$builds python aarch64 ppc64le riscv64"
part_builds="aarch64-scalar"
status=0
for build in $builds $part_builds; do
    lines=$(wc -l <"$work/$build")
    expected=$count
    reference=g++
    case " $part_builds " in *" $build "*) expected=$part reference=g++-part ;; esac
    if [ "$lines" != "$expected" ]; then
        echo "70-same-bytes: $build printed $lines of the $expected tables" >&2
        status=1
    fi
    # One sha256 per table: every build's column the same as g++'s.
    if ! cmp -s "$work/$reference" "$work/$build"; then
        echo "70-same-bytes: $build differs from g++ on these tables:" >&2
        diff "$work/$reference" "$work/$build" | grep '^>' | cut -f2 | sed 's/^/  /' >&2 || true
        status=1
    fi
done
if [ "$status" = 0 ]; then
    echo "70-same-bytes: one sha256 per table for $builds (and $part_builds on $part of them):"
    echo "sha256                                                            format frame velocity time year month day lines step"
    tr '\t' ' ' <"$work/g++"
fi
echo "70-same-bytes: $count tables, $(($(date +%s) - start)) s"
exit "$status"
