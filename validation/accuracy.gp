# SPDX-License-Identifier: MIT
# Angular error of the table against the year, from the series file of
# `suncoord_validate report`. Use: gnuplot -e "series='FILE'; output='PNG'" accuracy.gp
set terminal pngcairo size 1000,500 font "sans,10"
set output output
set title "suncoord against ERFA eraEpv00 (mean equator and equinox of J2000.0, JD as TT)"
set xlabel "year"
set ylabel "angular error (arcsec)"
set xrange [1600:2400]
set xtics 100
set yrange [0:*]
set grid
set key off
plot series using 1:2 with dots linecolor rgb "#1f5fa8"
