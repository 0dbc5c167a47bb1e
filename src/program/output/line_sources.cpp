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

// Lines computed together: two blocks of the library's theory.
constexpr std::int64_t LINES_AT_ONCE = 16;

// Lines [begin, end) as record_line gives them, LINES_AT_ONCE positions at a time (the
// library's arrays on one job: no engine of their own within the table's).
template <RecordFormat format, bool with_velocity>
std::size_t record_lines(const TableLines& table, std::int64_t begin, std::int64_t end,
                         char* bytes) {
    const Frame frame = table.options.frame;
    const TimeScale scale = table.options.scale;
    const bool date = table.options.date_column;
    const std::size_t room = record_max_length(format, with_velocity, date) + 1;
    double jd[LINES_AT_ONCE];
    Vector3 position[LINES_AT_ONCE];
    Vector3 velocity[LINES_AT_ONCE];
    std::size_t length = 0;
    for (std::int64_t first = begin; first < end; first += LINES_AT_ONCE) {
        const auto n = static_cast<std::size_t>(end - first < LINES_AT_ONCE ? end - first
                                                                              : LINES_AT_ONCE);
        for (std::size_t k = 0; k < n; ++k) {
            jd[k] = table_julian_day(table.dates, first + static_cast<std::int64_t>(k));
        }
        if (with_velocity) {
            sun_coordinates_and_velocity_array(jd, position, velocity, n, frame, scale, 1);
        } else {
            sun_coordinates_array(jd, position, n, frame, scale, 1);
        }
        for (std::size_t k = 0; k < n; ++k) {
            length += length_of(format_record(bytes + length, room, format, scale, jd[k],
                                              position[k], with_velocity ? &velocity[k] : nullptr,
                                              date));
        }
    }
    return length;
}

}  // namespace

LinesFormatter block_form(LineFormatter lines) {
    struct Pair {
        LineFormatter line;
        LinesFormatter block;
    };
    static constexpr Pair PAIRS[] = {
        {table_line, record_lines<RecordFormat::table, false>},
        {table_line_with_velocity, record_lines<RecordFormat::table, true>},
        {csv_row, record_lines<RecordFormat::csv, false>},
        {csv_row_with_velocity, record_lines<RecordFormat::csv, true>},
        {json_record, record_lines<RecordFormat::json, false>},
        {json_record_with_velocity, record_lines<RecordFormat::json, true>},
    };
    for (const Pair& pair : PAIRS) {
        if (pair.line == lines) return pair.block;
    }
    return nullptr;
}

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
