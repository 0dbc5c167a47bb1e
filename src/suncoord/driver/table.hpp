// The table lines: Julian Day and the Sun's X, Y, Z.
#ifndef SUNCOORD_DRIVER_TABLE_HPP
#define SUNCOORD_DRIVER_TABLE_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "suncoord/calendar/julian_day.hpp"
#include "suncoord/format/table_line.hpp"
#include "suncoord/frames/vector3.hpp"

namespace suncoord {

// Everything the dialogue asks for.
struct TableRequest {
    CalendarDate start;       // start date
    std::int16_t line_count;  // lines to print; 0 or less prints none
    double step;              // days between lines
};

// Writes the table for request to out: line i has JD = JD0 + (double) i * step,
// JD0 = julian_day_from_date(request.start). Stops at the first failed
// write. Returns true when every line was written.
bool write_table(std::FILE* out, const TableRequest& request);

// Writes `count` table lines to out (none when count is 0 or less): line i
// has JD = jd0 + (double) i * step. Stops at the first failed write.
// Returns true when every line was written.
bool write_table_lines(std::FILE* out, double jd0, std::int64_t count, double step);

}  // namespace suncoord

#endif
