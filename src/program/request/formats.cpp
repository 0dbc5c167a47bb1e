// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/request/formats.hpp"

#include <cstring>

namespace suncoord::program {

namespace {

// Looks output formats up in FORMAT_NAMES, by value or by exact name, with name_row giving the
// first row for a value that no row holds.
const FormatName& name_row(OutputFormat format) {
    for (const FormatName& row : FORMAT_NAMES) {
        if (row.format == format) {
            return row;
        }
    }
    return FORMAT_NAMES[0];
}

}  // namespace

const char* format_name(OutputFormat format) { return name_row(format).name; }

const char* format_description(OutputFormat format) { return name_row(format).description; }

// The fallback row carries a different format, so a mismatch here marks a value outside the table.
bool is_output_format(OutputFormat format) { return name_row(format).format == format; }

bool format_from_name(const char* name, OutputFormat* format) {
    for (const FormatName& row : FORMAT_NAMES) {
        if (std::strcmp(name, row.name) == 0) {
            *format = row.format;
            return true;
        }
    }
    return false;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
