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

// The longest line the format gives, in bytes without the NUL: every value
// -1.7976931348623157e308, 312 characters with one decimal and 318 with
// seven. An ordinary line has 47.
inline constexpr std::size_t TABLE_LINE_MAX_LENGTH = 1 + 312 + 3 * (1 + 318) + 1;

// format_table_line: one table line for the Julian Day jd (days) and the
// position (X, Y, Z in AU, any frame), the bytes that the C library's printf
// with TABLE_LINE_FORMAT gives in the C locale and the default rounding
// mode, for every double, except that the bytes of the values that are not
// numbers are the project's own, the same on every platform: "inf", "-inf",
// "nan" (sign bit clear), "-nan" (sign bit set), right-aligned like digits.
// Written without printf: each value is its exact decimal expansion rounded
// to its decimals, ties to even, by integer arithmetic when the value times
// 10^decimals is below 2^64, otherwise by std::to_chars in fixed notation.
// buffer: receives the line, NUL-terminated and truncated to size bytes
// (nothing is written when size is 0). Returns the length of the whole line
// without the NUL, as snprintf does; at most TABLE_LINE_MAX_LENGTH.
SUNCOORD_API int format_table_line(char* buffer, std::size_t size, double jd, Vector3 position);

}  // namespace suncoord

#endif
