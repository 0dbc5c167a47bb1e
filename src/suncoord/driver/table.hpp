// The table lines: Julian Day and the Sun's X, Y, Z.
#ifndef SUNCOORD_DRIVER_TABLE_HPP
#define SUNCOORD_DRIVER_TABLE_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "suncoord/calendar/julian_day.hpp"
#include "suncoord/format/table_line.hpp"
#include "suncoord/frames.hpp"

namespace suncoord {

// Everything the dialogue asks for.
struct TableRequest {
    CalendarDate start;       // start date
    std::int16_t line_count;  // lines to print; 0 or less prints none
    double step;              // days between lines
};

// Writes the table for request to out: line i has JD = JD0 + (double) i * step,
// JD0 = julian_day_from_date(request.start). Stops at the first failed
// write. Returns true when every line was written. jobs as for
// write_table_lines.
bool write_table(std::FILE* out, const TableRequest& request, int jobs = 1);

// Writes `count` table lines to out (none when count is 0 or less): line i
// has JD = jd0 + (double) i * step. Stops at the first failed write.
// Returns true when every line was written. jobs: worker threads (0 or
// less: every core the process may use); the bytes are the same for every
// value. With 1, a single loop that allocates nothing. See write_lines
// (parallel_table.hpp) for the threads, the memory and the failures.
bool write_table_lines(std::FILE* out, double jd0, std::int64_t count, double step,
                       int jobs = 1);

}  // namespace suncoord

#endif
