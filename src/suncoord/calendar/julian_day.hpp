// Calendar dates and Julian Days: Julian calendar before 1582 October 15,
// Gregorian calendar from then on.
#ifndef SUNCOORD_CALENDAR_JULIAN_DAY_HPP
#define SUNCOORD_CALENDAR_JULIAN_DAY_HPP

#include <cstdint>

#include "suncoord/export.hpp"

namespace suncoord {

// A calendar date with the fraction of the day.
struct CalendarDate {
    std::int16_t year;   // astronomical numbering: year 0 precedes year 1
    std::int16_t month;  // 1 = January ... 12 = December (others run through)
    double day;          // day of month; 1.0 is 0 h of the first, 1.5 its noon
};

// julian_day_from_date: the Julian Day of a calendar date.
//   date     year, month and day with fraction; Julian calendar before
//            1582 October 15.0, Gregorian from then on
//   returns  Julian Day, days (JD 0.0 is noon of -4712 January 1, Julian
//            calendar), on the time scale of the date given: for the theory
//            of the Sun a uniform one (Ephemeris Time, today TT)
// No range checks: day 0 is the last day of the previous month, month 13
// January of the next year, month 0 December of the previous one; the ten
// days 1582 October 5 to 14 that the reform skipped read as Julian.
// Source: the classical floor(365.25 Y) + floor(30.6001 (M + 1)) + D +
// 1720994.5 + B conversion, with the Gregorian correction B (as in Meeus,
// Astronomical Formulae for Calculators).
SUNCOORD_API double julian_day_from_date(CalendarDate date);

// date_from_julian_day: the calendar date of a Julian Day.
//   jd       Julian Day, days
//   returns  the calendar date with fractional day, always at least 1.0;
//            Julian calendar while jd + 0.5 < 2299161.0, Gregorian after.
//            Year and month keep the low 16 bits of their integer values; a
//            non-finite value converts to the integer 0, so a non-finite
//            Julian Day gives year 0, month -1 and a NaN day.
// Source: the inverse of julian_day_from_date in the same classical form.
SUNCOORD_API CalendarDate date_from_julian_day(double jd);

}  // namespace suncoord

#endif
