// Records for other programs: CSV rows and JSON Lines objects of a Julian
// Day and the Sun's X, Y, Z (and their rates), every number written so that
// it reads back to the same double.
#ifndef SUNCOORD_FORMAT_RECORDS_HPP
#define SUNCOORD_FORMAT_RECORDS_HPP

#include <cstddef>

#include "suncoord/export.hpp"
#include "suncoord/frames/vector3.hpp"

namespace suncoord {

// The longest number written: "-2.2250738585072014e-308".
inline constexpr std::size_t RECORD_NUMBER_MAX_LENGTH = 24;

// The longest CSV row and JSON object with velocity, line feed included,
// NUL not included. Rows and objects without velocity are shorter.
inline constexpr std::size_t CSV_ROW_MAX_LENGTH = 7 * RECORD_NUMBER_MAX_LENGTH + 6 + 1;
inline constexpr std::size_t JSON_RECORD_MAX_LENGTH =
    2 + 5 + 3 * 4 + 3 * 5 + 6 + 7 * RECORD_NUMBER_MAX_LENGTH + 1;

// The numbers of every record: the shortest decimal that strtod (or any
// correctly rounding reader) turns back into the same double, as
// std::to_chars writes it without a format: "2451545", "0.1", "-0",
// "1e+22", "5e-324". The sign of zero is kept.
//
// Values that are not numbers: CSV writes "nan" (any NaN, its sign and
// payload are not kept), "inf" and "-inf", which strtod and the common CSV
// readers accept; JSON has no such numbers and writes null.
//
// Every routine below writes one record into buffer, NUL-terminated and
// truncated to size bytes (nothing is written when size is 0), and returns
// the length of the whole record without the NUL, as snprintf does.
// jd: Julian Day (days). position: X, Y, Z (AU). velocity: dX/dt, dY/dt,
// dZ/dt (AU per day). The frame is the caller's.

// The CSV header line: "jd,x,y,z\n", or "jd,x,y,z,vx,vy,vz\n" with
// with_velocity.
SUNCOORD_API int format_csv_header(char* buffer, std::size_t size, bool with_velocity);

// A CSV row "jd,x,y,z\n".
SUNCOORD_API int format_csv_row(char* buffer, std::size_t size, double jd, Vector3 position);

// A CSV row "jd,x,y,z,vx,vy,vz\n".
SUNCOORD_API int format_csv_row_with_velocity(char* buffer, std::size_t size, double jd,
                                              Vector3 position, Vector3 velocity);

// A JSON Lines object {"jd":...,"x":...,"y":...,"z":...} and a line feed.
SUNCOORD_API int format_json_record(char* buffer, std::size_t size, double jd,
                                    Vector3 position);

// A JSON Lines object with "vx", "vy", "vz" after "z", and a line feed.
SUNCOORD_API int format_json_record_with_velocity(char* buffer, std::size_t size, double jd,
                                                  Vector3 position, Vector3 velocity);

}  // namespace suncoord

#endif
