#!/bin/sh
# SPDX-License-Identifier: MIT
# The sha256 of each table of TABLES as PROGRAM prints it (run by the words of RUNNER
# first, if set: "sh cmake/wine_run.sh"), CR LF taken as LF:
#   [RUNNER=...] program.sh TABLES PROGRAM
# One line per table: the sha256, a tab, the table's line of TABLES.
set -eu
tables=$1
program=$2
runner=${RUNNER:-}
while read -r format frame velocity time year month day lines step; do
    speed=""
    [ "$velocity" = 1 ] && speed=--velocity
    # shellcheck disable=SC2086 # RUNNER and speed are words or nothing
    sum=$($runner "$program" --format="$format" --frame="$frame" --time="$time" $speed -q \
        -- "$year" "$month" "$day" "$lines" "$step" </dev/null | tr -d '\r' | sha256sum)
    printf '%s\t%s %s %s %s %s %s %s %s %s\n' "${sum%% *}" "$format" "$frame" "$velocity" \
        "$time" "$year" "$month" "$day" "$lines" "$step"
done <"$tables"
