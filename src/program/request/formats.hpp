// SPDX-License-Identifier: MIT
// The names of the output formats, as a request gives them (--format, the bindings'
// format, the page's select), and a line saying what each is. The writers' side of a
// format (its header and line sources) is FORMAT_TABLE (output/format_table.hpp), in the
// same order.
#ifndef SUNCOORD_PROGRAM_REQUEST_FORMATS_HPP
#define SUNCOORD_PROGRAM_REQUEST_FORMATS_HPP

#include <cstddef>

#include "program/request/table_request.hpp"

namespace suncoord::program {

struct FormatName {
    OutputFormat format;
    const char* name;         // as --format, the bindings and the page name it
    const char* description;  // one line for a reader
};

inline constexpr FormatName FORMAT_NAMES[] = {
    {OutputFormat::table, "table",
     "the classic line: the Julian Day to 0.1 day, X, Y, Z to 1e-7 AU"},
    {OutputFormat::csv, "csv", "a header line, then jd_tt,x,y,z rows, every number exact"},
    {OutputFormat::json, "json", "JSON Lines: one object a line, every number exact"},
    {OutputFormat::ecsv, "ecsv",
     "the CSV after a header of units and metadata, as astropy reads it"},
};

inline constexpr std::size_t FORMAT_COUNT = sizeof FORMAT_NAMES / sizeof FORMAT_NAMES[0];

// The name and the description of a format; those of the table format for a value
// outside the enumeration.
const char* format_name(OutputFormat format);
const char* format_description(OutputFormat format);

// Whether a value is one of the enumeration's.
bool is_output_format(OutputFormat format);

// The format of a name of the table (exactly): true and *format, or false, *format
// unchanged.
bool format_from_name(const char* name, OutputFormat* format);

}  // namespace suncoord::program

#endif
