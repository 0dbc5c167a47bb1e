// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/request/table_request.hpp"

#include "suncoord/calendar.hpp"

namespace suncoord::program {

double start_julian_day(const TableStart& start) {
    if (!start.is_date) {
        return start.julian_day;
    }
    // The casts narrow the 64-bit year and month to int, so both must already fit it; day keeps
    // its fraction.
    return julian_day_from_date(
        CalendarDate{static_cast<int>(start.year), static_cast<int>(start.month), start.day});
}

// A count of 0 or less passes through unchanged.
TableDates table_dates(const TableSpan& span) {
    return TableDates{start_julian_day(span.start), span.step, span.count};
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
