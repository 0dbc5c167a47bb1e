// SPDX-License-Identifier: MIT
// The dated form of a request: ISO 8601 instants (ERFA's cal2jd and dtf2d give the Julian
// Days), steps with units, and a span from --start to --stop or over --lines, with the
// request's messages in both wordings.
#include <gtest/gtest.h>

#include <string>

#include "program/request/dated_span.hpp"
#include "program/request/parse.hpp"

using suncoord::program::DatedSpan;
using suncoord::program::DatedSpanText;
using suncoord::program::Field;
using suncoord::TimeScale;
using suncoord::program::Wording;

namespace {

// One row of the instant table. The text is given as the start of a one-line span, and its Julian
// Day is compared without a tolerance, so jd must be the very double that the reference sum gives.
struct InstantCase {
    const char* text;
    // With nullptr a trailing Z still makes the instant UTC. The row with 23:59:60.5 has no Z, so
    // it must name utc: a second of 60 is refused in the other scales.
    const char* time;  // the scale's name, nullptr: not given
    double jd;         // pyerfa 2.0.0.1: sum(erfa.cal2jd(...)) or sum(erfa.dtf2d(...))
};

const InstantCase INSTANTS[] = {
    {"2000-01-01", nullptr, 2451544.5},
    {"1582-10-15", nullptr, 2299160.5},
    {"1582-10-04", nullptr, 2299149.5},  // proleptic Gregorian: Julian October 14
    {"-0500-03-01", nullptr, 1538497.5},
    {"+10000-01-01", nullptr, 5373484.5},
    {"-4713-11-24", nullptr, -0.5},
    {"0000-03-01", nullptr, 1721119.5},
    {"0001-01-01T00:00", nullptr, 1721425.5},
    {"2025-03-20T09:01:25.5", nullptr, 2460754.8759895833},
    {"2025-03-20T09:01:25,5Z", nullptr, 2460754.8759895833},
    {"2016-12-31T23:59:60Z", nullptr, 2457754.499988426},    // the leap second's start
    {"2016-12-31T23:59:60.5", "utc", 2457754.499994213},     // over the day's 86401 s
};

}  // namespace

TEST(DatedSpan, InstantsAreErfasJulianDays) {
    for (const InstantCase& c : INSTANTS) {
        SCOPED_TRACE(c.text);
        DatedSpanText text;
        text.start = c.text;
        // A start without a stop or a line count is itself a fault, so one line is asked for to
        // let the instant through.
        text.lines = "1";
        text.time = c.time;
        const auto parsed = suncoord::program::parse_dated_span(text);
        // The fault is dereferenced only when the assertion fails, since the streamed text is not
        // evaluated otherwise. The assertion also leaves the test before the value of a failed
        // parse is read.
        ASSERT_TRUE(parsed) << suncoord::program::fault_message(*parsed.fault, Wording::command_line);
        // The start is handed on as a Julian Day and not as a calendar date, so julian_day is the
        // member that counts.
        EXPECT_FALSE(parsed.value.span.start.is_date);
        // Exact equality is meant: near 2460754 neighbouring doubles are 2^-31 day apart, about 40
        // microseconds, and a sum rounded differently by one such step fails here.
        EXPECT_EQ(c.jd, parsed.value.span.start.julian_day);
        EXPECT_EQ(1, parsed.value.span.count);
        // No step was given, so this is the default of one day.
        EXPECT_EQ(1.0, parsed.value.span.step);
    }
}

// A d after the number is a unit when it ends the text and an exponent when digits follow: 0.5d is
// half a day, but 1.5d1 is 15 days. An exponent and a unit can stand together, as in 1e1min for 10
// minutes. A negative step is taken here; the need for a positive one belongs to a span with a
// stop.
TEST(DatedSpan, StepsWithUnits) {
    const struct {
        const char* text;
        double days;
    } cases[] = {
        {"10min", 10.0 / 1440.0}, {"1h", 1.0 / 24.0}, {"0.5d", 0.5},   {"30s", 30.0 / 86400.0},
        {"2", 2.0},               {"1.5d1", 15.0},    {"-6h", -0.25},  {"1e1min", 10.0 / 1440.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = suncoord::program::parse_step_with_unit(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(c.days, parsed.value);
    }
    // Minutes are min and never m, no blank may stand before the unit, and a unit needs a number
    // in front of it. The number must also be finite: 1e400 is beyond the range of a double.
    for (const char* bad : {"10m", "h", "1 h", "", "1hh", "infh", "1e400s", "min"}) {
        SCOPED_TRACE(bad);
        const auto parsed = suncoord::program::parse_step_with_unit(bad);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(std::string("invalid --step '") + bad +
                      "': a number with a unit d, h, min or s (a bare number is days) is needed",
                  suncoord::program::fault_message(*parsed.fault, Wording::command_line));
    }
}

namespace {

// One request and the span it must give; nullptr stands for an option that was not given.
struct SpanCase {
    const char* start;
    const char* stop;
    const char* lines;
    const char* step;
    const char* time;
    double jd0;
    // In days: 1.0 when no step is given. The row with -2d passes because its length comes from a
    // line count, not from a stop.
    double step_days;
    // With a stop, the whole steps that fit plus one for the start: a day by 10 minutes is 144 + 1
    // = 145, and 02:30 by 1 hour gives 00:00, 01:00 and 02:00, so 3. Equal start and stop give 1.
    // A given line count is taken as it is, 0 included.
    long long count;
    // A named scale is used as named; without one, a Z gives utc and its absence gives tt.
    TimeScale scale;
};

// 2025-03-20 is JD 2460754.5 (ERFA cal2jd).
const SpanCase SPANS[] = {
    {"2025-03-20T00:00Z", "2025-03-21T00:00Z", nullptr, "1h", nullptr, 2460754.5, 1.0 / 24.0, 25,
     TimeScale::utc},
    {"2025-03-20T00:00Z", "2025-03-21T00:00Z", nullptr, "1h", "utc", 2460754.5, 1.0 / 24.0, 25,
     TimeScale::utc},
    {"2025-03-20", "2025-03-20T02:30", nullptr, "1h", nullptr, 2460754.5, 1.0 / 24.0, 3,
     TimeScale::tt},
    {"2025-03-20", "2025-03-20", nullptr, nullptr, "ut", 2460754.5, 1.0, 1, TimeScale::ut},
    {"2025-03-20", "2025-03-30", nullptr, nullptr, nullptr, 2460754.5, 1.0, 11, TimeScale::tt},
    {"2025-03-20", "2025-03-21", nullptr, "10min", nullptr, 2460754.5, 10.0 / 1440.0, 145,
     TimeScale::tt},
    {"2025-03-20", nullptr, "7", "-2d", nullptr, 2460754.5, -2.0, 7, TimeScale::tt},
    {"2025-03-20", nullptr, "0", nullptr, nullptr, 2460754.5, 1.0, 0, TimeScale::tt},
};

}  // namespace

TEST(DatedSpan, FromStartToStopOrOverLines) {
    for (const SpanCase& c : SPANS) {
        // A dash replaces a missing option, because a null pointer must not be appended to a
        // std::string.
        SCOPED_TRACE(std::string(c.start) + " " + (c.stop ? c.stop : "-") + " " +
                     (c.step ? c.step : "-"));
        // The initializers go by position: start, stop, lines, step, time. They share one type, so
        // two that changed places would still compile.
        DatedSpanText text{c.start, c.stop, c.lines, c.step, c.time};
        const auto parsed = suncoord::program::parse_dated_span(text);
        ASSERT_TRUE(parsed) << suncoord::program::fault_message(*parsed.fault, Wording::command_line);
        EXPECT_EQ(c.jd0, parsed.value.span.start.julian_day);
        EXPECT_EQ(c.step_days, parsed.value.span.step);
        // One hour is not exact as a double in days, yet the stop itself must be reached: 25 lines
        // for the full day, not 24.
        EXPECT_EQ(c.count, parsed.value.span.count);
        EXPECT_EQ(c.scale, parsed.value.scale);
    }
}

// A request is parsed once and its fault is then put into words twice, so the parser needs no
// knowledge of who asked. The wordings differ in how they name an option: --start against start,
// and --time=tt against time 'tt'.
TEST(DatedSpan, TheRequestsMessagesInBothWordings) {
    const struct {
        // The row to 3025 is refused for its length: a thousand years by the second is about
        // 3.2e10 lines, over the limit of 2147483647.
        DatedSpanText text;
        const char* command_line;
        const char* field;
    } cases[] = {
        {{"2025-02-30", nullptr, "1", nullptr, nullptr},
         "invalid --start '2025-02-30': February 2025 has 28 days",
         "invalid start '2025-02-30': February 2025 has 28 days"},
        {{"2024-02-29", "2024-02-30", nullptr, nullptr, nullptr},
         "invalid --stop '2024-02-30': February 2024 has 29 days",
         "invalid stop '2024-02-30': February 2024 has 29 days"},
        {{"1900-02-29", nullptr, "1", nullptr, nullptr},
         "invalid --start '1900-02-29': February 1900 has 28 days",
         "invalid start '1900-02-29': February 1900 has 28 days"},
        {{"2025-03-21", "2025-03-20", nullptr, nullptr, nullptr}, "--stop is before --start",
         "stop is before start"},
        {{"2025-03-20", "2025-03-21", "5", nullptr, nullptr}, "--lines and --stop are both given",
         "lines and stop are both given"},
        {{"2025-03-20", nullptr, nullptr, nullptr, nullptr}, "--start needs --stop or --lines",
         "start needs stop or lines"},
        {{"2025-03-20T00:00Z", nullptr, "1", nullptr, "tt"},
         "invalid --start '2025-03-20T00:00Z': a Z (UTC) is refused with --time=tt",
         "invalid start '2025-03-20T00:00Z': a Z (UTC) is refused with time 'tt'"},
        {{"2025-03-20", "2025-03-21Z", nullptr, nullptr, "ut"},
         "invalid --stop '2025-03-21Z': a Z (UTC) is refused with --time=ut",
         "invalid stop '2025-03-21Z': a Z (UTC) is refused with time 'ut'"},
        {{"2016-12-30T23:59:60Z", nullptr, "1", nullptr, nullptr},
         "invalid --start '2016-12-30T23:59:60Z': 2016 December 30 has no leap second",
         "invalid start '2016-12-30T23:59:60Z': 2016 December 30 has no leap second"},
        {{"2016-12-31T23:59:60", nullptr, "1", nullptr, nullptr},
         "invalid --start '2016-12-31T23:59:60': a second of 60 is a leap second, of UTC alone",
         "invalid start '2016-12-31T23:59:60': a second of 60 is a leap second, of UTC alone"},
        {{"2025-03-20T24:00", nullptr, "1", nullptr, nullptr},
         "invalid --start '2025-03-20T24:00': the hour must be 00 to 23",
         "invalid start '2025-03-20T24:00': the hour must be 00 to 23"},
        {{"2025-13-01", nullptr, "1", nullptr, nullptr},
         "invalid --start '2025-13-01': the month must be 01 to 12",
         "invalid start '2025-13-01': the month must be 01 to 12"},
        {{"20250320", nullptr, "1", nullptr, nullptr},
         "invalid --start '20250320': a date YYYY-MM-DD, or YYYY-MM-DDThh:mm[:ss[.s]] with an "
         "optional Z, is needed",
         "invalid start '20250320': a date YYYY-MM-DD, or YYYY-MM-DDThh:mm[:ss[.s]] with an "
         "optional Z, is needed"},
        {{"10000-01-01", nullptr, "1", nullptr, nullptr},
         "invalid --start '10000-01-01': a date YYYY-MM-DD, or YYYY-MM-DDThh:mm[:ss[.s]] with "
         "an optional Z, is needed",
         "invalid start '10000-01-01': a date YYYY-MM-DD, or YYYY-MM-DDThh:mm[:ss[.s]] with "
         "an optional Z, is needed"},
        {{"2025-03-20", "2025-03-21", nullptr, "0", nullptr},
         "invalid --step '0': a positive step is needed with a stop date",
         "invalid step '0': a positive step is needed with a stop date"},
        {{"2025-03-20", nullptr, "-1", nullptr, nullptr},
         "invalid --lines '-1': a whole number from 0 to 2147483647 is needed",
         "invalid lines '-1': a whole number from 0 to 2147483647 is needed"},
        {{"2025-03-20", "3025-03-20", nullptr, "1s", nullptr},
         "invalid --stop '3025-03-20': more than 2147483647 lines from the start",
         "invalid stop '3025-03-20': more than 2147483647 lines from the start"},
        {{"2025-03-20", nullptr, "1", nullptr, "utc1"},
         "invalid --time 'utc1' (use tt, ut, utc)", "invalid time 'utc1' (use tt, ut, utc)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command_line);
        const auto parsed = suncoord::program::parse_dated_span(c.text);
        // A request that was accepted has no fault to read, so the test must stop here before the
        // two lines below dereference it.
        ASSERT_FALSE(parsed);
        EXPECT_EQ(c.command_line, suncoord::program::fault_message(*parsed.fault, Wording::command_line));
        EXPECT_EQ(c.field, suncoord::program::fault_message(*parsed.fault, Wording::field));
    }
}
