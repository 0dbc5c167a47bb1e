// SPDX-License-Identifier: MIT
// A table the program is asked for, as every door gives it: the command line, the
// dialogue, Python's table() and the page. Its span says which lines (the start, the step
// and the count); its options say how they are written (the format, the frame, the time
// scale and the velocity). parse.hpp reads and checks one; print_table.hpp prints it.
#ifndef SUNCOORD_PROGRAM_REQUEST_TABLE_REQUEST_HPP
#define SUNCOORD_PROGRAM_REQUEST_TABLE_REQUEST_HPP

#include <cstdint>

#include "suncoord/frames.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord::program {

// The format of the lines: the classic table line, CSV with a header line, JSON Lines,
// or Enhanced CSV (a commented YAML header, then CSV). Names: FORMAT_NAMES
// (formats.hpp); headers and line sources: FORMAT_TABLE (output/format_table.hpp).
enum class OutputFormat { table, csv, json, ecsv };

// How the lines are written.
struct TableOptions {
    OutputFormat format = OutputFormat::table;
    Frame frame = Frame::classic;       // axes of the coordinates and of the velocity
    TimeScale scale = TimeScale::tt;    // tt: the theory at the printed Julian Day; ut: at
                                        // that Julian Day plus Delta T
    bool velocity = false;              // add dX/dt, dY/dt, dZ/dt (AU/day)
    bool date_column = false;           // add the instant in ISO 8601 after the Julian Day
                                        // (CSV, JSON, ECSV; refused with the table format)
};

// The instant of line 0, as it was given: a calendar date (the Julian calendar before
// 1582 October 15, the Gregorian after; the dialogue takes any month, 13 being January of
// the next year) or a Julian Day, in the options' time scale.
struct TableStart {
    bool is_date = true;      // true: year, month, day; false: julian_day
    std::int64_t year = 0;    // astronomical numbering: 0 is 1 BC
    std::int64_t month = 1;   // 1 = January
    double day = 1.0;         // day of the month with fraction (days)
    double julian_day = 0.0;  // days

    static TableStart date(std::int64_t year, std::int64_t month, double day) {
        return TableStart{true, year, month, day, 0.0};
    }
    static TableStart at_julian_day(double jd) { return TableStart{false, 0, 1, 1.0, jd}; }
};

// Which lines: line i (0 <= i < count) is at Julian Day jd0 + (double) i * step, jd0
// that of the start.
struct TableSpan {
    TableStart start;
    double step = 0.0;       // days between lines
    std::int64_t count = 0;  // lines; 0 or less prints none
};

struct TableRequest {
    TableSpan span;
    TableOptions options;
};

// The Julian Day of line 0 (days): the start's Julian Day, or that of its date by
// julian_day_from_date. Year and month are those of a request that validate accepted or
// of the dialogue's 16-bit answers.
double start_julian_day(const TableStart& start);

// The dates of the lines, jd0 worked out once.
struct TableDates {
    double jd0;              // Julian Day of line 0 (days)
    double step;             // days between lines
    std::int64_t count;      // lines; 0 or less: none
};

TableDates table_dates(const TableSpan& span);

// The Julian Day of line `index`: jd0 + (double) index * step, formed afresh for every
// line, never by adding the step to the previous line's.
inline double table_julian_day(const TableDates& dates, std::int64_t index) {
    return dates.jd0 + static_cast<double>(index) * dates.step;
}

}  // namespace suncoord::program

#endif
