// SPDX-License-Identifier: MIT
// The classic program's conversions: 16-bit integers, the degrees-minutes-seconds split
// and the calendar date with 16-bit fields, as the program of the dialogue had them.
#ifndef SUNCOORD_CALENDAR_CLASSIC_HPP
#define SUNCOORD_CALENDAR_CLASSIC_HPP

#include <cstdint>

namespace suncoord::detail {

// An angle split into whole degrees, whole minutes and seconds of arc.
struct DegMinSec {
    std::int16_t degrees;  // 0 ... 360
    std::int16_t minutes;  // 0 ... 59
    double seconds;        // seconds of arc with fraction, [0, 60)
};

// split_degrees: an angle as degrees, minutes and seconds.
//   angle    degrees, any value
//   returns  the angle reduced to [0, 360] degrees (fmod(angle, 360.0), plus
//            360.0 when that is below zero), split by truncation into whole
//            degrees and minutes; the seconds keep the fraction, unrounded.
//            A negative angle so small that adding 360.0 rounds to 360.0
//            gives 360 degrees. A non-finite angle gives 0 degrees,
//            0 minutes and NaN seconds.
DegMinSec split_degrees(double angle);

// truncate_to_int16: a double as a 16-bit integer.
//   value    any double
//   returns  the low 16 bits, as a signed value, of value truncated towards
//            zero; NaN and the infinities give 0
std::int16_t truncate_to_int16(double value);

// A calendar date as the classic program held it: 16-bit year and month.
struct ClassicDate {
    std::int16_t year;
    std::int16_t month;
    double day;
};

// The steps of the inverse conversion of date_from_julian_day (Meeus) that both forms
// share: Q and E (whole numbers) give the year and the month, day the day with fraction.
struct DateParts {
    double Q;
    double E;
    double day;
};
DateParts date_parts_of(double jd);

// classic_date_from_julian_day: date_from_julian_day with the classic fields.
//   jd       Julian Day, days
//   returns  year and month keep the low 16 bits of their integer values; a
//            non-finite value converts to the integer 0, so a non-finite
//            Julian Day gives year 0, month -1 and a NaN day.
ClassicDate classic_date_from_julian_day(double jd);

}  // namespace suncoord::detail

#endif
