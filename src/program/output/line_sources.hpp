// SPDX-License-Identifier: MIT
// One line source per format and velocity: the bytes of line `index` of a table.
#ifndef SUNCOORD_PROGRAM_OUTPUT_LINE_SOURCES_HPP
#define SUNCOORD_PROGRAM_OUTPUT_LINE_SOURCES_HPP

#include <cstddef>
#include <cstdint>

#include "program/request/table_request.hpp"

namespace suncoord::program {

// What the lines of a table are made from: their dates and their options.
struct TableLines {
    TableDates dates;
    TableOptions options;
};

// Formats line `index` of the table into line, which has room for the line source's
// largest line + 1 bytes, and returns its length, line feed included. The same index
// always gives the same bytes; several threads call it at once.
using LineFormatter = std::size_t (*)(const TableLines& table, std::int64_t index, char* line);

// The records of format_record: the classic line, the CSV row of CSV and ECSV and the
// JSON object, each without and with the rates.
std::size_t table_line(const TableLines& table, std::int64_t index, char* line);
std::size_t table_line_with_velocity(const TableLines& table, std::int64_t index, char* line);
std::size_t csv_row(const TableLines& table, std::int64_t index, char* line);
std::size_t csv_row_with_velocity(const TableLines& table, std::int64_t index, char* line);
std::size_t json_record(const TableLines& table, std::int64_t index, char* line);
std::size_t json_record_with_velocity(const TableLines& table, std::int64_t index, char* line);

// Formats lines [begin, end) of the table one after the other into bytes, which has room
// for each line's largest line + 1 bytes, and returns their length: the bytes of the line
// source line by line, the positions computed for a block of dates at once (the library's
// arrays on the calling thread). Allocates nothing.
using LinesFormatter = std::size_t (*)(const TableLines& table, std::int64_t begin,
                                       std::int64_t end, char* bytes);

// The block form of one of the line sources above; nullptr for any other.
LinesFormatter block_form(LineFormatter lines);

}  // namespace suncoord::program

#endif
