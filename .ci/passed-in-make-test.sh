#!/bin/sh
# SPDX-License-Identifier: MIT
# Whether make test in build tree BUILD (default build) ran and passed every test of
# ctest label LABEL, none skipped: what its log (BUILD/test.log) says of each test the
# tree defines with that label. A check that would run the same tests again on the same
# inputs runs them only when this fails (a tree without them, or a check run alone).
#   .ci/passed-in-make-test.sh LABEL [BUILD]
set -u
label=$1
build=${2:-build}
log=$build/test.log
[ -f "$log" ] || exit 1
names=$(ctest --test-dir "$build" -N -L "$label" 2>/dev/null |
    sed -n 's/^ *Test *#[0-9]*: \(.*\)$/\1/p')
[ -n "$names" ] || exit 1
for name in $names; do
    grep -Eq "Test +#[0-9]+: $name \.+ +Passed " "$log" || exit 1
done
echo "$(echo "$names" | wc -w) tests of label $label passed in make test ($log)"
