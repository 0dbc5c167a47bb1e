// SPDX-License-Identifier: MIT
#include "program/output/line_sources.hpp"

#include "suncoord/format.hpp"
#include "suncoord/position.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord {

namespace {

// The record kind of each format: ECSV's lines are CSV rows.
RecordFormat record_format_of(OutputFormat format) {
    switch (format) {
        case OutputFormat::csv:
        case OutputFormat::ecsv:
            return RecordFormat::csv;
        case OutputFormat::json:
            return RecordFormat::json;
        case OutputFormat::table:
            break;
    }
    return RecordFormat::table;
}

// A formatter's result as a length (the room is always enough).
std::size_t length_of(int written) { return written > 0 ? static_cast<std::size_t>(written) : 0; }

// Line `index` of the table: its printed Julian Day, then the position, and the rates
// with_velocity, at that instant (the time scale's Julian Day changed to TT by the
// library).
template <RecordFormat format, bool with_velocity>
std::size_t record_line(const TableDescription& table, std::int64_t index, char* line) {
    const double jd = table_julian_day(table, index);
    const Vector3 position = sun_coordinates(jd, table.frame, table.time);
    const std::size_t room = record_max_length(format, with_velocity) + 1;
    if (!with_velocity) {
        return length_of(format_record(line, room, format, table.time, jd, position, nullptr));
    }
    const Vector3 velocity = sun_velocity(jd, table.frame, table.time);
    return length_of(format_record(line, room, format, table.time, jd, position, &velocity));
}

template <RecordFormat format>
LineFormat line_format_of(bool with_velocity) {
    return with_velocity
               ? LineFormat{record_line<format, true>, record_max_length(format, true)}
               : LineFormat{record_line<format, false>, record_max_length(format, false)};
}

}  // namespace

LineFormat line_format_for(const TableDescription& table) {
    switch (record_format_of(table.format)) {
        case RecordFormat::csv:
            return line_format_of<RecordFormat::csv>(table.velocity);
        case RecordFormat::json:
            return line_format_of<RecordFormat::json>(table.velocity);
        case RecordFormat::table:
            break;
    }
    return line_format_of<RecordFormat::table>(table.velocity);
}

}  // namespace suncoord
