// SPDX-License-Identifier: MIT
// One line source per format: the bytes of line `index` of a table.
#ifndef SUNCOORD_PROGRAM_OUTPUT_LINE_SOURCES_HPP
#define SUNCOORD_PROGRAM_OUTPUT_LINE_SOURCES_HPP

#include <cstddef>
#include <cstdint>

#include "program/output/table_description.hpp"

namespace suncoord {

// Formats line `index` of the table into line, which has room for max_length + 1 bytes,
// and returns its length, line feed included. The same index always gives the same
// bytes; several threads call it at once.
using LineFormatter = std::size_t (*)(const TableDescription& table, std::int64_t index, char* line);

struct LineFormat {
    LineFormatter format;
    std::size_t max_length;  // the longest line it gives, line feed included
};

// The line source of the table's format, with or without velocity: the table line, the
// CSV row (CSV and ECSV), or the JSON object.
LineFormat line_format_for(const TableDescription& table);

}  // namespace suncoord

#endif
