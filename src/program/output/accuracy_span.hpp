// SPDX-License-Identifier: MIT
// The span of dates in which the theory's error is known, and the warning for a table
// that leaves it.
#ifndef SUNCOORD_PROGRAM_OUTPUT_ACCURACY_SPAN_HPP
#define SUNCOORD_PROGRAM_OUTPUT_ACCURACY_SPAN_HPP

#include <cstdint>
#include <cstdio>
#include <string>

#include "program/output/table_description.hpp"

namespace suncoord {

// 1800 January 1.0 to 2200 January 1.0 (Gregorian), both included, as Julian Days. Over
// it `make accuracy` (docs/accuracy.md) measures the largest angular error against ERFA
// at 0.62" and the RMS at 0.21", the theory's own error of about 0.6"; the accuracy tests
// bound these figures. Past 2200 the error grows (0.95" in 2200-2300, 1.86" in
// 2300-2400), and before 1800 the reference itself is less sure.
inline constexpr double ACCURACY_SPAN_FIRST_JD = 2378496.5;
inline constexpr double ACCURACY_SPAN_LAST_JD = 2524593.5;
inline constexpr const char* ACCURACY_SPAN_NAME = "1800-2200";
inline constexpr const char* ACCURACY_SPAN_FIRST_DATE = "1800-01-01";
inline constexpr const char* ACCURACY_SPAN_LAST_DATE = "2200-01-01";
inline constexpr const char* ACCURACY_SPAN_MAX_ARCSEC = "0.62";  // largest error (arcsec)
inline constexpr const char* ACCURACY_SPAN_RMS_ARCSEC = "0.21";  // RMS error (arcsec)

// True when jd (days) is within the span; false for NaN and infinities.
bool within_accuracy_span(double jd);

// The first line of the table, in its order, whose Julian Day is outside the span: true
// and its index in *line, or false when every line is within (or there is none). The
// lines' Julian Days are those the table prints (table_julian_day).
bool first_line_outside_span(const TableDescription& table, std::int64_t* line);

// A Julian Day as text that reads back to it, as the library's format_julian_day writes
// it: the fewest decimals that do, always with a point ("2451545.0", "2524593.75"), or
// the fewest digits with an exponent ("1e+308") where decimals alone cannot; "inf",
// "-inf", "nan" when not finite.
std::string julian_day_text(double jd);

// The calendar date of a Julian Day for a reader: "2200 January 2.5", the day to 1e-5
// (about a second), ", Julian calendar" added before 1582 October 15; "no calendar date"
// when jd is not finite.
std::string calendar_date_text(double jd);

// The warning for a table that leaves the span, one line with its line feed, naming the
// span and the first line outside it; empty when the table stays within.
std::string accuracy_span_warning(const TableDescription& table);

// Writes that warning to err, if any. Returns whether one was written.
bool warn_outside_accuracy_span(const TableDescription& table, std::FILE* err);

}  // namespace suncoord

#endif
