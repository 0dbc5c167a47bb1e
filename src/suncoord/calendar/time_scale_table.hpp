// SPDX-License-Identifier: MIT
// The time scales in one table: name, description, the Julian Day's column and the change
// to TT. The public time-scale routines, the positions for a time scale, the records, the
// program's --time and ECSV header, the Python module and the page all read it. A new time scale is one row here, its conversion to
// TT, and its documentation (CONTRIBUTING.md).
#ifndef SUNCOORD_CALENDAR_TIME_SCALE_TABLE_HPP
#define SUNCOORD_CALENDAR_TIME_SCALE_TABLE_HPP

#include <cstddef>

#include "suncoord/time_scales.hpp"

namespace suncoord::detail {

struct TimeScaleRow {
    TimeScale scale;
    const char* name;                    // as --time, the records and the bindings name it
    const char* description;             // one line for a reader
    const char* column;                  // the Julian Day's column in the records
    const char* column_description;      // what that column holds, for a reader
    double (*julian_day_tt)(double jd);  // the Julian Day in TT of jd in this scale
};

// The Julian Day in TT of a Julian Day in TT: jd itself.
double julian_day_tt_from_tt(double jd);

inline constexpr TimeScaleRow TIME_SCALE_TABLE[] = {
    {TimeScale::tt, "tt", "Terrestrial Time, the uniform time of the theory", "jd_tt",
     "Julian Day, Terrestrial Time", julian_day_tt_from_tt},
    {TimeScale::ut, "ut",
     "Universal Time (UT1); the theory is evaluated at TT = UT + Delta T", "jd_ut",
     "Julian Day, Universal Time (UT1)", julian_day_tt_from_ut},
    {TimeScale::utc, "utc",
     "Coordinated Universal Time; TT = UTC + leap seconds + 32.184 s (UT1 before 1960)",
     "jd_utc", "Julian Day, Coordinated Universal Time", julian_day_tt_from_utc},
};

inline constexpr std::size_t TIME_SCALE_COUNT =
    sizeof TIME_SCALE_TABLE / sizeof TIME_SCALE_TABLE[0];

// The row of a time scale; the TT row for a value outside the enumeration.
const TimeScaleRow& time_scale_row(TimeScale scale);

}  // namespace suncoord::detail

#endif
