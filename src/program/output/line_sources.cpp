#include "program/output/line_sources.hpp"

#include "suncoord/format.hpp"
#include "suncoord/position.hpp"

namespace suncoord {

namespace {

// The instant of line `index` on the theory's time scale, TT.
double theory_julian_day(const TableSpec& spec, double jd) {
    return spec.time == TimeScale::ut ? julian_day_tt_from_ut(jd) : jd;
}

// A formatter's result as a length (the room is always enough).
std::size_t length_of(int written) { return written > 0 ? static_cast<std::size_t>(written) : 0; }

std::size_t table_line(const TableSpec& spec, std::int64_t index, char* line) {
    const double jd = table_julian_day(spec, index);
    const Vector3 p = sun_coordinates(theory_julian_day(spec, jd), spec.frame);
    return length_of(format_table_line(line, TABLE_LINE_MAX_LENGTH + 1, jd, p));
}

std::size_t table_line_with_velocity(const TableSpec& spec, std::int64_t index, char* line) {
    const double jd = table_julian_day(spec, index);
    const double tt = theory_julian_day(spec, jd);
    const Vector3 p = sun_coordinates(tt, spec.frame);
    const Vector3 v = sun_velocity(tt, spec.frame);
    return length_of(format_table_line_with_velocity(
        line, TABLE_LINE_WITH_VELOCITY_MAX_LENGTH + 1, jd, p, v));
}

std::size_t csv_row(const TableSpec& spec, std::int64_t index, char* line) {
    const double jd = table_julian_day(spec, index);
    const Vector3 p = sun_coordinates(theory_julian_day(spec, jd), spec.frame);
    return length_of(format_csv_row(line, CSV_ROW_MAX_LENGTH + 1, jd, p));
}

std::size_t csv_row_with_velocity(const TableSpec& spec, std::int64_t index, char* line) {
    const double jd = table_julian_day(spec, index);
    const double tt = theory_julian_day(spec, jd);
    const Vector3 p = sun_coordinates(tt, spec.frame);
    const Vector3 v = sun_velocity(tt, spec.frame);
    return length_of(format_csv_row_with_velocity(line, CSV_ROW_MAX_LENGTH + 1, jd, p, v));
}

std::size_t json_record(const TableSpec& spec, std::int64_t index, char* line) {
    const double jd = table_julian_day(spec, index);
    const Vector3 p = sun_coordinates(theory_julian_day(spec, jd), spec.frame);
    return length_of(format_json_record(line, JSON_RECORD_MAX_LENGTH + 1, spec.time, jd, p));
}

std::size_t json_record_with_velocity(const TableSpec& spec, std::int64_t index, char* line) {
    const double jd = table_julian_day(spec, index);
    const double tt = theory_julian_day(spec, jd);
    const Vector3 p = sun_coordinates(tt, spec.frame);
    const Vector3 v = sun_velocity(tt, spec.frame);
    return length_of(
        format_json_record_with_velocity(line, JSON_RECORD_MAX_LENGTH + 1, spec.time, jd, p, v));
}

}  // namespace

LineFormat line_format_for(const TableSpec& spec) {
    switch (spec.format) {
        case OutputFormat::csv:
        case OutputFormat::ecsv:
            return spec.velocity ? LineFormat{csv_row_with_velocity, CSV_ROW_MAX_LENGTH}
                                 : LineFormat{csv_row, CSV_ROW_MAX_LENGTH};
        case OutputFormat::json:
            return spec.velocity ? LineFormat{json_record_with_velocity, JSON_RECORD_MAX_LENGTH}
                                 : LineFormat{json_record, JSON_RECORD_MAX_LENGTH};
        case OutputFormat::table:
            break;
    }
    return spec.velocity
               ? LineFormat{table_line_with_velocity, TABLE_LINE_WITH_VELOCITY_MAX_LENGTH}
               : LineFormat{table_line, TABLE_LINE_MAX_LENGTH};
}

}  // namespace suncoord
