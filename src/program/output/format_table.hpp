// SPDX-License-Identifier: MIT
// The output formats in one table: name, description, header, line sources and their
// largest lines. The parser of --format and of the bindings' format, the writer, the
// Python module's formats() and the page all read it. A new format is one value of
// OutputFormat, one row here, its line source, and the places CONTRIBUTING.md lists.
#ifndef SUNCOORD_PROGRAM_OUTPUT_FORMAT_TABLE_HPP
#define SUNCOORD_PROGRAM_OUTPUT_FORMAT_TABLE_HPP

#include <cstddef>

#include "program/output/line_sources.hpp"
#include "program/output/writer.hpp"
#include "program/request/table_request.hpp"
#include "suncoord/format.hpp"

namespace suncoord {

// The header lines of a table in a format, to sink; false when the sink refused them.
using HeaderWriter = bool (*)(const TableOptions& options, const Sink& sink);

// The CSV header line; the ECSV header, then the CSV header line.
bool write_csv_header(const TableOptions& options, const Sink& sink);
bool write_ecsv_header(const TableOptions& options, const Sink& sink);

struct FormatRow {
    OutputFormat format;
    const char* name;         // as --format, the bindings and the page name it
    const char* description;  // one line for a reader
    HeaderWriter header;      // the lines before the first line; nullptr: none
    RecordFormat record;      // the library's record of its lines (format.hpp)
    LineFormatter lines;      // the lines without the rates
    LineFormatter lines_with_velocity;  // the lines with the rates
};

inline constexpr FormatRow FORMAT_TABLE[] = {
    {OutputFormat::table, "table",
     "the classic line: the Julian Day to 0.1 day, X, Y, Z to 1e-7 AU", nullptr,
     RecordFormat::table, table_line, table_line_with_velocity},
    {OutputFormat::csv, "csv", "a header line, then jd_tt,x,y,z rows, every number exact",
     write_csv_header, RecordFormat::csv, csv_row, csv_row_with_velocity},
    {OutputFormat::json, "json", "JSON Lines: one object a line, every number exact", nullptr,
     RecordFormat::json, json_record, json_record_with_velocity},
    {OutputFormat::ecsv, "ecsv",
     "the CSV after a header of units and metadata, as astropy reads it",
     write_ecsv_header, RecordFormat::csv, csv_row, csv_row_with_velocity},
};

inline constexpr std::size_t FORMAT_COUNT = sizeof FORMAT_TABLE / sizeof FORMAT_TABLE[0];

// The row of a format; the table row for a value outside the enumeration.
const FormatRow& format_row(OutputFormat format);

// The format of a name of the table (exactly): true and *format, or false, *format
// unchanged.
bool format_from_name(const char* name, OutputFormat* format);

// The largest line of the row's lines, with or without the rates and the date column,
// line feed included.
std::size_t format_line_max_length(const FormatRow& row, bool with_velocity,
                                   bool with_date = false);

// The largest line of any row, with or without the rates and the date, line feed
// included.
std::size_t largest_format_line();

}  // namespace suncoord

#endif
