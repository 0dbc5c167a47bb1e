// SPDX-License-Identifier: MIT
// suncoord: the text of the table's lines and of the records for other programs.
//
// Every routine writes one line into buffer, NUL-terminated and truncated to size bytes
// (nothing is written when size is 0), and returns the length of the whole line without
// the NUL, line feed included, as snprintf does. The bytes are the same on every
// platform; no routine uses printf or the locale.
//   jd        Julian Day (days), in the time scale the caller names
//   position  X, Y, Z (AU), in the caller's frame
//   velocity  dX/dt, dY/dt, dZ/dt (AU per day)
#ifndef SUNCOORD_FORMAT_HPP
#define SUNCOORD_FORMAT_HPP

#include <cstddef>

#include "suncoord/export.hpp"
#include "suncoord/frames.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord {

// The classic table line: " %12.1f %10.7f %10.7f %10.7f\n" of jd, x, y, z as the C
// library's printf writes it in the C locale (exact decimal expansion, rounded half to
// even), except that values that are not numbers are written "inf", "-inf", "nan" (sign
// bit clear) and "-nan" (sign bit set), right-aligned like digits.
SUNCOORD_API int format_table_line(char* buffer, std::size_t size, double jd,
                                   Vector3 position);

// The table line with the rates: the classic line without its line feed, then
// " %12.9f %12.9f %12.9f\n" of the velocity, written the same way.
SUNCOORD_API int format_table_line_with_velocity(char* buffer, std::size_t size, double jd,
                                                 Vector3 position, Vector3 velocity);

// The longest table lines: every value -1.7976931348623157e308. An ordinary line has 47
// bytes, 86 with velocity.
inline constexpr std::size_t TABLE_LINE_MAX_LENGTH = 1 + 312 + 3 * (1 + 318) + 1;
inline constexpr std::size_t TABLE_LINE_WITH_VELOCITY_MAX_LENGTH =
    TABLE_LINE_MAX_LENGTH + 3 * (1 + 320);

// Records: every number is the shortest decimal that reads back to the same double
// ("0.1", "-0", "1e+22", "5e-324"); the Julian Day always carries a point or an exponent
// ("2451545.0"), so that readers type it as a real number. CSV writes values that are not
// numbers as "nan", "inf", "-inf"; JSON, which has none, as null.

// The CSV header: "jd_tt,x,y,z\n" (or jd_ut), with ",vx,vy,vz" before the line feed
// with_velocity.
SUNCOORD_API int format_csv_header(char* buffer, std::size_t size, TimeScale time,
                                   bool with_velocity);

// A CSV row "jd,x,y,z\n", or "jd,x,y,z,vx,vy,vz\n".
SUNCOORD_API int format_csv_row(char* buffer, std::size_t size, double jd, Vector3 position);
SUNCOORD_API int format_csv_row_with_velocity(char* buffer, std::size_t size, double jd,
                                              Vector3 position, Vector3 velocity);

// A JSON Lines object {"jd_tt":...,"x":...,"y":...,"z":...} (or "jd_ut") and a line
// feed; with velocity "vx", "vy", "vz" follow "z".
SUNCOORD_API int format_json_record(char* buffer, std::size_t size, TimeScale time, double jd,
                                    Vector3 position);
SUNCOORD_API int format_json_record_with_velocity(char* buffer, std::size_t size,
                                                  TimeScale time, double jd, Vector3 position,
                                                  Vector3 velocity);

// The longest number of a record, "-2.2250738585072014e-308", and the longest CSV row and
// JSON object with velocity, line feed included, NUL not included.
inline constexpr std::size_t RECORD_NUMBER_MAX_LENGTH = 24;
inline constexpr std::size_t CSV_ROW_MAX_LENGTH = 7 * RECORD_NUMBER_MAX_LENGTH + 6 + 1;
inline constexpr std::size_t JSON_RECORD_MAX_LENGTH =
    2 + 8 + 3 * 4 + 3 * 5 + 6 + 7 * RECORD_NUMBER_MAX_LENGTH + 1;

}  // namespace suncoord

#endif
