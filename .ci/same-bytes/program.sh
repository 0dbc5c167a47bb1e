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
while read -r format frame velocity time year month day lines step extra; do
    speed=""
    [ "$velocity" = 1 ] && speed=--velocity
    date=""
    [ "$extra" = date-column ] && date=--date-column
    # shellcheck disable=SC2086 # RUNNER, speed and date are words or nothing
    sum=$($runner "$program" --format="$format" --frame="$frame" --time="$time" $speed $date \
        -q -- "$year" "$month" "$day" "$lines" "$step" </dev/null | tr -d '\r' | sha256sum)
    printf '%s\t%s %s %s %s %s %s %s %s %s%s\n' "${sum%% *}" "$format" "$frame" "$velocity" \
        "$time" "$year" "$month" "$day" "$lines" "$step" "${extra:+ $extra}"
done <"$tables"
