// SPDX-License-Identifier: MIT
// The parsers of a table request and validate: each field's value or its fault, worded
// for the command line and for the bindings; validate on typed values gives the faults
// that the parsers give on their text; print_table writes what write_table writes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

#include "program/output/print_table.hpp"
#include "program/request/parse.hpp"
#include "support/exact.hpp"

namespace {

using suncoord::program::Field;
using suncoord::program::Wording;

// A row for an accepted text has both messages null. The test looks at command_line alone to
// decide, so a row must give both messages or neither.
struct FaultCase {
    Field field;
    const char* text;
    const char* command_line;  // the message of the command line; nullptr: accepted
    const char* field_words;   // the message of the bindings
};

// Several rows sit on a limit: -32768 is the lowest year, and 2147483648 is one more than the
// largest line count. A leading blank is refused but a plus sign is not, and 'd' may mark an
// exponent. Names are matched in lower case ("ut" but not "UT"), while "ecliptic_j2000" passes
// with an underscore although the message lists it with a hyphen.
constexpr FaultCase FAULT_CASES[] = {
    {Field::year, "40000", "invalid YEAR '40000': an integer from -32768 to 32767 is needed",
     "invalid year '40000': an integer from -32768 to 32767 is needed"},
    {Field::year, "-32768", nullptr, nullptr},
    {Field::year, " 1990", "invalid YEAR ' 1990': an integer from -32768 to 32767 is needed",
     "invalid year ' 1990': an integer from -32768 to 32767 is needed"},
    {Field::month, "0", "invalid MONTH '0': an integer from 1 to 12 is needed",
     "invalid month '0': an integer from 1 to 12 is needed"},
    {Field::month, "+12", nullptr, nullptr},
    {Field::day, "1.5d1", nullptr, nullptr},
    {Field::day, "inf", "invalid DAY 'inf': DAY must be a finite number",
     "invalid day 'inf': day must be a finite number"},
    {Field::day, "1,5", "invalid DAY '1,5': a finite decimal number is needed",
     "invalid day '1,5': a finite decimal number is needed"},
    {Field::lines, "2147483648",
     "invalid LINES '2147483648': a whole number from 0 to 2147483647 is needed",
     "invalid lines '2147483648': a whole number from 0 to 2147483647 is needed"},
    {Field::lines, "0", nullptr, nullptr},
    {Field::step, "-nan", "invalid STEP '-nan': STEP must be a finite number",
     "invalid step '-nan': step must be a finite number"},
    {Field::jd, "0x1p3", "invalid --jd '0x1p3': a finite decimal number is needed",
     "invalid jd '0x1p3': a finite decimal number is needed"},
    {Field::format, "xml", "invalid --format 'xml' (use table, csv, json, ecsv)",
     "invalid format 'xml' (use table, csv, json, ecsv)"},
    {Field::format, "ecsv", nullptr, nullptr},
    {Field::frame, "icrs",
     "invalid --frame 'icrs' (use classic, j2000, ecliptic-j2000, b1950, date, ecliptic-date)",
     "invalid frame 'icrs' (use classic, j2000, ecliptic-j2000, b1950, date, ecliptic-date)"},
    {Field::frame, "ecliptic_j2000", nullptr, nullptr},
    {Field::time, "UT", "invalid --time 'UT' (use tt, ut, utc)",
     "invalid time 'UT' (use tt, ut, utc)"},
    {Field::time, "ut", nullptr, nullptr},
    {Field::time, "utc", nullptr, nullptr},
};

// check_answer returns an empty optional for an accepted text. For a refused one the same Fault is
// worded twice, since the wording is chosen in fault_message and not when the text is parsed.
TEST(Request, EachFieldsValueOrItsFaultInBothWordings) {
    for (const FaultCase& c : FAULT_CASES) {
        // The field is named as well as the text because a text can occur under two fields: "0" is
        // refused as a month and accepted as a line count.
        SCOPED_TRACE(std::string(suncoord::program::field_row(c.field).name) + " " + c.text);
        const std::optional<suncoord::program::Fault> fault = suncoord::program::check_answer(c.field, c.text);
        if (c.command_line == nullptr) {
            EXPECT_FALSE(fault.has_value());
            continue;
        }
        // An assertion, not an expectation: the lines below dereference fault, which is undefined
        // for an empty optional.
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(c.command_line, suncoord::program::fault_message(*fault, Wording::command_line));
        EXPECT_EQ(c.field_words, suncoord::program::fault_message(*fault, Wording::field));
    }
}

// Covers the values themselves, which check_answer does not return. "1.5d1" is 1.5 times 10 to the
// power 1, so 15. For "-0" an ordinary == would not do, since -0.0 == 0.0 holds and a lost sign
// would go unseen.
TEST(Request, ParsersGiveTheValues) {
    EXPECT_EQ(-32768, suncoord::program::parse_year("-32768").value);
    EXPECT_EQ(12, suncoord::program::parse_month("+12").value);
    EXPECT_TRUE(suncoord_test::same_double(15.0, suncoord::program::parse_day("1.5d1").value));
    EXPECT_TRUE(suncoord_test::same_double(-0.0, suncoord::program::parse_step("-0").value));
    EXPECT_EQ(2147483647, suncoord::program::parse_count("2147483647").value);
    EXPECT_TRUE(suncoord_test::same_double(2451545.0, suncoord::program::parse_julian_day("2451545").value));
    EXPECT_EQ(suncoord::program::OutputFormat::ecsv, suncoord::program::parse_format("ecsv").value);
    EXPECT_EQ(suncoord::Frame::ecliptic_j2000, suncoord::program::parse_frame("ecliptic_j2000").value);
    EXPECT_EQ(suncoord::TimeScale::ut, suncoord::program::parse_time_scale("ut").value);
}

// The integers are 64 bits wide so that values outside a field's range, such as year -32769 or
// 2147483648 lines, reach validate uncut. Nothing is checked here, and the options keep their
// defaults.
suncoord::program::TableRequest date_request(std::int64_t year, std::int64_t month, double day,
                                    std::int64_t count, double step) {
    suncoord::program::TableRequest request;
    request.span.start = suncoord::program::TableStart::date(year, month, day);
    request.span.count = count;
    request.span.step = step;
    return request;
}

// The order of checking is year, month, day, lines, step. The first faulty row has all five wrong
// and must report the year; each date row after it puts one more field right, so the reported
// fault moves on by one.
TEST(Request, ValidateGivesTheFirstFaultOfTypedValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        suncoord::program::TableRequest request;
        const char* message;  // Wording::field; nullptr: valid
    };
    suncoord::program::TableRequest jd_start = date_request(0, 1, 1.0, 3, 1.0);
    // Replaces the date start, so the message must name jd and not year, month or day. Count and
    // step are valid, which leaves the start as the only fault.
    jd_start.span.start = suncoord::program::TableStart::at_julian_day(-inf);
    suncoord::program::TableRequest bad_frame = date_request(2000, 1, 1.0, 3, 1.0);
    // A number that stands for none of the listed frames. Typed values can hold one although no
    // text would give it, and the message then quotes the number, '99'.
    bad_frame.options.frame = static_cast<suncoord::Frame>(99);
    // The shift is done on std::int64_t because 1 << 31 does not fit a 32-bit int; it gives
    // 2147483648, one above the limit. A count of 0 is valid, so the row after it goes on to the
    // step.
    const Case cases[] = {
        {date_request(2000, 1, 1.5, 3, 1.0), nullptr},
        {date_request(-32769, 13, nan, -1, inf),
         "invalid year '-32769': an integer from -32768 to 32767 is needed"},
        {date_request(2000, 13, nan, -1, inf),
         "invalid month '13': an integer from 1 to 12 is needed"},
        {date_request(2000, 12, nan, -1, inf), "invalid day 'nan': day must be a finite number"},
        {date_request(2000, 12, 1.0, std::int64_t{1} << 31, -inf),
         "invalid lines '2147483648': a whole number from 0 to 2147483647 is needed"},
        {date_request(2000, 12, 1.0, 0, -inf), "invalid step '-inf': step must be a finite number"},
        {jd_start, "invalid jd '-inf': jd must be a finite number"},
        {bad_frame, "invalid frame '99' (use classic, j2000, ecliptic-j2000, b1950, date, ecliptic-date)"},
    };
    for (const Case& c : cases) {
        // A valid case has a null message, so the trace needs a text of its own.
        SCOPED_TRACE(c.message != nullptr ? c.message : "valid");
        const std::optional<suncoord::program::Fault> fault = suncoord::program::validate(c.request);
        if (c.message == nullptr) {
            EXPECT_FALSE(fault.has_value());
        } else {
            ASSERT_TRUE(fault.has_value());
            EXPECT_EQ(c.message, suncoord::program::fault_message(*fault, Wording::field));
        }
    }
}

// The context is the pointer given to the Sink beside this function and must point to a
// std::string. The bytes come with a length, so no terminator is relied on. Returning true reports
// the write as done.
bool append(void* context, const char* bytes, std::size_t length) {
    static_cast<std::string*>(context)->append(bytes, length);
    return true;
}

// Reports failure through its result and leaves in errno the reason a write to a closed pipe would
// give. It does not use its context, so the Sink below can carry a null one.
bool refuse(void*, const char*, std::size_t) {
    errno = EPIPE;
    return false;
}

TEST(Request, PrintTableWritesTheTableAndSaysAFailureOnce) {
    // 1990 January 1.0, three lines ten days apart: the README's table.
    suncoord::program::TableRequest request = date_request(1990, 1, 1.0, 3, 10.0);
    std::string text;
    // The destination holds the address of text, so text has to outlive it.
    suncoord::program::TableDestination to_text{suncoord::program::Sink{append, &text}};
    EXPECT_EQ(0, suncoord::program::print_table(request, to_text));
    EXPECT_EQ("    2447892.5  0.1782880 -0.8872321 -0.3846851\n"
              "    2447902.5  0.3465917 -0.8443679 -0.3660986\n"
              "    2447912.5  0.5041671 -0.7753949 -0.3361974\n",
              text);
    // A write that fails: status 1, and nothing said without a stream for errors.
    suncoord::program::TableDestination refused{suncoord::program::Sink{refuse, nullptr}};
    // The request is the one that has just succeeded, so status 1 can only come from the sink.
    EXPECT_EQ(1, suncoord::program::print_table(request, refused));
}

}  // namespace
