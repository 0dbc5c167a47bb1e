// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/format.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "suncoord/calendar/time_scale_table.hpp"
#include "suncoord/calendar.hpp"
#include "suncoord/format/decimal.hpp"

namespace suncoord {

using namespace detail;

namespace {

// The longest record of either kind.
constexpr std::size_t RECORD_MAX_LENGTH =
    (CSV_ROW_MAX_LENGTH > JSON_RECORD_MAX_LENGTH ? CSV_ROW_MAX_LENGTH : JSON_RECORD_MAX_LENGTH) +
    1 + 2 + 8 + 1 + 2 + DATE_TIME_TEXT_MAX_LENGTH;  // and the date's field

// Appends text at out; returns the end.
char* put_text(char* out, const char* text) {
    // The terminating zero is left out, so the next piece can start right at the returned end. The
    // formatters add the zero once, after the whole record.
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// Writes the shortest round-trip decimal of a finite value at out (room
// for RECORD_NUMBER_MAX_LENGTH bytes); returns the end.
char* put_shortest(char* out, double value) {
#if SUNCOORD_HAVE_FLOAT_TO_CHARS
    // Without a precision, to_chars gives the fewest digits that read back to the same double, and
    // it writes no terminator. The bound must hold the longest such text, 24 characters as in
    // "-2.2250738585072014e-308", for ptr to be its end.
    return std::to_chars(out, out + RECORD_NUMBER_MAX_LENGTH, value).ptr;
#else
    return write_shortest_decimal(out, value);
#endif
}

char* put_csv_number(char* out, double value) {
    // NaN and the infinities are spelled out here because put_shortest takes finite values only.
    // The sign bit of a NaN is ignored.
    if (std::isnan(value)) {
        return put_text(out, "nan");
    }
    if (std::isinf(value)) {
        return put_text(out, value < 0.0 ? "-inf" : "inf");
    }
    return put_shortest(out, value);
}

char* put_json_number(char* out, double value) {
    // JSON has no literal for NaN or an infinity, so all three become null.
    if (!std::isfinite(value)) {
        return put_text(out, "null");
    }
    return put_shortest(out, value);
}

// The Julian Day: the shortest text, always with a decimal point, so that readers take
// a real number: ".0" after the digits of a whole number ("2451545.0") and before the
// exponent of a mantissa without one ("1.0e+308"). Not finite: as any other number.
char* put_julian_day(char* out, double value, bool json) {
    char* const start = out;
    char* end = json ? put_json_number(out, value) : put_csv_number(out, value);
    // Without this return, "nan", "inf" and "null" would get ".0" appended, as they hold neither a
    // point nor an exponent.
    if (!std::isfinite(value)) {
        return end;
    }
    // Starting at the end covers the whole number without an exponent: the tail moved below is
    // then empty, and ".0" lands after the last digit.
    char* exponent = end;
    for (char* at = start; at != end; ++at) {
        if (*at == '.') {
            return end;
        }
        if (*at == 'e') {
            exponent = at;
            break;
        }
    }
    // Room for the two characters is part of the line's (the longest shortest text of a
    // double has a point or no exponent).
    std::memmove(exponent + 2, exponent, static_cast<std::size_t>(end - exponent));
    // The two characters fill the gap the move has opened: in "1e+308" the tail "e+308" shifts by
    // two, which gives "1.0e+308".
    exponent[0] = '.';
    exponent[1] = '0';
    return end + 2;
}

// `digits` decimal digits of value >= 0 at out, zeros in front; returns the end.
char* put_digits(char* out, std::int64_t value, int digits) {
    // Filled from the last digit to the first, so 7 in two digits gives "07". A value with more
    // than `digits` digits would lose its leading ones, which is why put_date_time counts the
    // digits of the year first.
    for (int k = digits - 1; k >= 0; --k) {
        out[k] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + digits;
}

// The instant of jd as format_date_time writes it (nothing when there is none).
char* put_date_time(char* out, double jd, TimeScale scale) {
    DateTime date{};
    // Returning out unchanged is the signal for "no date": the CSV column stays empty and
    // put_json_record writes null.
    if (!date_time_from_julian_day(jd, scale, &date)) {
        return out;
    }
    char* at = out;
    std::int64_t year = date.year;
    // Years 0 to 9999 are written bare; others carry a sign, as in "+12345" or "-0044". The sign
    // goes out before the year is made positive, since put_digits needs a value of zero or more.
    if (year < 0 || year > 9999) {
        *at++ = year < 0 ? '-' : '+';
        year = year < 0 ? -year : year;
    }
    int year_digits = 4;
    // Counts the digits beyond the usual four: for 12345, rest is 1 and then 0, so the width
    // becomes 5.
    for (std::int64_t rest = year / 10000; rest > 0; rest /= 10) {
        ++year_digits;
    }
    at = put_digits(at, year, year_digits);
    *at++ = '-';
    at = put_digits(at, date.month, 2);
    *at++ = '-';
    at = put_digits(at, date.day, 2);
    *at++ = 'T';
    at = put_digits(at, date.hour, 2);
    *at++ = ':';
    at = put_digits(at, date.minute, 2);
    *at++ = ':';
    at = put_digits(at, date.second, 2);
    *at++ = '.';
    return put_digits(at, date.millisecond, 3);
}

// The fields of a record in their order.
struct Fields {
    // The Julian Day first, then x, y, z, then the velocity. The writers stop at count, so with 4
    // fields the last three zeros are never printed.
    double values[7];
    int count;       // 4, or 7 with velocity
    TimeScale time;  // of the Julian Day
    bool date = false;  // the instant's column after the Julian Day
};

Fields fields_of(TimeScale time, double jd, Vector3 position) {
    return {{jd, position.x, position.y, position.z, 0.0, 0.0, 0.0}, 4, time};
}

Fields fields_of(TimeScale time, double jd, Vector3 position, Vector3 velocity) {
    return {{jd, position.x, position.y, position.z, velocity.x, velocity.y, velocity.z}, 7, time};
}

// A null velocity selects the four-field form, and the pointer is read only when it is not null.
Fields fields_of(TimeScale time, double jd, Vector3 position, const Vector3* velocity,
                 bool with_date) {
    Fields fields = velocity != nullptr ? fields_of(time, jd, position, *velocity)
                                        : fields_of(time, jd, position);
    fields.date = with_date;
    return fields;
}

// The names of the fields, in the order of Fields::values; the Julian Day's by its time
// scale.
constexpr const char* FIELD_NAMES[7] = {"jd", "x", "y", "z", "vx", "vy", "vz"};

const char* julian_day_name(TimeScale time) { return time_scale_row(time).column; }

const char* date_name(TimeScale time) {
    // A scale other than ut and utc is named date_tt, so a new enumerator would also fall there.
    return time == TimeScale::ut ? "date_ut" : time == TimeScale::utc ? "date_utc" : "date_tt";
}

// The key and the text's quotes of the date in JSON, the comma before them.
constexpr std::size_t JSON_DATE_LENGTH = 1 + 2 + 8 + 1 + 2;

// Field 0 takes its name from the time scale table, so the key of the Julian Day can differ
// between scales while the other names stay fixed.
const char* field_name(const Fields& fields, int k) {
    return k == 0 ? julian_day_name(fields.time) : FIELD_NAMES[k];
}

// The returned length counts the line feed but no terminating zero, which the caller adds.
std::size_t put_csv_row(char* out, const Fields& fields) {
    char* at = out;
    for (int k = 0; k < fields.count; ++k) {
        if (k > 0) {
            *at++ = ',';
        }
        at = k == 0 ? put_julian_day(at, fields.values[k], false)
                    : put_csv_number(at, fields.values[k]);
        // The comma is written even when the instant turns out empty, so the later columns stay
        // under their names in the header. A dated row begins like
        // "2451545.0,2000-01-01T12:00:00.000,".
        if (k == 0 && fields.date) {
            *at++ = ',';
            at = put_date_time(at, fields.values[0], fields.time);
        }
    }
    *at++ = '\n';
    return static_cast<std::size_t>(at - out);
}

std::size_t put_json_record(char* out, const Fields& fields) {
    char* at = out;
    *at++ = '{';
    for (int k = 0; k < fields.count; ++k) {
        if (k > 0) {
            *at++ = ',';
        }
        *at++ = '"';
        at = put_text(at, field_name(fields, k));
        *at++ = '"';
        *at++ = ':';
        at = k == 0 ? put_julian_day(at, fields.values[k], true)
                    : put_json_number(at, fields.values[k]);
        if (k == 0 && fields.date) {
            at = put_text(at, ",\"");
            at = put_text(at, date_name(fields.time));
            at = put_text(at, "\":");
            // The instant is written one character ahead, which leaves room at `at` for the
            // opening quote. Whether to quote is known only afterwards: if nothing was written, an
            // unquoted null starts at `at` instead.
            char* const text = at + 1;
            char* const end = put_date_time(text, fields.values[0], fields.time);
            if (end == text) {
                at = put_text(at, "null");
            } else {
                *at = '"';
                *end = '"';
                at = end + 1;
            }
        }
    }
    *at++ = '}';
    *at++ = '\n';
    return static_cast<std::size_t>(at - out);
}

// Copies a finished record of length bytes into buffer as snprintf would.
int deliver(char* buffer, std::size_t size, const char* record, std::size_t length) {
    // With size 0 nothing is written; the test also keeps size - 1 from wrapping round.
    if (size > 0) {
        const std::size_t kept = length < size - 1 ? length : size - 1;
        std::memcpy(buffer, record, kept);
        buffer[kept] = '\0';
    }
    // The full length is returned, not the part kept, so a result of size or more tells the caller
    // of a cut. A 10-character record in 8 bytes keeps 7, ends with the zero and returns 10.
    return static_cast<int>(length);
}

int format_csv(char* buffer, std::size_t size, const Fields& fields) {
    // Strictly greater, so that the longest record and its terminating zero both fit. Only then
    // may the record be built in place without further checks.
    if (size > RECORD_MAX_LENGTH) {
        const std::size_t length = put_csv_row(buffer, fields);
        buffer[length] = '\0';
        return static_cast<int>(length);
    }
    char record[RECORD_MAX_LENGTH + 1];
    // The record is completed before deliver runs, as arguments are evaluated before the call, so
    // a small buffer gets the start of a finished row.
    return deliver(buffer, size, record, put_csv_row(record, fields));
}

int format_json(char* buffer, std::size_t size, const Fields& fields) {
    // The same choice as in format_csv: in place when any record fits, otherwise through a local
    // copy that deliver cuts.
    if (size > RECORD_MAX_LENGTH) {
        const std::size_t length = put_json_record(buffer, fields);
        buffer[length] = '\0';
        return static_cast<int>(length);
    }
    char record[RECORD_MAX_LENGTH + 1];
    return deliver(buffer, size, record, put_json_record(record, fields));
}

}  // namespace

int format_csv_header(char* buffer, std::size_t size, TimeScale time, bool with_velocity) {
    return format_record_header(buffer, size, RecordFormat::csv, time, with_velocity, false);
}

int format_record_header(char* buffer, std::size_t size, RecordFormat format,
                         TimeScale scale, bool with_velocity, bool with_date) {
    // Only CSV has a header. The other formats give an empty string and length 0, so a caller can
    // print the result without a special case.
    if (format != RecordFormat::csv) {
        return deliver(buffer, size, "", 0);
    }
    // The longest ending, ",x,y,z,vx,vy,vz\n", takes 16 characters and a comma with "date_utc" 9,
    // which leaves 39 for the name of the Julian Day.
    char header[64];
    char* at = put_text(header, julian_day_name(scale));
    if (with_date) {
        *at++ = ',';
        at = put_text(at, date_name(scale));
    }
    at = put_text(at, with_velocity ? ",x,y,z,vx,vy,vz\n" : ",x,y,z\n");
    return deliver(buffer, size, header, static_cast<std::size_t>(at - header));
}

int format_csv_row(char* buffer, std::size_t size, double jd, Vector3 position) {
    // The scale has no effect on this row, since put_csv_row uses it only for a date.
    return format_csv(buffer, size, fields_of(TimeScale::tt, jd, position));
}

int format_csv_row_with_velocity(char* buffer, std::size_t size, double jd, Vector3 position,
                                 Vector3 velocity) {
    return format_csv(buffer, size, fields_of(TimeScale::tt, jd, position, velocity));
}

int format_json_record(char* buffer, std::size_t size, TimeScale time, double jd,
                       Vector3 position) {
    return format_json(buffer, size, fields_of(time, jd, position));
}

int format_json_record_with_velocity(char* buffer, std::size_t size, TimeScale time, double jd,
                                     Vector3 position, Vector3 velocity) {
    return format_json(buffer, size, fields_of(time, jd, position, velocity));
}

int format_record(char* buffer, std::size_t size, RecordFormat format, TimeScale scale,
                  double jd, Vector3 position, const Vector3* velocity) {
    return format_record(buffer, size, format, scale, jd, position, velocity, false);
}

int format_record(char* buffer, std::size_t size, RecordFormat format, TimeScale scale,
                  double jd, Vector3 position, const Vector3* velocity, bool with_date) {
    switch (format) {
        case RecordFormat::csv:
            return format_csv(buffer, size, fields_of(scale, jd, position, velocity, with_date));
        case RecordFormat::json:
            return format_json(buffer, size, fields_of(scale, jd, position, velocity, with_date));
        // The table leaves the switch for the lines below, which take neither the scale nor
        // with_date: a table line never shows them.
        case RecordFormat::table:
            break;
    }
    return velocity != nullptr
               ? format_table_line_with_velocity(buffer, size, jd, position, *velocity)
               : format_table_line(buffer, size, jd, position);
}

std::size_t record_max_length(RecordFormat format, bool with_velocity) {
    switch (format) {
        case RecordFormat::csv:
            // The numbers, the commas, the line feed.
            return with_velocity ? CSV_ROW_MAX_LENGTH : 4 * RECORD_NUMBER_MAX_LENGTH + 3 + 1;
        // In the short form, 3 * 4 is two quotes and a colon for each of four keys. The 8 covers
        // x, y, z and five characters for the Julian Day's name, so a longer column name needs a
        // larger bound.
        case RecordFormat::json:
            // The braces, the keys with their quotes and colons, the commas, the numbers,
            // the line feed.
            return with_velocity ? JSON_RECORD_MAX_LENGTH
                                 : 2 + 8 + 3 * 4 + 3 + 4 * RECORD_NUMBER_MAX_LENGTH + 1;
        case RecordFormat::table:
            break;
    }
    return with_velocity ? TABLE_LINE_WITH_VELOCITY_MAX_LENGTH : TABLE_LINE_MAX_LENGTH;
}

std::size_t record_max_length(RecordFormat format, bool with_velocity, bool with_date) {
    const std::size_t plain = record_max_length(format, with_velocity);
    if (!with_date || format == RecordFormat::table) {
        return plain;
    }
    // CSV gains one comma and JSON 14 characters around the text. A null date is shorter than a
    // quoted instant, so the bound holds for it too. The terminating zero is not counted.
    return plain + (format == RecordFormat::csv ? 1 : JSON_DATE_LENGTH) +
           DATE_TIME_TEXT_MAX_LENGTH;
}

int format_date_time(char* buffer, std::size_t size, double jd, TimeScale scale) {
    char text[DATE_TIME_TEXT_MAX_LENGTH + 1];
    // When jd has no date, end equals text and the caller gets an empty string and 0.
    const char* const end = put_date_time(text, jd, scale);
    return deliver(buffer, size, text, static_cast<std::size_t>(end - text));
}

int format_record_header(char* buffer, std::size_t size, RecordFormat format,
                         TimeScale scale, bool with_velocity) {
    if (format == RecordFormat::csv) {
        return format_csv_header(buffer, size, scale, with_velocity);
    }
    return deliver(buffer, size, "", 0);
}

int format_julian_day(char* buffer, std::size_t size, double jd) {
    // Room for a sign, 16 integer digits, the point and 17 decimals.
    char text[40];
    char* end = text;
    if (std::isnan(jd)) {
        end = put_text(text, "nan");
    } else if (std::isinf(jd)) {
        end = put_text(text, jd < 0.0 ? "-inf" : "inf");
    } else {
        bool found = false;
        if (std::fabs(jd) < 1e16) {
            // The fewest decimals that read back win: 2451545.25 fails with 0 and 1 decimals and
            // stops at "2451545.25".
            for (int decimals = 0; decimals <= 17 && !found; ++decimals) {
                end = write_fixed_decimal(text, jd, decimals);
                found = decimal_reads_back(text, end, jd);
            }
        }
        // Reached with found still false for magnitudes of 1e16 or more and for values that 17
        // decimals cannot hold, such as 1e-20. Seventeen significant digits are enough to identify
        // any double.
        for (int digits = 1; digits <= 17 && !found; ++digits) {
            end = write_general_decimal(text, jd, digits);
            found = decimal_reads_back(text, end, jd);
        }
        // A point or an exponent marks the text as a real number. Unlike in put_julian_day, a
        // mantissa without a point is left as it is when an exponent follows.
        bool real = false;
        for (const char* at = text; at != end; ++at) {
            real = real || *at == '.' || *at == 'e';
        }
        if (!real) {
            end = put_text(end, ".0");
        }
    }
    return deliver(buffer, size, text, static_cast<std::size_t>(end - text));
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
