// SPDX-License-Identifier: MIT
// The one description of the table to print: its dates, its format, its frame, the
// velocity and the time scale. The command line and the dialogue fill it; the writer
// prints it.
#ifndef SUNCOORD_PROGRAM_OUTPUT_TABLE_DESCRIPTION_HPP
#define SUNCOORD_PROGRAM_OUTPUT_TABLE_DESCRIPTION_HPP

#include <cstdint>

#include "suncoord/frames.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord {

// --format: the classic table line, CSV with a header line, JSON Lines, or Enhanced CSV
// (a commented YAML header, then CSV).
enum class OutputFormat { table, csv, json, ecsv };

struct TableDescription {
    double jd0 = 0.0;        // Julian Day of line 0 (days), in `time`
    double step = 0.0;       // days between lines
    std::int64_t count = 0;  // lines; 0 or less prints none
    OutputFormat format = OutputFormat::table;
    Frame frame = Frame::classic;    // axes of the coordinates and of the velocity
    bool velocity = false;           // add dX/dt, dY/dt, dZ/dt (AU/day)
    TimeScale time = TimeScale::tt;  // tt: the theory at the printed Julian Day; ut: at
                                     // that Julian Day plus Delta T
};

// The Julian Day of line `index`: jd0 + (double) index * step, formed afresh for every
// line, never by adding the step to the previous line's.
inline double table_julian_day(const TableDescription& table, std::int64_t index) {
    return table.jd0 + static_cast<double>(index) * table.step;
}

// The classic table: TT, the classic frame, the classic line, no velocity.
inline bool is_classic_table(const TableDescription& table) {
    return table.format == OutputFormat::table && table.frame == Frame::classic &&
           !table.velocity && table.time == TimeScale::tt;
}

}  // namespace suncoord

#endif
