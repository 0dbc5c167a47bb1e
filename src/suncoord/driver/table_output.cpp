/*
 * Formats and writes the table for any mix of format, frame, velocity and time scale.
 * write_table_output sends the classic combination to its own writer; for the rest it writes a CSV
 * header if needed and hands write_lines a source whose context is the TableOutput. Worker threads
 * then call format_output_line with a line index, and share that TableOutput read-only.
 */
#include "suncoord/driver/table_output.hpp"

#include <cstdio>

#include "suncoord/calendar/delta_t.hpp"
#include "suncoord/driver/parallel_table.hpp"
#include "suncoord/format/records.hpp"
#include "suncoord/format/table_line.hpp"
#include "suncoord/sun/position.hpp"
#include "suncoord/sun/velocity.hpp"

namespace suncoord {

namespace {

// The length a formatter reported, within the room of the line.
std::size_t length_of(int written) {
    if (written < 0) {
        return 0;
    }
    // write_lines places the next line at the returned length, so a result beyond the room must be
    // cut: 3005 becomes 3000. A negative result gives 0 and the line adds no bytes.
    const auto length = static_cast<std::size_t>(written);
    return length < TABLE_OUTPUT_LINE_MAX ? length : TABLE_OUTPUT_LINE_MAX;
}

std::size_t format_line_of(const void* context, std::int64_t index, char* line) {
    return format_output_line(*static_cast<const TableOutput*>(context), index, line);
}

}  // namespace

bool is_classic_output(const TableOutput& output) {
    return output.format == OutputFormat::table && output.frame == Frame::classic &&
           !output.velocity && output.time == TimeScale::tt;
}

std::size_t format_output_line(const TableOutput& output, std::int64_t index, char* line) {
    const std::size_t room = TABLE_OUTPUT_LINE_MAX + 1;
    const double jd = table_julian_day(output.jd0, output.step, index);
    // Only the theory sees jd_tt; the formatters get jd, so a UT table prints the UT day it was
    // asked for.
    const double jd_tt = output.time == TimeScale::ut ? julian_day_tt_from_ut(jd) : jd;
    const Vector3 position = sun_coordinates(jd_tt, output.frame);
    if (!output.velocity) {
        switch (output.format) {
            case OutputFormat::csv:
                return length_of(format_csv_row(line, room, jd, position));
            case OutputFormat::json:
                return length_of(format_json_record(line, room, output.time, jd, position));
            // The table format leaves the switch for the return below it, as in the velocity
            // switch further down.
            case OutputFormat::table:
                break;
        }
        return length_of(format_table_line(line, room, jd, position));
    }
    const Vector3 velocity = sun_velocity(jd_tt, output.frame);
    switch (output.format) {
        case OutputFormat::csv:
            return length_of(format_csv_row_with_velocity(line, room, jd, position, velocity));
        case OutputFormat::json:
            return length_of(format_json_record_with_velocity(line, room, output.time, jd, position, velocity));
        case OutputFormat::table:
            break;
    }
    return length_of(format_table_line_with_velocity(line, room, jd, position, velocity));
}

bool write_table_output(std::FILE* out, const TableOutput& output, std::int64_t count, int jobs) {
    if (is_classic_output(output)) {
        return write_classic_table(out, output.jd0, output.step, count, jobs);
    }
    // The calling thread writes the header before write_lines starts, so it precedes the rows, and
    // it appears even when count is 0.
    if (output.format == OutputFormat::csv) {
        char header[64];
        const int length = format_csv_header(header, sizeof header, output.time, output.velocity);
        if (length < 0 ||
            std::fwrite(header, 1, static_cast<std::size_t>(length), out) !=
                static_cast<std::size_t>(length) ||
            std::ferror(out)) {
            return false;
        }
    }
    // The source holds a pointer to output, which stays valid because write_lines returns only
    // after its workers have ended. Its 3000-byte limit is within the 4096 that write_lines
    // accepts.
    const LineSource source{format_line_of, &output, TABLE_OUTPUT_LINE_MAX};
    return write_lines(out, source, count, jobs);
}

}  // namespace suncoord
