// The table as the options make it: the format of its lines, the frame of
// the coordinates, the velocity and the time scale of the Julian Days.
#ifndef SUNCOORD_DRIVER_TABLE_OUTPUT_HPP
#define SUNCOORD_DRIVER_TABLE_OUTPUT_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "suncoord/driver/command_line.hpp"
#include "suncoord/frames.hpp"

namespace suncoord {

struct TableOutput {
    double jd0;           // Julian Day of line 0 (in `time`), days
    double step;          // days between lines
    OutputFormat format;  // table, csv or json
    Frame frame;          // axes of the coordinates and of the velocity
    bool velocity;        // add dX/dt, dY/dt, dZ/dt (AU/day)
    TimeScale time;       // tt: the theory at the printed Julian Day; ut:
                          // at that Julian Day plus delta_t
};

// The classic table: TT, the classic frame, the classic line.
bool is_classic_output(const TableOutput& output);

// Formats line `index` of the table into line (room for
// TABLE_OUTPUT_LINE_MAX + 1 bytes) and returns its length, line feed
// included. Line i is for JD = jd0 + (double) i * step in output.time; the
// theory is evaluated at JD (TT) or at julian_day_tt_from_ut(JD) (UT).
// With --velocity the table format has three more columns, " %12.9f".
std::size_t format_output_line(const TableOutput& output, std::int64_t index, char* line);

// The longest line format_output_line writes, line feed included.
inline constexpr std::size_t TABLE_OUTPUT_LINE_MAX = 3000;

// Writes the header line of the format (CSV only; nothing for the others),
// then `count` lines on `jobs` worker threads (0: one per usable core).
// Returns false at the first failed write.
bool write_table_output(std::FILE* out, const TableOutput& output, std::int64_t count, int jobs);

}  // namespace suncoord

#endif
