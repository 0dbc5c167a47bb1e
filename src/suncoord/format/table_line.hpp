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

// format_table_line: one table line for jd and position.
//   buffer, size  where the line goes, NUL-terminated, truncated to size
//                 (nothing is written when size is 0)
//   jd            Julian Day, days
//   position      the Sun's X, Y, Z, AU, as sun_rectangular_coordinates
//                 returns them
//   returns       the length of the whole line without the NUL, as snprintf
//                 counts it (longer than size - 1 when it was truncated), or
//                 a negative value on an encoding error
// The bytes are those of the program's table while the C locale (the
// default) is in force: snprintf writes the current locale's decimal point.
SUNCOORD_API int format_table_line(char* buffer, std::size_t size, double jd, Vector3 position);

}  // namespace suncoord

#endif
