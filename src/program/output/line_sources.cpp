// SPDX-License-Identifier: MIT
#include "program/output/line_sources.hpp"

#include "suncoord/format.hpp"
#include "suncoord/position.hpp"

namespace suncoord {

namespace {

// Line `index` of the table: its printed Julian Day, and the position and the rates at
// that instant on the theory's time scale, TT (the rates only when asked for).
struct LineValues {
    double jd;
    Vector3 position;
    Vector3 velocity;
};

LineValues values_of(const TableDescription& table, std::int64_t index, bool with_velocity) {
    const double jd = table_julian_day(table, index);
    const double tt = table.time == TimeScale::ut ? julian_day_tt_from_ut(jd) : jd;
    return LineValues{jd, sun_coordinates(tt, table.frame),
                      with_velocity ? sun_velocity(tt, table.frame) : Vector3{0.0, 0.0, 0.0}};
}

// A formatter's result as a length (the room is always enough).
std::size_t length_of(int written) { return written > 0 ? static_cast<std::size_t>(written) : 0; }

std::size_t table_line(const TableDescription& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, false);
    return length_of(format_table_line(line, TABLE_LINE_MAX_LENGTH + 1, l.jd, l.position));
}

std::size_t table_line_with_velocity(const TableDescription& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, true);
    return length_of(format_table_line_with_velocity(
        line, TABLE_LINE_WITH_VELOCITY_MAX_LENGTH + 1, l.jd, l.position, l.velocity));
}

std::size_t csv_row(const TableDescription& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, false);
    return length_of(format_csv_row(line, CSV_ROW_MAX_LENGTH + 1, l.jd, l.position));
}

std::size_t csv_row_with_velocity(const TableDescription& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, true);
    return length_of(
        format_csv_row_with_velocity(line, CSV_ROW_MAX_LENGTH + 1, l.jd, l.position, l.velocity));
}

std::size_t json_record(const TableDescription& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, false);
    return length_of(
        format_json_record(line, JSON_RECORD_MAX_LENGTH + 1, table.time, l.jd, l.position));
}

std::size_t json_record_with_velocity(const TableDescription& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, true);
    return length_of(format_json_record_with_velocity(line, JSON_RECORD_MAX_LENGTH + 1,
                                                      table.time, l.jd, l.position, l.velocity));
}

}  // namespace

LineFormat line_format_for(const TableDescription& table) {
    switch (table.format) {
        case OutputFormat::csv:
        case OutputFormat::ecsv:
            return table.velocity ? LineFormat{csv_row_with_velocity, CSV_ROW_MAX_LENGTH}
                                 : LineFormat{csv_row, CSV_ROW_MAX_LENGTH};
        case OutputFormat::json:
            return table.velocity ? LineFormat{json_record_with_velocity, JSON_RECORD_MAX_LENGTH}
                                 : LineFormat{json_record, JSON_RECORD_MAX_LENGTH};
        case OutputFormat::table:
            break;
    }
    return table.velocity
               ? LineFormat{table_line_with_velocity, TABLE_LINE_WITH_VELOCITY_MAX_LENGTH}
               : LineFormat{table_line, TABLE_LINE_MAX_LENGTH};
}

}  // namespace suncoord
