// SPDX-License-Identifier: MIT
// The output formats as the writer makes them: header, line sources and their largest
// lines, a row for each format of FORMAT_NAMES (request/formats.hpp) in its order. A new
// format is one value of OutputFormat, its name there, one row here, its line source, and
// the places CONTRIBUTING.md lists.
#ifndef SUNCOORD_PROGRAM_OUTPUT_FORMAT_TABLE_HPP
#define SUNCOORD_PROGRAM_OUTPUT_FORMAT_TABLE_HPP

#include <cstddef>

#include "program/output/line_sources.hpp"
#include "program/output/writer.hpp"
#include "program/request/formats.hpp"
#include "program/request/table_request.hpp"
#include "suncoord/format.hpp"

namespace suncoord::program {

// The header lines of a table in a format, to sink; false when the sink refused them.
using HeaderWriter = bool (*)(const TableOptions& options, const Sink& sink);

// The CSV header line; the ECSV header, then the CSV header line.
bool write_csv_header(const TableOptions& options, const Sink& sink);
bool write_ecsv_header(const TableOptions& options, const Sink& sink);

struct FormatRow {
    OutputFormat format;
    HeaderWriter header;      // the lines before the first line; nullptr: none
    RecordFormat record;      // the library's record of its lines (format.hpp)
    LineFormatter lines;      // the lines without the rates
    LineFormatter lines_with_velocity;  // the lines with the rates
};

inline constexpr FormatRow FORMAT_TABLE[] = {
    {OutputFormat::table, nullptr, RecordFormat::table, table_line, table_line_with_velocity},
    {OutputFormat::csv, write_csv_header, RecordFormat::csv, csv_row, csv_row_with_velocity},
    {OutputFormat::json, nullptr, RecordFormat::json, json_record, json_record_with_velocity},
    {OutputFormat::ecsv, write_ecsv_header, RecordFormat::csv, csv_row, csv_row_with_velocity},
};

constexpr bool rows_follow_names() {
    if (sizeof FORMAT_TABLE / sizeof FORMAT_TABLE[0] != FORMAT_COUNT) {
        return false;
    }
    for (std::size_t k = 0; k < FORMAT_COUNT; ++k) {
        if (FORMAT_TABLE[k].format != FORMAT_NAMES[k].format) {
            return false;
        }
    }
    return true;
}
static_assert(rows_follow_names(), "a row for each format of FORMAT_NAMES, in its order");

// The row of a format; the table row for a value outside the enumeration.
const FormatRow& format_row(OutputFormat format);

// The largest line of the row's lines, with or without the rates and the date column,
// line feed included.
std::size_t format_line_max_length(const FormatRow& row, bool with_velocity,
                                   bool with_date = false);

// The largest line of any row, with or without the rates and the date, line feed
// included.
std::size_t largest_format_line();

}  // namespace suncoord::program

#endif
