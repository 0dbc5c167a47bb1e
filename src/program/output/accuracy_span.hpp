// SPDX-License-Identifier: MIT
// The span of dates in which the theory's error is known, and the warning for a table
// that leaves it.
#ifndef SUNCOORD_PROGRAM_OUTPUT_ACCURACY_SPAN_HPP
#define SUNCOORD_PROGRAM_OUTPUT_ACCURACY_SPAN_HPP

#include <cstdint>
#include <cstdio>
#include <string>

#include "program/request/table_request.hpp"
#include "suncoord/accuracy.hpp"

namespace suncoord::program {

// The span of suncoord/accuracy.hpp, by the names the program's writers use. Over it
// `make accuracy` (docs/accuracy.md) measures the largest angular error against ERFA at
// 0.62" and the RMS at 0.21" in the classic frame, the theory's own error of about 0.6".
inline constexpr double ACCURACY_SPAN_FIRST_JD = ACCURACY_SPAN.first_jd;
inline constexpr double ACCURACY_SPAN_LAST_JD = ACCURACY_SPAN.last_jd;
inline constexpr const char* ACCURACY_SPAN_NAME = ACCURACY_SPAN.name;
inline constexpr const char* ACCURACY_SPAN_FIRST_DATE = ACCURACY_SPAN.first_date;
inline constexpr const char* ACCURACY_SPAN_LAST_DATE = ACCURACY_SPAN.last_date;

// A figure of the span (arcsec, AU/day) as its shortest decimal: "0.62", "9.3e-08".
std::string accuracy_figure_text(double figure);

// The first line of the table, in its order, whose Julian Day is outside the span: true
// and its index in *line, or false when every line is within (or there is none). The
// lines' Julian Days are those the table prints (table_julian_day).
bool first_line_outside_span(const TableDates& dates, std::int64_t* line);

// A Julian Day as text that reads back to it, as the library's format_julian_day writes
// it: the fewest decimals that do, always with a point ("2451545.0", "2524593.75"), or
// the fewest digits with an exponent ("1e+308") where decimals alone cannot; "inf",
// "-inf", "nan" when not finite.
std::string julian_day_text(double jd);

// The calendar date of a Julian Day for a reader: "2200 January 2.5", the day to 1e-5
// (about a second), ", Julian calendar" added before 1582 October 15; "no calendar date"
// when jd is not finite.
std::string calendar_date_text(double jd);

// What the warning says of a Julian Day outside the span, for a table or values in
// `frame`: "JD 2524594.5 (2200 January 2.0) is outside 1800-2200 (JD 2378496.5 to
// 2524593.5), where the theory's error is known (at most 0.62")", the figure the frame's.
std::string outside_accuracy_span_text(double jd, Frame frame);

// The warning for a table that leaves the span, one line with its line feed, naming the
// span and the first line outside it; empty when the table stays within.
std::string accuracy_span_warning(const TableRequest& request);

// Writes that warning to err, if any. Returns whether one was written.
bool warn_outside_accuracy_span(const TableRequest& request, std::FILE* err);

// The warning for a table in UTC with a line before 1960 January 1, when UTC began, one
// line with its line feed naming the earliest line: UTC is taken as UT1 there. Empty for
// any other table.
std::string utc_before_1960_warning(const TableRequest& request);

}  // namespace suncoord::program

#endif
