#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs every command of the README's code blocks marked runnable (an HTML comment
# "<!-- runnable -->" on the line before the block) and compares what it prints with the
# lines that follow it in the block. "build/suncoord" at the start of a command is the
# program of this build.
# Usage: readme_test.sh README PROGRAM
set -u
readme=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$(dirname "$readme")" || exit 1

# Split the runnable blocks into numbered command and expected-output files.
awk -v dir="$work" '
    /^<!-- runnable -->$/ { marked = 1; next }
    /^```/ {
        if (inside) { inside = 0; next }
        if (marked) { inside = 1; marked = 0; next }
    }
    { marked = 0 }
    inside && /^\$ / { n++; print substr($0, 3) > (dir "/" n ".cmd"); printf "" > (dir "/" n ".expected"); next }
    inside && n > 0 { print > (dir "/" n ".expected") }
' "$readme"

count=0
failed=0
for cmd in "$work"/*.cmd; do
    [ -e "$cmd" ] || break
    count=$((count + 1))
    base=${cmd%.cmd}
    line=$(cat "$cmd")
    case $line in
    build/suncoord*) line="\"$program\"${line#build/suncoord}" ;;
    esac
    sh -c "$line" > "$base.out" 2>&1
    if ! cmp -s "$base.expected" "$base.out"; then
        echo "FAIL: $(cat "$cmd")"
        diff "$base.expected" "$base.out" || true
        failed=$((failed + 1))
    fi
done
if [ "$count" -eq 0 ]; then
    echo "FAIL: no runnable command in $readme"
    exit 1
fi
echo "$count runnable commands of the README, $failed failed"
[ "$failed" -eq 0 ]
