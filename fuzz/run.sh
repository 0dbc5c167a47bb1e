#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang++ (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs each of them, all at
# the same time, for the given number of seconds from the committed seed
# corpus. Fails when a target finds a crash or a broken property.
#
#   sh fuzz/run.sh [seconds] [work directory]
#
# Without a work directory the corpus grows in a temporary copy that is
# removed afterwards; with one, it grows there from run to run.
set -eu
cd "$(dirname "$0")/.."

seconds=${1:-30}
build=build-fuzz
targets="integer_answer real_answer dialogue table_line records"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSUNCOORD_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
for target in $targets; do
    cmake --build "$build" -j "$jobs" --target "fuzz_$target" >/dev/null
done

if [ $# -ge 2 ]; then
    work=$2
    mkdir -p "$work"
    keep=yes
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/suncoord-fuzz-XXXXXX")
    keep=no
fi

pids=""
for target in $targets; do
    mkdir -p "$work/$target"
    cp fuzz/corpus/"$target"/* "$work/$target/"
    case $target in
        dialogue) max_len=4096 ;;
        table_line | records) max_len=64 ;;
        *) max_len=512 ;;
    esac
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$work/$target-" "$work/$target" \
        >"$work/$target.log" 2>&1 &
    pids="$pids $!"
done

failed=""
set -- $pids
for target in $targets; do
    if ! wait "$1"; then
        failed="$failed $target"
    fi
    shift
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
    corpus=$(ls "$work/$target" | wc -l)
    printf '%-16s %12s executions in %s s, corpus %s inputs\n' \
        "$target" "${executions:-?}" "$seconds" "$corpus"
done

if [ -n "$failed" ]; then
    for target in $failed; do
        echo "== fuzz_$target failed; its log ends:"
        tail -n 40 "$work/$target.log"
        for artifact in "$work/$target"-*; do
            [ -e "$artifact" ] || continue
            echo "== input $artifact:"
            od -An -c "$artifact" | head -n 20
        done
    done
    echo "fuzzing found a fault; inputs and logs kept in $work"
    exit 1
fi
if [ "$keep" = no ]; then
    rm -rf "$work"
fi
