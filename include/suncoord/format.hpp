// SPDX-License-Identifier: MIT
// suncoord: the text of the table's lines, of the records for other programs and of a
// Julian Day.
//
// Every routine writes its text into buffer, NUL-terminated and truncated to size bytes
// (nothing is written when size is 0), and returns the length of the whole text without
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

// The kinds of record, one line each:
//   table  the classic table line: " %12.1f %10.7f %10.7f %10.7f\n" of jd, x, y, z as the
//          C library's printf writes it in the C locale (exact decimal expansion, rounded
//          half to even), except that values that are not numbers are written "inf",
//          "-inf", "nan" (sign bit clear) and "-nan" (sign bit set), right-aligned like
//          digits; with velocity the line without its line feed, then
//          " %12.9f %12.9f %12.9f\n" of the velocity, written the same way. The time
//          scale is not written.
//   csv    "jd,x,y,z\n", or "jd,x,y,z,vx,vy,vz\n" (the header names the time scale).
//   json   a JSON Lines object {"jd_tt":...,"x":...,"y":...,"z":...} (or "jd_ut",
//          "jd_utc") and a line feed; with velocity "vx", "vy", "vz" follow "z".
// In CSV and JSON every number is the shortest decimal that reads back to the same double
// ("0.1", "-0", "1e+22", "5e-324"); the Julian Day always carries a point or an exponent
// ("2451545.0"), so that readers type it as a real number. CSV writes values that are not
// numbers as "nan", "inf", "-inf"; JSON, which has none, as null.
enum class RecordFormat { table, csv, json };

// format_record: one record of jd and position, and of velocity unless it is null.
//
// Given:
//   buffer, size  where to write (see above)
//   format        the kind of record
//   scale         the time scale of jd (the JSON key "jd_tt", "jd_ut" or "jd_utc")
//   jd, position  the Julian Day and the position
//   velocity      the rates, or nullptr for a record without them
// Returned:
//   the record's length, line feed included, NUL not; at most
//   record_max_length(format, velocity != nullptr)
SUNCOORD_API int format_record(char* buffer, std::size_t size, RecordFormat format,
                               TimeScale scale, double jd, Vector3 position,
                               const Vector3* velocity);

// record_max_length: the length of the longest record of that kind, line feed included,
// NUL not: 47 bytes make an ordinary table line (86 with velocity), but every value
// -1.7976931348623157e308 makes the longest; a buffer of this length plus one always
// holds a record whole.
SUNCOORD_API std::size_t record_max_length(RecordFormat format, bool with_velocity);

// format_record_header: the line before the records: for CSV "jd_tt,x,y,z\n" (or
// jd_ut, jd_utc), with ",vx,vy,vz" before the line feed with_velocity; for the table and JSON
// nothing (returns 0, writes an empty string).
SUNCOORD_API int format_record_header(char* buffer, std::size_t size, RecordFormat format,
                                      TimeScale scale, bool with_velocity);

// format_julian_day: a Julian Day as text that reads back to the same double: the fewest
// decimals that do (0 to 17, as "%.*f" would write them in the C locale), always with a
// point ("2451545.0", "2524593.75"); where 17 decimals are not enough or |jd| is 1e16 or
// more, the fewest significant digits that do, as "%.*g" would ("1e+308", "1e-300"); "inf",
// "-inf" and "nan" when not finite. At most 36 bytes, no line feed.
SUNCOORD_API int format_julian_day(char* buffer, std::size_t size, double jd);

// format_date_time: the instant of a Julian Day in ISO 8601, to the millisecond, in its
// time scale: "2025-03-20T09:01:25.500", "-0500-03-01T00:00:00.000",
// "+10000-01-01T12:00:00.000", "2016-12-31T23:59:60.500" (inside a leap second of UTC).
// The date and time are date_time_from_julian_day's (calendar.hpp): the nearest
// millisecond, the later at a tie, proleptic Gregorian calendar; the year of four digits,
// or signed with four or more when it is negative or above 9999. An empty text (returns
// 0) when date_time_from_julian_day gives none: jd not finite or a year beyond nine
// digits. At most DATE_TIME_TEXT_MAX_LENGTH bytes, no line feed.
SUNCOORD_API int format_date_time(char* buffer, std::size_t size, double jd, TimeScale scale);

// The longest text of format_date_time: "-999999999-12-31T23:59:60.999".
inline constexpr std::size_t DATE_TIME_TEXT_MAX_LENGTH = 29;

// format_record with a column of the instant after the Julian Day when with_date: its
// text by format_date_time, named "date_tt", "date_ut" or "date_utc" after the scale; in
// CSV an empty field and in JSON null when there is no date. Without with_date the same
// bytes as format_record.
SUNCOORD_API int format_record(char* buffer, std::size_t size, RecordFormat format,
                               TimeScale scale, double jd, Vector3 position,
                               const Vector3* velocity, bool with_date);

// record_max_length of such a record: DATE_TIME_TEXT_MAX_LENGTH + 1 bytes more in CSV,
// and the key, its quotes, the colon, the comma and the text's quotes in JSON; a table
// line has no date column (the classic line is unchanged).
SUNCOORD_API std::size_t record_max_length(RecordFormat format, bool with_velocity,
                                           bool with_date);

// format_record_header with the name of the date column after the Julian Day's in CSV:
// "jd_utc,date_utc,x,y,z\n".
SUNCOORD_API int format_record_header(char* buffer, std::size_t size, RecordFormat format,
                                      TimeScale scale, bool with_velocity, bool with_date);

// The routines and lengths below are those of format_record for one kind of record each;
// they go in the next major version.

SUNCOORD_DEPRECATED("format_record(buffer, size, RecordFormat::table, scale, jd, position, nullptr)")
SUNCOORD_API int format_table_line(char* buffer, std::size_t size, double jd,
                                   Vector3 position);

SUNCOORD_DEPRECATED("format_record(buffer, size, RecordFormat::table, scale, jd, position, &velocity)")
SUNCOORD_API int format_table_line_with_velocity(char* buffer, std::size_t size, double jd,
                                                 Vector3 position, Vector3 velocity);

// record_max_length(RecordFormat::table, false) and (RecordFormat::table, true).
SUNCOORD_DEPRECATED("record_max_length(RecordFormat::table, false)")
inline constexpr std::size_t TABLE_LINE_MAX_LENGTH = 1 + 312 + 3 * (1 + 318) + 1;
SUNCOORD_DEPRECATED("record_max_length(RecordFormat::table, true)")
inline constexpr std::size_t TABLE_LINE_WITH_VELOCITY_MAX_LENGTH =
    (1 + 312 + 3 * (1 + 318) + 1) + 3 * (1 + 320);

SUNCOORD_DEPRECATED("format_record_header(buffer, size, RecordFormat::csv, scale, with_velocity)")
SUNCOORD_API int format_csv_header(char* buffer, std::size_t size, TimeScale time,
                                   bool with_velocity);

SUNCOORD_DEPRECATED("format_record(buffer, size, RecordFormat::csv, scale, jd, position, nullptr)")
SUNCOORD_API int format_csv_row(char* buffer, std::size_t size, double jd, Vector3 position);
SUNCOORD_DEPRECATED("format_record(buffer, size, RecordFormat::csv, scale, jd, position, &velocity)")
SUNCOORD_API int format_csv_row_with_velocity(char* buffer, std::size_t size, double jd,
                                              Vector3 position, Vector3 velocity);

SUNCOORD_DEPRECATED("format_record(buffer, size, RecordFormat::json, time, jd, position, nullptr)")
SUNCOORD_API int format_json_record(char* buffer, std::size_t size, TimeScale time, double jd,
                                    Vector3 position);
SUNCOORD_DEPRECATED("format_record(buffer, size, RecordFormat::json, time, jd, position, &velocity)")
SUNCOORD_API int format_json_record_with_velocity(char* buffer, std::size_t size,
                                                  TimeScale time, double jd, Vector3 position,
                                                  Vector3 velocity);

// The longest number of a record, "-2.2250738585072014e-308", and the longest CSV row and
// JSON object with velocity: record_max_length(RecordFormat::csv or json, true).
SUNCOORD_DEPRECATED("record_max_length")
inline constexpr std::size_t RECORD_NUMBER_MAX_LENGTH = 24;
SUNCOORD_DEPRECATED("record_max_length(RecordFormat::csv, true)")
inline constexpr std::size_t CSV_ROW_MAX_LENGTH = 7 * 24 + 6 + 1;
SUNCOORD_DEPRECATED("record_max_length(RecordFormat::json, true)")
inline constexpr std::size_t JSON_RECORD_MAX_LENGTH = 2 + 8 + 3 * 4 + 3 * 5 + 6 + 7 * 24 + 1;

}  // namespace suncoord

#endif
