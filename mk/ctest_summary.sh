#!/bin/sh
# SPDX-License-Identifier: MIT
# make test: every test of the build tree, their output in BUILD/test.log,
# and one line at the end: how many passed, were skipped and failed. A
# failure prints the log first. Exit status: that of ctest.
#   mk/ctest_summary.sh BUILD JOBS [NAME CTEST-ARGUMENTS...]
# make check gives its name and the labels it leaves out (BUILD/check.log).
set -u
build=$1
jobs=$2
name=${3:-test}
if [ $# -ge 3 ]; then shift 3; else shift $#; fi
log=$build/$name.log
start=$(date +%s)
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" "$@" >"$log" 2>&1
status=$?
seconds=$(($(date +%s) - start))
total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of [0-9]*$/\1/p' "$log" | tail -n 1)
skipped=$(grep -c '^[[:space:]]*[0-9]* - .* (Skipped)$' "$log")
if [ $status -ne 0 ]; then
    cat "$log"
fi
if [ -z "$total" ]; then
    echo "make $name: no tests ran (see $log)"
    exit 1
fi
echo "make $name: $((total - failed - skipped)) passed, $skipped skipped, $failed failed" \
    "of $total tests in ${seconds} s (log: $log)"
exit $status
