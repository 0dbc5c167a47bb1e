// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/output/format_table.hpp"

#include <string>

#include "program/output/ecsv.hpp"

namespace suncoord::program {

bool write_csv_header(const TableOptions& options, const Sink& sink) {
    char header[64];
    // The returned length, not a search for a terminating NUL, decides how many bytes of the
    // buffer reach the sink.
    const int length = format_record_header(header, sizeof header, RecordFormat::csv,
                                            options.scale, options.velocity,
                                            options.date_column);
    return sink.write(sink.context, header, static_cast<std::size_t>(length));
}

bool write_ecsv_header(const TableOptions& options, const Sink& sink) {
    const std::string ecsv = ecsv_header(options);
    // The && stops at the first refusal: once the sink turns down the comment lines, the CSV
    // header line is not sent after them.
    return sink.write(sink.context, ecsv.data(), ecsv.size()) && write_csv_header(options, sink);
}

const FormatRow& format_row(OutputFormat format) {
    for (const FormatRow& row : FORMAT_TABLE) {
        if (row.format == format) {
            return row;
        }
    }
    // The reference is to a constant with static storage, so callers may keep it and need no null
    // check.
    return FORMAT_TABLE[0];
}

std::size_t format_line_max_length(const FormatRow& row, bool with_velocity, bool with_date) {
    return record_max_length(row.record, with_velocity, with_date);
}

std::size_t largest_format_line() {
    std::size_t largest = 0;
    for (const FormatRow& row : FORMAT_TABLE) {
        for (const bool with_velocity : {false, true}) {
            // Only lengths with the date column are compared, which covers lines without it as
            // long as that column never shortens a line.
            const std::size_t length = format_line_max_length(row, with_velocity, true);
            largest = length > largest ? length : largest;
        }
    }
    return largest;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
