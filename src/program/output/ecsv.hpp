// SPDX-License-Identifier: MIT
// The header of Enhanced CSV (ECSV 1.0, as astropy reads it): YAML in comment lines, then
// the CSV header line and rows.
#ifndef SUNCOORD_PROGRAM_OUTPUT_ECSV_HPP
#define SUNCOORD_PROGRAM_OUTPUT_ECSV_HPP

#include <string>

#include "program/request/table_request.hpp"

namespace suncoord::program {

// The comment lines before the CSV header line: "# %ECSV 1.0", "# ---", the delimiter,
// each column's name, unit (d, AU, AU / d), datatype (float64) and description, and the
// meta mapping: the frame as named on the command line, the time scale, the theory, the
// version of suncoord and the span where the theory's error is known. Each line ends in a
// line feed.
std::string ecsv_header(const TableOptions& options);

}  // namespace suncoord::program

#endif
