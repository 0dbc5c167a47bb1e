#!/bin/sh
# SPDX-License-Identifier: MIT
# The sources keep their arithmetic exact without the project's floating-point
# flags, as a copy built by other means would compile them: with
#   g++     -O2 -march=native -ffp-contract=fast
#   clang++ -O3 -march=native -ffp-contract=fast
# (SUNCOORD_FP_FLAGS=OFF), the math room's tests against MPFR (every test of
# tests/math but the sweeps: on each path of vector lanes, the theory built on
# MPFR's functions, the committed sample of MPFR's results), the golden traces and
# the transcripts pass, and the proofs of the math room's bounds (ctest -L proof):
# they read the sources, not the build, so make test's run of them counts where it
# passed them all (.ci/passed-in-make-test.sh), else the g++ build runs them. And the
# library's objects hold no fused multiply-add but the exact products' (two_prod
# and, on x86-64, two_prod_hardware where the processor has an FMA): none at all
# in the objects of clang and of g++ compiled with SUNCOORD_NO_FMA; nor in an
# AArch64 one, which fuses by default, where its cross compiler is installed.
set -eu
cd "$(dirname "$0")/../.."

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
builds="gcc:g++:-O2 clang:clang++:-O3"

work=$(mktemp -d "${TMPDIR:-/tmp}/suncoord-fused-XXXXXX")
trap 'rm -rf "$work"' EXIT

# One FMA instruction of x86, AArch64, POWER or RISC-V per line of a disassembly.
fused_in() {
    "$1" -d --no-show-raw-insn "$2" |
        grep -cE '[[:space:]]v?f(n?m(add|sub)|madd|msub|nmadd|nmsub)[a-z0-9.]*([[:space:]]|$)' || true
}

# The library's sources, as CMakeLists.txt lists them.
sources=$(sed -n '/^add_library(suncoord_engine OBJECT/,/^foreach/p' CMakeLists.txt |
    grep -o 'src/suncoord/[A-Za-z0-9_/]*\.cpp')

status=0
# The tests ctest selects in $3 by the arguments that follow, as suite $2 of build $1:
# every one must run and pass (a proof without its tools is skipped, which fails here).
ctest_suite() {
    log="$work/$1-$2.log"
    label=$2
    directory=$3
    shift 3
    if ctest --test-dir "$directory" -j "$jobs" --output-on-failure "$@" >"$log" 2>&1 &&
        ! grep -q 'Not Run\|\*\*\*Skipped' "$log"; then
        echo "  $label: $(grep 'tests passed' "$log")"
    else
        echo "  $label failed (or was skipped):"
        tail -n 40 "$log" | sed 's/^/    /'
        status=1
    fi
}

# The objects of the library's sources compiled by $1 with the flags that follow hold
# no fused instruction ($2 disassembles).
no_fused_objects() {
    compiler=$1
    objdump=$2
    shift 2
    name=$(echo "$compiler $*" | tr -c 'A-Za-z0-9\n' '_')
    mkdir -p "$work/$name"
    count=0
    for source in $sources; do
        object="$work/$name/$(echo "$source" | tr / _).o"
        "$compiler" "$@" -std=c++20 -DSUNCOORD_BUILDING -DSUNCOORD_ALLOW_DEPRECATED \
            -Isrc -Iinclude -I"build-fused-gcc/include" -c "$source" -o "$object"
        n=$(fused_in "$objdump" "$object")
        if [ "$n" -ne 0 ]; then
            echo "  $source: $n fused instructions"
        fi
        count=$((count + n))
    done
    echo "$compiler $*: $count fused instructions in $(echo "$sources" | wc -w) objects"
    [ "$count" -eq 0 ] || status=1
}

for build in $builds; do
    name=${build%%:*}
    rest=${build#*:}
    compiler=${rest%%:*}
    level=${rest#*:}
    dir=build-fused-$name
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER="$compiler" \
        -DCMAKE_CXX_FLAGS="$level -march=native -ffp-contract=fast" -DSUNCOORD_FP_FLAGS=OFF \
        -DSUNCOORD_PYTHON=OFF -DSUNCOORD_WEB_TESTS=OFF -DSUNCOORD_WERROR=ON >/dev/null
    cmake --build "$dir" -j "$jobs" --target test_math test_lanes test_mpfr_theory test_mpfr_sample \
        suncoord_mpfr_sample_writer test_sun test_arguments test_frames suncoord \
        suncoord_trace_writer >/dev/null
    echo "== $compiler $level -march=native -ffp-contract=fast"
    # The math room's tests, the sweeps (minutes each) left to make test; its proofs
    # once.
    ctest_suite "$name" math "$dir/tests/math" -LE sweep
    if [ "$name" = gcc ]; then
        sh .ci/passed-in-make-test.sh proof | sed 's/^/  /' ||
            ctest_suite "$name" proofs "$dir" -L proof
    fi
    for test in "tests/test_sun:SunTrace*" "tests/test_arguments:ArgumentsTrace*" \
        "tests/test_frames:FramesTrace*"; do
        binary=${test%%:*}
        if "$dir/$binary" --gtest_filter="${test#*:}" --gtest_brief=1 >"$work/$name.log" 2>&1; then
            passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$work/$name.log")
            echo "  $(basename "$binary"): ${passed:-?} tests passed"
        else
            echo "  $(basename "$binary") failed:"
            tail -n 30 "$work/$name.log" | sed 's/^/    /'
            status=1
        fi
    done
    if sh tests/data/pins/refresh.sh --check "$dir" "$work/pins-$name" >"$work/$name.log" 2>&1; then
        echo "  golden traces and transcripts: unchanged"
    else
        echo "  golden traces and transcripts differ:"
        tail -n 30 "$work/$name.log" | sed 's/^/    /'
        status=1
    fi
done

echo "== fused instructions in the library's objects"
no_fused_objects clang++ objdump -O3 -march=native -ffp-contract=fast -DSUNCOORD_NO_FMA
no_fused_objects g++ objdump -O2 -march=native -ffp-contract=fast -DSUNCOORD_NO_FMA
if command -v aarch64-linux-gnu-g++ >/dev/null 2>&1 && command -v aarch64-linux-gnu-objdump >/dev/null 2>&1; then
    no_fused_objects aarch64-linux-gnu-g++ aarch64-linux-gnu-objdump -O2 -DSUNCOORD_NO_FMA
fi

if [ "$status" -ne 0 ]; then
    echo "a build without the project's floating-point flags is not exact"
    exit 1
fi
echo "the sources are exact without the project's floating-point flags"
