#!/bin/sh
# SPDX-License-Identifier: MIT
# The program built by g++ -O2, g++ -O0 and clang++ -O2 must print the same
# bytes for a fixed set of dialogues: every reference transcript input and
# long tables spanning the years -4000 to 6000.
set -eu
cd "$(dirname "$0")/../.."

jobs=$(nproc 2>/dev/null || echo 2)
builds="gcc-O2:g++:-O2 gcc-O0:g++:-O0 clang-O2:clang++:-O2"

# Configure and build the three at the same time.
pids=""
for build in $builds; do
    name=${build%%:*}
    rest=${build#*:}
    compiler=${rest%%:*}
    flags=${rest#*:}
    (cmake -S . -B "build-$name" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER="$compiler" \
        -DCMAKE_CXX_FLAGS="$flags" -DBUILD_TESTING=OFF -DSUNCOORD_WERROR=OFF >/dev/null &&
        cmake --build "build-$name" -j "$jobs" --target suncoord >/dev/null) &
    pids="$pids $!"
done
for pid in $pids; do
    wait "$pid"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/suncoord-compilers-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
cp tests/data/pins/dialogues/*.in "$work/in/"
# Year -4000 January 1.5 on, 3000 lines 1217.75 days apart (to 6002), the
# same span backwards from 6000 December 31.5, and 2000 lines with a step
# that is not a whole number of hours.
printf -- '-4000\n1\n1.5\n3000\n1217.75\n' >"$work/in/span-forward.in"
printf '6000\n12\n31.5\n3000\n-1217.75\n' >"$work/in/span-backward.in"
printf -- '-4000\n1\n1.5\n2000\n1826.2117\n' >"$work/in/span-fine.in"
# Answers out of range: whatever the arithmetic gives must not depend on
# the compiler either.
printf '2000\n1\n1e999\n3\n1\n' >"$work/in/day-infinite.in"
printf '2000\n1\n1.5\n3\n-1e999\n' >"$work/in/step-infinite.in"
printf -- '-99999\n1\n1.5\n3\n1\n' >"$work/in/year-minus-99999.in"
printf '2000\n1\n1.5\n100\n1e300\n' >"$work/in/step-1e300.in"

for build in $builds; do
    name=${build%%:*}
    mkdir "$work/$name"
    for input in "$work"/in/*.in; do
        "build-$name/suncoord" <"$input" >"$work/$name/$(basename "$input" .in).out"
    done
done

status=0
lines=$(cat "$work"/gcc-O2/*.out | wc -l)
for build in $builds; do
    name=${build%%:*}
    sum=$(cat "$work/$name"/*.out | sha256sum | cut -c1-16)
    printf '%-10s %3s dialogues, %6s lines, sha256 %s\n' "$name" \
        "$(ls "$work/$name" | wc -l)" "$(cat "$work/$name"/*.out | wc -l)" "$sum"
    for output in "$work/$name"/*.out; do
        reference="$work/gcc-O2/$(basename "$output")"
        if ! cmp -s "$reference" "$output"; then
            echo "  $(basename "$output" .out): differs from gcc-O2:"
            diff "$reference" "$output" | head -n 6 | sed 's/^/    /'
            status=1
        fi
    done
done
echo "span-forward, first and last lines (gcc-O2):"
LC_ALL=C sed 's/^.*-----> //' "$work/gcc-O2/span-forward.out" | sed -n '1p;$p'
if [ "$status" -ne 0 ]; then
    echo "the tables differ between compilers or optimisation levels"
    exit 1
fi
echo "all $lines lines identical across the three builds"
