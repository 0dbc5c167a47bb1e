// SPDX-License-Identifier: MIT
// parse_request: a whole request from its fields' texts, as the command line, Python and
// the page give them: every form of the start gives the same table, the options and the
// flags are those given, and the first fault is named in both wordings.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "program/output/print_table.hpp"
#include "program/request/parse.hpp"
#include "support/exact.hpp"

namespace {

using suncoord::program::RequestText;
using suncoord::program::Wording;

// The sink callback behind print_table: context must point to a live std::string. The length
// decides how much is taken, so the bytes need no terminating zero, and the constant true reports
// every write as accepted.
bool append(void* context, const char* bytes, std::size_t length) {
    static_cast<std::string*>(context)->append(bytes, length);
    return true;
}

// Only the five positional fields are set; jd, start, stop and the options keep the defaults of
// RequestText. A nullptr argument stands for a field not given, which is how the fault cases below
// obtain "YEAR is needed" and "STEP is needed".
RequestText classic(const char* year, const char* month, const char* day, const char* lines,
                    const char* step) {
    RequestText text;
    text.year = year;
    text.month = month;
    text.day = day;
    text.lines = lines;
    text.step = step;
    return text;
}

// The lines and the step go into the same members as in the classic form; only the start differs.
// With lines nullptr the request is refused, since this form has no stop from which a count could
// follow.
RequestText by_julian_day(const char* jd, const char* lines, const char* step) {
    RequestText text;
    text.jd = jd;
    text.lines = lines;
    text.step = step;
    return text;
}

// The count comes either from lines or from stop, so callers pass nullptr for the other one. A
// nullptr step is allowed too: the case with stop before start gives none and is still refused for
// its dates.
RequestText dated(const char* start, const char* stop, const char* lines, const char* step) {
    RequestText text;
    text.start = start;
    text.stop = stop;
    text.lines = lines;
    text.step = step;
    return text;
}

// 1990 January 1.0 (JD 2447892.5, Julian and Gregorian alike), three lines ten days apart:
// the README's table, whichever form gives it.
TEST(ParseRequest, EveryFormOfTheStartGivesTheSameTable) {
    // The spellings differ on purpose: 0.1d1 is 1.0 with a d exponent, 1e1 is 10 and 240h is 240 /
    // 24 = 10 days. The last two forms derive the count from stop. January 21 is 20 days on and is
    // itself a line, so 20 / 10 + 1 = 3; January 29 23:59 also gives 3, as a fourth line would
    // fall on January 31.
    const RequestText forms[] = {
        classic("1990", "1", "1", "3", "10"),
        classic("+1990", "01", "0.1d1", "3", "1e1"),
        by_julian_day("2447892.5", "3", "10"),
        dated("1990-01-01", nullptr, "3", "10d"),
        dated("1990-01-01T00:00:00", "1990-01-21", nullptr, "240h"),
        dated("1990-01-01", "1990-01-29T23:59", nullptr, "10"),
    };
    for (const RequestText& text : forms) {
        const suncoord::program::Parsed<suncoord::program::TableRequest> parsed = suncoord::program::parse_request(text);
        // The fault is dereferenced only when the assertion fails, because the streamed message is
        // not evaluated otherwise. A successful parse therefore never touches it.
        ASSERT_TRUE(parsed) << suncoord::program::fault_message(*parsed.fault, Wording::field);
        EXPECT_TRUE(suncoord_test::same_double(
            2447892.5, suncoord::program::start_julian_day(parsed.value.span.start)));
        EXPECT_TRUE(suncoord_test::same_double(10.0, parsed.value.span.step));
        EXPECT_EQ(3, parsed.value.span.count);
        // Declared inside the loop, so each form is compared against its own output alone, and
        // before the destination, whose sink keeps a pointer to it.
        std::string table;
        suncoord::program::TableDestination to_text{suncoord::program::Sink{append, &table}};
        EXPECT_EQ(0, suncoord::program::print_table(parsed.value, to_text));
        EXPECT_EQ("    2447892.5  0.1782880 -0.8872321 -0.3846851\n"
                  "    2447902.5  0.3465917 -0.8443679 -0.3660986\n"
                  "    2447912.5  0.5041671 -0.7753949 -0.3361974\n",
                  table);
    }
}

// The options as given, their defaults when not, and the dated form's UTC after a Z.
TEST(ParseRequest, OptionsAndFlagsAreThoseGiven) {
    // A nullptr in format, frame or time means the option is not given, so the expected value
    // beside it is the default. The velocity flag is a plain bool and has no such state.
    struct Case {
        RequestText text;
        const char* format;
        const char* frame;
        const char* time;
        bool velocity;
        suncoord::program::OutputFormat expected_format;
        suncoord::Frame expected_frame;
        suncoord::TimeScale expected_scale;
    };
    using suncoord::Frame;
    using suncoord::program::OutputFormat;
    using suncoord::TimeScale;
    // The last three rows belong together: a trailing Z without a time option gives utc, the same
    // form without the Z gives tt, and an explicit ut replaces that default.
    const Case cases[] = {
        {classic("2000", "1", "1.5", "1", "0"), nullptr, nullptr, nullptr, false,
         OutputFormat::table, Frame::classic, TimeScale::tt},
        {classic("2000", "1", "1.5", "1", "0"), "ecsv", "j2000", "ut", true, OutputFormat::ecsv,
         Frame::j2000, TimeScale::ut},
        {by_julian_day("2451545", "1", "0"), "json", "b1950", "utc", false, OutputFormat::json,
         Frame::b1950, TimeScale::utc},
        {dated("2025-03-20T00:00Z", nullptr, "2", "1h"), "csv", nullptr, nullptr, true,
         OutputFormat::csv, Frame::classic, TimeScale::utc},
        {dated("2025-03-20T00:00", nullptr, "2", "1h"), nullptr, "date", nullptr, false,
         OutputFormat::table, Frame::date, TimeScale::tt},
        {dated("2025-03-20T00:00", nullptr, "2", "1h"), nullptr, nullptr, "ut", false,
         OutputFormat::table, Frame::classic, TimeScale::ut},
    };
    for (const Case& c : cases) {
        // A copy, since the cases are const and the options have to be laid over the start form.
        RequestText text = c.text;
        text.format = c.format;
        text.frame = c.frame;
        text.time = c.time;
        text.velocity = c.velocity;
        const suncoord::program::Parsed<suncoord::program::TableRequest> parsed = suncoord::program::parse_request(text);
        ASSERT_TRUE(parsed) << suncoord::program::fault_message(*parsed.fault, Wording::field);
        EXPECT_EQ(c.expected_format, parsed.value.options.format);
        EXPECT_EQ(c.expected_frame, parsed.value.options.frame);
        EXPECT_EQ(c.expected_scale, parsed.value.options.scale);
        EXPECT_EQ(c.velocity, parsed.value.options.velocity);
    }
    // 2025 March 20.0 UTC is JD 2460754.5 (ERFA's eraCal2jd: MJD 60754); an hour is 1/24 day.
    const auto utc = suncoord::program::parse_request(dated("2025-03-20T00:00Z", nullptr, "2", "1h"));
    ASSERT_TRUE(utc);
    EXPECT_TRUE(suncoord_test::same_double(2460754.5, utc.value.span.start.julian_day));
    // 1/24 has no exact binary value, so the expected step is written as the quotient and not as a
    // rounded decimal.
    EXPECT_TRUE(suncoord_test::same_double(1.0 / 24.0, utc.value.span.step));
}

// The first fault: the options', then the start's, then the lines' and the step's.
TEST(ParseRequest, TheFirstFaultInBothWordings) {
    struct Case {
        RequestText text;
        const char* command_line;
        const char* field;
    };
    // Month 13 and lines -1 are refused in cases further down, yet here the format is the one
    // named: options are checked ahead of every other field.
    RequestText format_first = classic("40000", "13", "x", "-1", "y");
    format_first.format = "xml";
    format_first.time = "UT";
    // February 30 does not exist, but the time option is reported before the start is judged.
    // Upper-case TT is refused while tt is accepted, so option values are case-sensitive.
    RequestText time_before_start = dated("2025-02-30", nullptr, "1", nullptr);
    time_before_start.time = "TT";
    // Either text is accepted without the other; only the pair conflicts, and the fault is charged
    // to the start, not to the time option.
    RequestText zulu_with_tt = dated("2025-03-20T00:00Z", nullptr, "1", nullptr);
    zulu_with_tt.time = "tt";
    // The jd is a good number by itself, so the refusal can only come from giving two starts at
    // once. The next two requests mix the forms in the same way, with a single leftover classic
    // field.
    RequestText start_and_jd = dated("2025-03-20", nullptr, "1", nullptr);
    start_and_jd.jd = "2451545";
    RequestText start_and_month = dated("2025-03-20", nullptr, "1", nullptr);
    start_and_month.month = "3";
    RequestText jd_and_day = by_julian_day("2451545", "1", "0");
    jd_and_day.day = "1.5";
    // The classic rows peel off one fault at a time: with month 13 mended the lines are named,
    // with the lines mended the step. The command-line wording depends on the form, LINES for a
    // positional argument and --lines for a dated request, while the field wording is the same for
    // both. A stop alone is answered with all three names that need a start.
    const Case cases[] = {
        {format_first, "invalid --format 'xml' (use table, csv, json, ecsv)",
         "invalid format 'xml' (use table, csv, json, ecsv)"},
        {time_before_start, "invalid --time 'TT' (use tt, ut, utc)",
         "invalid time 'TT' (use tt, ut, utc)"},
        {classic("2000", "13", "x", "-1", "y"),
         "invalid MONTH '13': an integer from 1 to 12 is needed",
         "invalid month '13': an integer from 1 to 12 is needed"},
        {classic("2000", "12", "31", "-1", "y"),
         "invalid LINES '-1': a whole number from 0 to 2147483647 is needed",
         "invalid lines '-1': a whole number from 0 to 2147483647 is needed"},
        {classic("2000", "12", "31", "1", "inf"), "invalid STEP 'inf': STEP must be a finite number",
         "invalid step 'inf': step must be a finite number"},
        {classic(nullptr, "12", "31", "1", "1"), "YEAR is needed", "year is needed"},
        {classic("2000", "12", "31", "1", nullptr), "STEP is needed", "step is needed"},
        {by_julian_day("nan", "1", "0"), "invalid --jd 'nan': --jd must be a finite number",
         "invalid jd 'nan': jd must be a finite number"},
        {by_julian_day("2451545", nullptr, "0"), "LINES is needed", "lines is needed"},
        {jd_and_day, "--jd and DAY are both given", "jd and day are both given"},
        {start_and_jd, "--start and --jd are both given", "start and jd are both given"},
        {start_and_month, "--start and MONTH are both given", "start and month are both given"},
        {dated(nullptr, "2025-03-21", nullptr, nullptr), "--stop, --lines and --step need --start",
         "stop, lines and step need start"},
        {dated("2025-03-20", nullptr, nullptr, "1h"), "--start needs --stop or --lines",
         "start needs stop or lines"},
        {dated("2025-03-20", nullptr, "-1", nullptr),
         "invalid --lines '-1': a whole number from 0 to 2147483647 is needed",
         "invalid lines '-1': a whole number from 0 to 2147483647 is needed"},
        {dated("2025-03-20", "2025-03-19", nullptr, nullptr), "--stop is before --start",
         "stop is before start"},
        {dated("2025-03-20", nullptr, "1", "1w"),
         "invalid --step '1w': a number with a unit d, h, min or s (a bare number is days) is "
         "needed",
         "invalid step '1w': a number with a unit d, h, min or s (a bare number is days) is "
         "needed"},
        {zulu_with_tt, "invalid --start '2025-03-20T00:00Z': a Z (UTC) is refused with --time=tt",
         "invalid start '2025-03-20T00:00Z': a Z (UTC) is refused with time 'tt'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const suncoord::program::Parsed<suncoord::program::TableRequest> parsed = suncoord::program::parse_request(c.text);
        // This has to stop the test on a parse that succeeds, because the two checks below
        // dereference the fault.
        ASSERT_FALSE(parsed);
        // Both texts are made from the same fault object, so the wording is chosen when the
        // message is formed and not while parsing.
        EXPECT_EQ(c.command_line, suncoord::program::fault_message(*parsed.fault, Wording::command_line));
        EXPECT_EQ(c.field, suncoord::program::fault_message(*parsed.fault, Wording::field));
    }
}

}  // namespace
