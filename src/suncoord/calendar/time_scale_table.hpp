// SPDX-License-Identifier: MIT
// The time scales in one table: name and description. The public time-scale routines,
// the program's --time, the Python module and the page all read it. A new time scale is
// one row here, its conversion to TT in the positions, and its documentation
// (CONTRIBUTING.md).
#ifndef SUNCOORD_CALENDAR_TIME_SCALE_TABLE_HPP
#define SUNCOORD_CALENDAR_TIME_SCALE_TABLE_HPP

#include <cstddef>

#include "suncoord/time_scales.hpp"

namespace suncoord {

struct TimeScaleRow {
    TimeScale scale;
    const char* name;         // as --time, the records and the bindings name it
    const char* description;  // one line for a reader
};

inline constexpr TimeScaleRow TIME_SCALE_TABLE[] = {
    {TimeScale::tt, "tt", "Terrestrial Time, the uniform time of the theory"},
    {TimeScale::ut, "ut",
     "Universal Time (UT1); the theory is evaluated at TT = UT + Delta T"},
};

inline constexpr std::size_t TIME_SCALE_COUNT =
    sizeof TIME_SCALE_TABLE / sizeof TIME_SCALE_TABLE[0];

// The row of a time scale; the TT row for a value outside the enumeration.
const TimeScaleRow& time_scale_row(TimeScale scale);

}  // namespace suncoord

#endif
