// SPDX-License-Identifier: MIT
// suncoord: calendar dates and Julian Days.
#ifndef SUNCOORD_CALENDAR_HPP
#define SUNCOORD_CALENDAR_HPP

#include <cstdint>

#include "suncoord/export.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord {

// A calendar date with the fraction of the day.
struct CalendarDate {
    int year;    // astronomical numbering: year 0 is 1 BC, -1 is 2 BC
    int month;   // 1 = January ... 12 = December
    double day;  // day of the month with fraction: 1.0 is 0 h of the first, 1.5 its noon
};

// julian_day_from_date: the Julian Day of a calendar date.
//
// Given:
//   date     year, month, day with fraction; Julian calendar before 1582 October 15.0,
//            Gregorian from then on
// Returned:
//   Julian Day (days; JD 0.0 is noon of -4712 January 1, Julian calendar), on the time
//   scale of the date given (TT for the Sun's position, UT for a civil date)
// Notes:
//   No range checks, as the classical formula: day 0 is the last day of the previous
//   month, month 13 January of the next year, month 0 December of the previous one; the
//   ten days 1582 October 5 to 14 that the reform skipped read as Julian. The formula is
//   meant for months 1 to 12; other months give what its arithmetic gives.
//   Exact to the last bit for |year| < 2^31 (the intermediate values are integers and
//   halves below 2^53).
// Source: the classical floor(365.25 Y) + floor(30.6001 (M + 1)) + D + 1720994.5 + B
//   conversion with the Gregorian correction B (Meeus, Astronomical Formulae for
//   Calculators).
SUNCOORD_API double julian_day_from_date(CalendarDate date);

// date_from_julian_day: the calendar date of a Julian Day.
//
// Given:
//   jd       Julian Day (days), any time scale
// Returned:
//   the date with fractional day (at least 1.0): Julian calendar while jd + 0.5 <
//   2299161.0, Gregorian after. When jd is not finite, or its year does not fit an int,
//   year 0, month 0 and a NaN day.
// Source: the inverse of julian_day_from_date in the same classical form (Meeus).
SUNCOORD_API CalendarDate date_from_julian_day(double jd);

// A date of the proleptic Gregorian calendar and a time of day to the millisecond.
struct DateTime {
    std::int64_t year;  // astronomical numbering: year 0 is 1 BC
    int month;          // 1 .. 12
    int day;            // 1 .. the month's length
    int hour;           // 0 .. 23
    int minute;         // 0 .. 59
    int second;         // 0 .. 59; 60 inside a leap second of UTC
    int millisecond;    // 0 .. 999
};

// The years a DateTime is given for: those of ISO 8601 with up to nine digits.
inline constexpr std::int64_t DATE_TIME_MIN_YEAR = -999999999;
inline constexpr std::int64_t DATE_TIME_MAX_YEAR = 999999999;

// date_time_from_julian_day: the date and time of day, to the millisecond, nearest a
// Julian Day.
//
// Given:
//   jd       Julian Day (days) in the time scale `scale`
//   scale    tt and ut: every day lasts 86400 s; utc: a day lasts utc_day_length's
//            seconds, 86401 on a day that ends in a leap second, so that its last second
//            is 23:59:60 (the fraction of jd past 0 h counts that day's seconds)
// Returned:
//   true and *out: the millisecond nearest jd, formed exactly from its binary value; a
//   Julian Day halfway between two milliseconds takes the later one. The calendar is the
//   proleptic Gregorian one (no Julian calendar before 1582 October 15).
//   false, *out unchanged: jd not finite, or a year outside DATE_TIME_MIN_YEAR ..
//   DATE_TIME_MAX_YEAR.
// Notes:
//   In UTC, on the days of 1961-1971 that end in a jump of a fraction of a second, the
//   day's length is not a whole number of milliseconds in binary: the product is formed
//   to 1e-20 ms there.
SUNCOORD_API bool date_time_from_julian_day(double jd, TimeScale scale, DateTime* out);

}  // namespace suncoord

#endif
