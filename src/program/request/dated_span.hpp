// SPDX-License-Identifier: MIT
// The span of a table given by dates as people write them: --start and --stop in
// ISO 8601 (proleptic Gregorian calendar, expanded years, a time of day, a trailing Z
// for UTC), --lines, and --step with a unit. One parser for every door: the command line
// words its faults as options (--start), the bindings as fields (start).
#ifndef SUNCOORD_PROGRAM_REQUEST_DATED_SPAN_HPP
#define SUNCOORD_PROGRAM_REQUEST_DATED_SPAN_HPP

#include <cstdint>
#include <optional>

#include "program/request/parse.hpp"
#include "program/request/table_request.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord::program {

// An instant of ISO 8601, read but not yet placed on a time scale.
struct IsoInstant {
    std::int64_t year = 0;   // astronomical: 0 is 1 BC
    int month = 1;           // 1 .. 12
    int day = 1;             // 1 .. the month's length
    int hour = 0;            // 0 .. 23
    int minute = 0;          // 0 .. 59
    double second = 0.0;     // 0 <= second < 61
    bool utc = false;        // a trailing Z
};

// The Julian Day of 0 h of a day of the proleptic Gregorian calendar (days); exact for
// every year of IsoInstant's range.
double gregorian_julian_day(std::int64_t year, int month, int day);

// The days of a month of the proleptic Gregorian calendar.
int gregorian_month_length(std::int64_t year, int month);

// Reads YYYY-MM-DD[Thh:mm[:ss[.s...]]][Z], the year of four digits or, signed, of four
// to nine ("-0500-03-01", "+10000-01-01"); the seconds' fraction after '.' or ','. A
// date alone is 0 h. The fault (field start or stop) says what is wrong:
//   invalid --start '2025-02-30': February 2025 has 28 days
std::optional<Fault> parse_iso_instant(Field field, const char* text, IsoInstant& instant);

// The Julian Day of an instant in a scale (days): in UTC the seconds of a day that ends
// in a leap second count over its 86401 (utc_day_length); a second of 60 on another day
// is refused (the fault's field is `field`), as is any second of 60 outside UTC.
std::optional<Fault> iso_julian_day(Field field, const char* text, const IsoInstant& instant,
                                    TimeScale scale, double& jd);

// A step with a unit: a number then d, h, min or s; a bare number is days (the classic
// grammar, "1.5d1" being 15 days). Days (finite), or the fault of --step.
Parsed<double> parse_step_with_unit(const char* text);

// The dated span's fields as text; nullptr for one not given.
struct DatedSpanText {
    const char* start = nullptr;  // ISO 8601 instant
    const char* stop = nullptr;   // ISO 8601 instant
    const char* lines = nullptr;  // 0 .. 2147483647
    const char* step = nullptr;   // with a unit; 1d when not given
    const char* time = nullptr;   // the time scale's name; nullptr: tt, or utc after a Z
};

// A table span from those fields, and its time scale. start is needed, with stop or
// lines (not both); a Z on start or stop is UTC and refused with time tt or ut; with
// stop, the step must be positive, and the lines are those at start + i * step up to
// and including stop. The first fault, in the order start, stop, lines, step, time.
struct DatedSpan {
    TableSpan span;
    TimeScale scale = TimeScale::tt;
};
Parsed<DatedSpan> parse_dated_span(const DatedSpanText& text);

}  // namespace suncoord::program

#endif
