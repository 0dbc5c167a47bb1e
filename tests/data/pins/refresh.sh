#!/bin/sh
# Rewrites the regression pins of this folder (the golden traces and
# transcripts) from a build, so that an intended change to the theory or the
# program shows as a diff to review (../README.md says when that is allowed):
#   trace_sun.txt, trace_sun_wide.txt   the same Julian Days, every field from
#                                       the library's routines
#                                       (suncoord_trace_writer)
#   dialogues/NAME.out                  the program's bytes for NAME.in
#   help.txt                            what suncoord --help prints
#
#   refresh.sh BUILD             rewrite the files here (make golden)
#   refresh.sh --check BUILD DIR write them into DIR and compare with the
#                                files here; exit status 1 if any differs
# BUILD is a build tree with the tests (the program and the trace writer
# built). A Windows build tree's programs run under an emulator:
# SUNCOORD_REFRESH_RUN names the command that runs them (the build's Wine
# runner) and SUNCOORD_REFRESH_SUFFIX their suffix (.exe); their CR LF line
# ends are compared as LF. The days of the traces and the answers of the transcripts are
# kept. Nothing in ../references is read or written.
set -eu

data=$(cd "$(dirname "$0")" && pwd)
check=no
if [ "${1:-}" = --check ]; then
    check=yes
    shift
fi
[ $# -ge 1 ] || { echo "usage: refresh.sh [--check] BUILD [DIR]" >&2; exit 2; }
build=$1
if [ $check = yes ]; then
    [ $# -eq 2 ] || { echo "usage: refresh.sh --check BUILD DIR" >&2; exit 2; }
    out=$2
    rm -rf "$out"
else
    out=$data
fi
run=${SUNCOORD_REFRESH_RUN:-}
suffix=${SUNCOORD_REFRESH_SUFFIX:-}
program=$build/suncoord$suffix
writer=$build/tests/support/suncoord_trace_writer$suffix
for tool in "$program" "$writer"; do
    [ -x "$tool" ] || { echo "refresh.sh: $tool is not built" >&2; exit 1; }
done
mkdir -p "$out/dialogues"

for trace in trace_sun.txt trace_sun_wide.txt; do
    $run "$writer" "$data/$trace" "$out/$trace.new"
    mv "$out/$trace.new" "$out/$trace"
done
count=0
for answers in "$data"/dialogues/*.in; do
    name=$(basename "$answers" .in)
    $run "$program" < "$answers" > "$out/dialogues/$name.out.new" ||
        { echo "refresh.sh: the program failed on $name.in" >&2; exit 1; }
    mv "$out/dialogues/$name.out.new" "$out/dialogues/$name.out"
    count=$((count + 1))
done
$run "$program" --help > "$out/help.txt.new" ||
    { echo "refresh.sh: suncoord --help failed" >&2; exit 1; }
mv "$out/help.txt.new" "$out/help.txt"

if [ $check = no ]; then
    echo "refresh.sh: rewrote trace_sun.txt, trace_sun_wide.txt, $count transcripts and help.txt"
    exit 0
fi
# same PIN FRESH: the files are the same (with a suffix, CR LF read as LF).
same() {
    if [ -n "$suffix" ]; then
        tr -d '\r' < "$2" | cmp -s "$1" -
    else
        cmp -s "$1" "$2"
    fi
}
differ=0
for trace in trace_sun.txt trace_sun_wide.txt; do
    same "$data/$trace" "$out/$trace" ||
        { echo "differs from a fresh refresh: tests/data/pins/$trace" >&2; differ=1; }
done
for answers in "$data"/dialogues/*.in; do
    name=$(basename "$answers" .in)
    same "$data/dialogues/$name.out" "$out/dialogues/$name.out" ||
        { echo "differs from a fresh refresh: tests/data/pins/dialogues/$name.out" >&2; differ=1; }
done
same "$data/help.txt" "$out/help.txt" ||
    { echo "differs from a fresh refresh: tests/data/pins/help.txt" >&2; differ=1; }
[ $differ -eq 0 ] || exit 1
echo "refresh.sh: the traces, $count transcripts and help.txt are those of this build"
