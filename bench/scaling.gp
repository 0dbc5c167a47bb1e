# SPDX-License-Identifier: MIT
# Lines per second of the 1,000,000-line table against the worker threads,
# from the series file of `suncoord_bench --scaling-series=FILE` ("threads
# lines_per_second" lines, one thread first).
# Use: gnuplot -e "series='FILE'; output='PNG'; cores=N" scaling.gp
set terminal pngcairo size 800,500 font "sans,10"
set output output
set title sprintf("suncoord: the 1,000,000-line table into /dev/null (%d cores available)", cores)
set xlabel "worker threads"
set ylabel "table lines per second"
set xrange [0:*]
set yrange [0:*]
set format y "%.1s%c"
set grid
set key top left
set style data linespoints
# The ideal: the one-thread rate times the threads.
stats series every ::0::0 using 2 nooutput
one = STATS_max
plot series using 1:2 title "measured" pointtype 7 linecolor rgb "#1f5fa8", \
     series using 1:($1 * one) title "one thread x threads" with lines dashtype 2 linecolor rgb "#888888"
