// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include <cstring>

#include "suncoord/calendar/time_scale_table.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord::detail {

// Searches by the scale field, not by position, so rows need not follow the enumeration's order.
// The reference is to the table itself, which lives as long as the program.
const TimeScaleRow& time_scale_row(TimeScale scale) {
    for (const TimeScaleRow& row : TIME_SCALE_TABLE) {
        if (row.scale == scale) {
            return row;
        }
    }
    // Row 0 must stay the TT row: this fallback and the one in time_scale_at both rely on it.
    return TIME_SCALE_TABLE[0];
}

// Gives the TT row a function to point at, so that julian_day_tt is never null in the table.
double julian_day_tt_from_tt(double jd) { return jd; }

}  // namespace suncoord::detail

namespace suncoord {

using namespace detail;

std::size_t time_scale_count() { return TIME_SCALE_COUNT; }

TimeScale time_scale_at(std::size_t index) {
    // With three rows, index 2 gives utc and 3 falls back to tt.
    return index < TIME_SCALE_COUNT ? TIME_SCALE_TABLE[index].scale : TIME_SCALE_TABLE[0].scale;
}

const char* time_scale_name(TimeScale scale) { return time_scale_row(scale).name; }

const char* time_scale_description(TimeScale scale) { return time_scale_row(scale).description; }

const char* time_scale_column(TimeScale scale) { return time_scale_row(scale).column; }

const char* time_scale_column_description(TimeScale scale) {
    return time_scale_row(scale).column_description;
}

// Matches the whole name, case included: "utc" passes over the "ut" row, and "UTC" matches none.
// On false, *scale keeps its value.
bool time_scale_from_name(const char* name, TimeScale* scale) {
    if (name == nullptr || scale == nullptr) {
        return false;
    }
    for (const TimeScaleRow& row : TIME_SCALE_TABLE) {
        if (std::strcmp(name, row.name) == 0) {
            *scale = row.scale;
            return true;
        }
    }
    return false;
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
