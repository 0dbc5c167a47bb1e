// Delta T = TT - UT, the difference between Terrestrial Time and Universal
// Time, and the change of time scale it gives.
//
// Built from published figures, by span of the (UT) year y:
// - before -500 and from 2150 on: the long-term parabola of Morrison &
//   Stephenson (2004), -20 + 32 u^2 s with u = (y - 1820) / 100;
// - -500 to 500 and 500 to 1600: the two sixth-degree polynomials of
//   Espenak & Meeus (Five Millennium Canon of Solar Eclipses, 2006), fitted
//   to the values of Morrison & Stephenson (2004, Table 1) derived from
//   historical eclipses;
// - 1600 to 1620: a straight line from that polynomial's value at 1600 to
//   the first value of the table;
// - 1620 to 2025: the yearly table of calendar/delta_t_table.hpp (The
//   Astronomical Almanac, then IERS), interpolated linearly in the year;
// - 2025 to 2050: the Espenak & Meeus forecast 62.92 + 0.32217 t +
//   0.005589 t^2 s (t = y - 2000), plus the difference between the table's
//   last value and that forecast at 2025, fading linearly to nothing at 2050;
// - 2050 to 2150: the Espenak & Meeus join -20 + 32 u^2 - 0.5628 (2150 - y).
// Where two pieces meet they differ by 0.02 s (at -500), 0.09 s (500) and
// under 0.001 s elsewhere.
//
// Uncertainty (one standard error, Morrison & Stephenson 2004 and
// Stephenson & Houlden 1986, as given by Espenak & Meeus): 636 s at -1000,
// 431 s at -500, 265 s at 0, 139 s at 500, 54 s at 1000, 31 s at 1200,
// about 20 s from 1300 to 1600, 5 s at 1700, 1 s at 1800, 0.1 s at 1900 and
// well under 0.1 s from 1955 to 2025. Beyond 2025 the value is a forecast,
// off by a second or more within a few years and by minutes within a few
// centuries; before -1000 the parabola's error grows as 0.8 u^2 s or more.
#ifndef SUNCOORD_CALENDAR_DELTA_T_HPP
#define SUNCOORD_CALENDAR_DELTA_T_HPP

#include "suncoord/export.hpp"

namespace suncoord {

// jd_ut: Julian Day in Universal Time (UT1). Returns Delta T = TT - UT1 in
// seconds at that instant. The year y is the UT calendar year and its
// fraction, counted from January 1.0 (Julian calendar before 1582 October 15,
// Gregorian after, as julian_day_from_date). A NaN gives a NaN; an infinite
// Julian Day gives +infinity.
SUNCOORD_API double delta_t(double jd_ut);

// jd_ut: Julian Day in UT1. Returns the Julian Day in TT of the same
// instant, jd_ut + delta_t(jd_ut) / 86400.0 (days).
SUNCOORD_API double julian_day_tt_from_ut(double jd_ut);

}  // namespace suncoord

#endif
