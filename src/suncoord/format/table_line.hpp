// The classic table line: Julian Day, then the Sun's X, Y, Z.
#ifndef SUNCOORD_FORMAT_TABLE_LINE_HPP
#define SUNCOORD_FORMAT_TABLE_LINE_HPP

#include <cstddef>

#include "suncoord/export.hpp"
#include "suncoord/frames/vector3.hpp"

namespace suncoord {

// The line format: Julian Day (days, one decimal), then X, Y, Z (AU, seven
// decimals), each right-aligned after one blank, then a line feed.
inline constexpr const char* TABLE_LINE_FORMAT = " %12.1f %10.7f %10.7f %10.7f\n";

// Formats one table line for jd and position into buffer (NUL-terminated,
// truncated to size). Returns the length of the full line, as snprintf does.
SUNCOORD_API int format_table_line(char* buffer, std::size_t size, double jd, Vector3 position);

}  // namespace suncoord

#endif
