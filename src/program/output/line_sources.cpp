// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/output/line_sources.hpp"

#include "suncoord/format.hpp"
#include "suncoord/position.hpp"
#include "suncoord/positions.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord::program {

namespace {

// A formatter's result as a length (the room is always enough).
std::size_t length_of(int written) { return written > 0 ? static_cast<std::size_t>(written) : 0; }

// Line `index` of the table as a record of that kind: its printed Julian Day, then the
// position, and the rates with_velocity, at that instant (the library changes the time
// scale's Julian Day to TT).
template <RecordFormat format, bool with_velocity>
std::size_t record_line(const TableLines& table, std::int64_t index, char* line) {
    const double jd = table_julian_day(table.dates, index);
    const Frame frame = table.options.frame;
    const TimeScale scale = table.options.scale;
    const bool date = table.options.date_column;
    const std::size_t room = record_max_length(format, with_velocity, date) + 1;
    if (!with_velocity) {
        const Vector3 position = sun_coordinates(jd, frame, scale);
        return length_of(format_record(line, room, format, scale, jd, position, nullptr, date));
    }
    // The position and its rates from one evaluation of the theory, on this thread.
    double state[6];
    sun_state_array(&jd, state, 1, frame, scale, 1);
    const Vector3 position{state[0], state[1], state[2]};
    const Vector3 velocity{state[3], state[4], state[5]};
    return length_of(format_record(line, room, format, scale, jd, position, &velocity, date));
}

}  // namespace

std::size_t table_line(const TableLines& table, std::int64_t index, char* line) {
    return record_line<RecordFormat::table, false>(table, index, line);
}

std::size_t table_line_with_velocity(const TableLines& table, std::int64_t index, char* line) {
    return record_line<RecordFormat::table, true>(table, index, line);
}

std::size_t csv_row(const TableLines& table, std::int64_t index, char* line) {
    return record_line<RecordFormat::csv, false>(table, index, line);
}

std::size_t csv_row_with_velocity(const TableLines& table, std::int64_t index, char* line) {
    return record_line<RecordFormat::csv, true>(table, index, line);
}

std::size_t json_record(const TableLines& table, std::int64_t index, char* line) {
    return record_line<RecordFormat::json, false>(table, index, line);
}

std::size_t json_record_with_velocity(const TableLines& table, std::int64_t index, char* line) {
    return record_line<RecordFormat::json, true>(table, index, line);
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
