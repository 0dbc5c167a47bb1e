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

LineValues values_of(const TableLines& table, std::int64_t index, bool with_velocity) {
    const double jd = table_julian_day(table.dates, index);
    const Frame frame = table.options.frame;
    const double tt = table.options.scale == TimeScale::ut ? julian_day_tt_from_ut(jd) : jd;
    return LineValues{jd, sun_coordinates(tt, frame),
                      with_velocity ? sun_velocity(tt, frame) : Vector3{0.0, 0.0, 0.0}};
}

// A formatter's result as a length (the room is always enough).
std::size_t length_of(int written) { return written > 0 ? static_cast<std::size_t>(written) : 0; }

}  // namespace

std::size_t table_line(const TableLines& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, false);
    return length_of(format_table_line(line, TABLE_LINE_MAX_LENGTH + 1, l.jd, l.position));
}

std::size_t table_line_with_velocity(const TableLines& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, true);
    return length_of(format_table_line_with_velocity(
        line, TABLE_LINE_WITH_VELOCITY_MAX_LENGTH + 1, l.jd, l.position, l.velocity));
}

std::size_t csv_row(const TableLines& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, false);
    return length_of(format_csv_row(line, CSV_ROW_MAX_LENGTH + 1, l.jd, l.position));
}

std::size_t csv_row_with_velocity(const TableLines& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, true);
    return length_of(
        format_csv_row_with_velocity(line, CSV_ROW_MAX_LENGTH + 1, l.jd, l.position, l.velocity));
}

std::size_t json_record(const TableLines& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, false);
    return length_of(format_json_record(line, JSON_RECORD_MAX_LENGTH + 1, table.options.scale,
                                        l.jd, l.position));
}

std::size_t json_record_with_velocity(const TableLines& table, std::int64_t index, char* line) {
    const LineValues l = values_of(table, index, true);
    return length_of(format_json_record_with_velocity(
        line, JSON_RECORD_MAX_LENGTH + 1, table.options.scale, l.jd, l.position, l.velocity));
}

}  // namespace suncoord
