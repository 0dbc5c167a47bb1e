#!/bin/sh
# SPDX-License-Identifier: MIT
# The tables of the same-bytes check (.ci/checks/70-same-bytes.sh), one a line:
#   FORMAT FRAME VELOCITY(0|1) TIME YEAR MONTH DAY LINES STEP [date-column]
# Every format, frame, with and without velocity, tt and ut, over ten years of 1990-2000;
# then far dates in every format and frame, with velocity: the years -30000 and 30000,
# a step of 1e5 days, and steps of 1.8e9 days on each side, whose fourth lines are past
# the far dates' threshold (NaN throughout); then coordinates that are not numbers (a
# step of 1e300 days), in every format, with and without velocity; then utc in every
# format and frame, with velocity, across the leap second of 2016 December 31 and across
# 1960 January 1; then utc with the date column (date-column: --date-column) in csv,
# json and ecsv across that leap second: 23:59:59.272, 23:59:60.309 .. 00:00:00.691.
set -eu
formats="table csv json ecsv"
frames="classic j2000 ecliptic-j2000 b1950 date ecliptic-date"
for format in $formats; do
    for frame in $frames; do
        for velocity in 0 1; do
            for time in tt ut; do
                echo "$format $frame $velocity $time 1990 1 1.0 60 61.3"
            done
        done
    done
done
for format in $formats; do
    for frame in $frames; do
        echo "$format $frame 1 tt -30000 1 1.5 20 1826.25"
        echo "$format $frame 1 ut 30000 6 15.25 20 -1826.25"
        echo "$format $frame 1 tt 2000 1 1.5 30 100000"
        echo "$format $frame 1 tt 2000 1 1.5 4 1.8e9"
        echo "$format $frame 1 ut 2000 1 1.5 4 -1.8e9"
    done
done
for format in $formats; do
    for frame in classic date; do
        for velocity in 0 1; do
            echo "$format $frame $velocity tt 2000 1 1.5 3 1e300"
        done
    done
done
for format in $formats; do
    for frame in $frames; do
        echo "$format $frame 1 utc 2016 12 30.75 12 0.125"
        echo "$format $frame 1 utc 1959 12 25.0 20 1.5"
    done
done
echo "csv classic 0 utc 2016 12 31.99998 8 0.000004 date-column"
echo "json classic 1 utc 2016 12 31.99998 8 0.000004 date-column"
echo "ecsv date 1 utc 2016 12 31.99998 8 0.000004 date-column"
