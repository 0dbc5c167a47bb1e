// SPDX-License-Identifier: MIT
// suncoord: time scales. Delta T = TT - UT and the change from UT to TT.
#ifndef SUNCOORD_TIME_SCALES_HPP
#define SUNCOORD_TIME_SCALES_HPP

#include <cstddef>

#include "suncoord/export.hpp"

namespace suncoord {

// The time scale of a Julian Day.
//   tt  Terrestrial Time: the uniform time of the theory (Ephemeris Time when it was made)
//   ut  Universal Time (UT1): civil time, Earth rotation; TT = UT + Delta T
//   utc Coordinated Universal Time: the clocks' time; TT = UTC + (TAI - UTC) + 32.184 s
//       from 1960 on, UT1 before
enum class TimeScale { tt, ut, utc };

// time_scale_count: the number of time scales; time_scale_at(k) for k = 0 ..
// time_scale_count() - 1 gives each once, TT first (out of range: TT).
SUNCOORD_API std::size_t time_scale_count();
SUNCOORD_API TimeScale time_scale_at(std::size_t index);

// time_scale_name: the time scale's name as the command line and the records write it:
// "tt", "ut", "utc".
SUNCOORD_API const char* time_scale_name(TimeScale scale);

// time_scale_description: one line saying what the time scale is.
SUNCOORD_API const char* time_scale_description(TimeScale scale);

// time_scale_column: the name of the Julian Day's column in the records of the time scale
// (CSV header, JSON key, ECSV column): "jd_tt", "jd_ut", "jd_utc".
SUNCOORD_API const char* time_scale_column(TimeScale scale);

// time_scale_column_description: what that column holds, one line for a reader:
// "Julian Day, Terrestrial Time", "Julian Day, Universal Time (UT1)", "Julian Day,
// Coordinated Universal Time".
SUNCOORD_API const char* time_scale_column_description(TimeScale scale);

// time_scale_from_name: the time scale of a name of time_scale_name (exactly). False for
// any other name, and *scale is left as it was.
SUNCOORD_API bool time_scale_from_name(const char* name, TimeScale* scale);

// delta_t: Delta T = TT - UT1, seconds.
//
// Given:
//   jd_ut    Julian Day in UT1 (days)
// Returned:
//   TT - UT1 in seconds of time at that instant; NaN for NaN, +infinity for an infinite
//   Julian Day
// Notes:
//   By span of the UT year y (its fraction counted from January 1.0, Julian calendar
//   before 1582 October 15, Gregorian after):
//   - before -500 and from 2150 on: the long-term parabola -20 + 32 u^2 s, u = (y - 1820)/100;
//   - -500 to 1600: the polynomials of Espenak & Meeus fitted to Morrison & Stephenson;
//   - 1600 to 1620: a straight line from that polynomial to the first tabulated year;
//   - 1620 to 2025: the yearly values of The Astronomical Almanac and of IERS, linear in y;
//   - 2025 to 2150: the Espenak & Meeus forecast and its join to the parabola.
//   Uncertainty (one standard error): 636 s at -1000, 265 s at 0, 54 s at 1000, about 20 s
//   1300-1600, 5 s at 1700, 1 s at 1800, 0.1 s at 1900, well under 0.1 s 1955-2025; a
//   forecast after 2025 (seconds within years, minutes within centuries).
// Sources: Morrison & Stephenson (2004); Espenak & Meeus, Five Millennium Canon of Solar
//   Eclipses (2006); The Astronomical Almanac; IERS Earth orientation data.
SUNCOORD_API double delta_t(double jd_ut);

// julian_day_tt_from_ut: the Julian Day in TT of an instant given in UT1.
//
// Given:
//   jd_ut    Julian Day in UT1 (days)
// Returned:
//   jd_ut + delta_t(jd_ut) / 86400.0, Julian Day in TT (days)
SUNCOORD_API double julian_day_tt_from_ut(double jd_ut);

// tt_minus_utc: TT - UTC, seconds.
//
// Given:
//   jd_utc   Julian Day in UTC (days); on a day of UTC with a leap second its fraction
//            counts that day's seconds, 86401 of them (23:59:60.5 is 86400.5 / 86401 of
//            the day), as ERFA and astropy count them
// Returned:
//   TT - UTC at that instant (s): TAI - UTC of the published table (leap_seconds.hpp)
//   plus 32.184 s from 1960 January 1 on, TAI - UTC staying at its last value (37 s from
//   2017 January 1) after the table; before 1960, when there was no UTC, delta_t(jd_utc):
//   UTC is taken as UT1. NaN for NaN.
// Notes:
//   1960-1971: TAI - UTC grows by a rate and jumps by fractions of a second; the
//   instant's own seconds are counted as the day's, each (86400 + rate) / 86400 SI
//   seconds long.
SUNCOORD_API double tt_minus_utc(double jd_utc);

// julian_day_tt_from_utc: jd_utc + tt_minus_utc(jd_utc) / 86400.0, Julian Day in TT (days).
SUNCOORD_API double julian_day_tt_from_utc(double jd_utc);

// utc_day_length: the length of the day of UTC that holds jd_utc, in its own seconds:
// 86400, 86401 on a day that ends in a leap second, 86400 plus or minus a fraction on the
// days of 1961-1971 that end in a jump. 86400 before 1960 and after the table.
SUNCOORD_API double utc_day_length(double jd_utc);

// utc_start_julian_day: 2436934.5, 1960 January 1.0 UTC, the first instant of the table
// of TAI - UTC (days); before it UTC is taken as UT1.
SUNCOORD_API double utc_start_julian_day();

}  // namespace suncoord

#endif
