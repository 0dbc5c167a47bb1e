// SPDX-License-Identifier: MIT
// Reading a table request from text, and checking one: one parser per field, each giving
// a value or a fault, never text to read again; parse_request reads a whole request from
// its fields' texts, as every door gives them, and validate checks a whole request built
// from typed values. A fault names its field: the command line words it as its argument
// or option (YEAR, --format), the bindings as their field (year, format).
#ifndef SUNCOORD_PROGRAM_REQUEST_PARSE_HPP
#define SUNCOORD_PROGRAM_REQUEST_PARSE_HPP

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "program/request/table_request.hpp"
#include "suncoord/frames.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord::program {

// The fields of a request, in the order they are checked.
// start .. span_step: the dated form (dated_span.hpp), --start, --stop, --lines, --step.
// date_column: the option of the date column (TableOptions::date_column).
enum class Field { year, month, day, lines, step, jd, format, frame, time, start, stop,
                   span_lines, span_step, date_column };

struct FieldRow {
    Field field;
    const char* argument;  // as the command line names it: "YEAR", "--format"
    const char* name;      // as the bindings and the page name it: "year", "format"
    std::int64_t min;      // an integer field: its smallest and largest values
    std::int64_t max;
};

inline constexpr FieldRow FIELD_TABLE[] = {
    {Field::year, "YEAR", "year", -32768, 32767},
    {Field::month, "MONTH", "month", 1, 12},  // the date formula takes no other month in
                                               // every year
    {Field::day, "DAY", "day", 0, 0},
    {Field::lines, "LINES", "lines", 0, 2147483647},
    {Field::step, "STEP", "step", 0, 0},
    {Field::jd, "--jd", "jd", 0, 0},
    {Field::format, "--format", "format", 0, 0},
    {Field::frame, "--frame", "frame", 0, 0},
    {Field::time, "--time", "time", 0, 0},
    {Field::start, "--start", "start", 0, 0},
    {Field::stop, "--stop", "stop", 0, 0},
    {Field::span_lines, "--lines", "lines", 0, 2147483647},
    {Field::span_step, "--step", "step", 0, 0},
    {Field::date_column, "--date-column", "date_column", 0, 0},
};

const FieldRow& field_row(Field field);

// What is wrong with a field's value.
enum class FaultKind {
    integer,       // not an integer of the field's range (year, month)
    whole_number,  // not a whole number of the field's range (lines)
    not_finite,    // a number, but infinite or NaN (day, step, jd)
    not_decimal,   // no decimal number (day, step, jd)
    unknown_name,  // no name of the field's table (format, frame, time)
    // The dated form (dated_span.hpp):
    iso_date,             // the value refused, `detail` says why (start, stop, step)
    zulu_refused,         // a Z (UTC) with time tt or ut; `detail` is the scale's name
    stop_before_start,    // the stop is before the start
    lines_and_stop,       // both given
    needs_stop_or_lines,  // neither given
    needs_start,          // stop, lines or step without a start
    // A whole request (parse_request):
    missing,     // a field the request needs is not given
    both_given,  // the field and `other` are both given, and only one may be
    // The options:
    date_column_refused,  // the date column with the table format; `value` is its name
};

struct Fault {
    Field field;
    FaultKind kind;
    std::string value;   // the value as it was given, or as its number is written
    std::string detail;  // iso_date: what is wrong; zulu_refused: the scale's name
    Field other = Field::year;  // both_given: the other field

    Fault(Field field_, FaultKind kind_, std::string value_, std::string detail_ = {})
        : field(field_), kind(kind_), value(std::move(value_)), detail(std::move(detail_)) {}
};

// How a message names the field.
enum class Wording { command_line, field };

// One line without a line feed, the value quoted (quoted()):
//   invalid YEAR '40000': an integer from -32768 to 32767 is needed
//   invalid LINES '-1': a whole number from 0 to 2147483647 is needed
//   invalid DAY 'inf': DAY must be a finite number
//   invalid STEP 'x': a finite decimal number is needed
//   invalid --format 'xml' (use table, csv, json, ecsv)
//   invalid --start '2025-02-30': February 2025 has 28 days
//   invalid --start '2025-03-20T00:00Z': a Z (UTC) is refused with --time=tt
//   --stop is before --start
//   --lines and --stop are both given
//   --start needs --stop or --lines
//   --stop, --lines and --step need --start
//   LINES is needed
//   --start and --jd are both given
//   --date-column is refused with --format=table (use csv, json, ecsv)
// and with Wording::field the field's name in place of YEAR or --format.
std::string fault_message(const Fault& fault, Wording wording);

// The names the field accepts (format, frame, time), in their tables' order, as the
// messages list them: "table, csv, json, ecsv"; "" for a field of no table.
std::string field_names(Field field);

// A value, or the fault that kept it from being read.
template <typename T>
struct Parsed {
    T value{};
    std::optional<Fault> fault;
    explicit operator bool() const { return !fault.has_value(); }
};

// The answers and options as text, each checked strictly: the whole text, nothing
// before or after. Integers: an optional sign and decimal digits (year -32768 .. 32767,
// month 1 .. 12, lines 0 .. 2147483647). Real numbers: the dialogue's grammar (optional
// sign, digits with an optional point, an optional exponent introduced by e, E, d or D)
// and finite. Names: exactly one of the field's table (format: FORMAT_NAMES, frame:
// frame_from_name, time: time_scale_from_name).
Parsed<std::int64_t> parse_year(const char* text);
Parsed<std::int64_t> parse_month(const char* text);
Parsed<double> parse_day(const char* text);
Parsed<std::int64_t> parse_count(const char* text);
Parsed<double> parse_step(const char* text);
Parsed<double> parse_julian_day(const char* text);
Parsed<OutputFormat> parse_format(const char* name);
Parsed<Frame> parse_frame(const char* name);
Parsed<TimeScale> parse_time_scale(const char* name);

// The parser of a field, by its Field: the fault of the text when it is refused, else
// nothing. A door checks a field by it where it meets one.
std::optional<Fault> check_answer(Field field, const char* text);

// The fields of a request as text, each by its name of FIELD_TABLE; nullptr for one not
// given. The start is one of three: year, month and day; jd; or start (the dated form of
// dated_span.hpp, with stop or lines). lines and step are those of the classic form
// (LINES, STEP) after year, month, day or jd, those of the dated form (--lines, --step:
// a step with a unit, 1d when not given) after start. format, frame and time not given
// are table, classic and tt (utc after a Z of the dated form). The flags are as given.
struct RequestText {
    const char* year = nullptr;
    const char* month = nullptr;
    const char* day = nullptr;
    const char* jd = nullptr;
    const char* start = nullptr;
    const char* stop = nullptr;
    const char* lines = nullptr;
    const char* step = nullptr;
    const char* format = nullptr;
    const char* frame = nullptr;
    const char* time = nullptr;
    bool velocity = false;     // add the rates
    bool date_column = false;  // add the date column (refused with the table format)
};

// The options of a request's texts (format, frame, time and the flags), each by its
// parser, then the date column's check (check_date_column); the first fault in that order. The time is the one given (or tt): the dated
// form's UTC after a Z is parse_request's.
Parsed<TableOptions> parse_options(const RequestText& text);

// The request of the texts: the options first (parse_options), then the start and the
// lines: with start or stop, the dated form's fields (parse_dated_span; year, month, day
// or jd with them is refused); else jd, or year, month and day (given with jd, refused),
// then lines and step, every one of them needed. The first fault in that order.
Parsed<TableRequest> parse_request(const RequestText& text);
// The date column asked of the table format, which has none: the fault of date_column,
// else nothing.
std::optional<Fault> check_date_column(const TableOptions& options);

// A whole request built from typed values, checked by the rules of the parsers: the
// start date's year, month and day (or its Julian Day, which must be finite), the count
// and the step; the options' values are those of their enumerations, and the date column
// is not asked of the table format. The first fault in the order of Field, or nothing.
std::optional<Fault> validate(const TableRequest& request);

// A whole text as an integer: an optional sign, then decimal digits and nothing else,
// within [min, max]. False otherwise (value unchanged).
bool parse_strict_integer(const char* text, std::int64_t min, std::int64_t max,
                          std::int64_t& value);

// A whole text as a real number of the dialogue's grammar, nothing before or after it,
// and finite. False otherwise (value unchanged).
bool parse_strict_real(const char* text, double& value);

}  // namespace suncoord::program

#endif
