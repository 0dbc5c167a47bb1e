// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "suncoord/internal.hpp"
#include "support/exact.hpp"

using suncoord::CalendarDate;
using suncoord::date_from_julian_day;
using suncoord::julian_day_from_date;
using suncoord_test::same_double;

namespace {

CalendarDate date(int year, int month, double day) {
    return CalendarDate{year, month, day};
}

}  // namespace

TEST(JulianDayFromDate, MatchesReferenceValues) {
    const auto rows = suncoord_test::read_rows("calendar.txt");
    ASSERT_GT(rows.size(), 30u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 4u);
        SCOPED_TRACE(row[0] + " " + row[1] + " " + row[2]);
        const CalendarDate d = date(std::stoi(row[0]), std::stoi(row[1]),
                                    suncoord_test::to_double(row[2]));
        EXPECT_TRUE(same_double(suncoord_test::to_double(row[3]), julian_day_from_date(d)));
    }
}

TEST(DateFromJulianDay, MatchesReferenceValues) {
    const auto rows = suncoord_test::read_rows("inverse.txt");
    ASSERT_GT(rows.size(), 25u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 4u);
        SCOPED_TRACE(row[0]);
        const double jd = suncoord_test::to_double(row[0]);
        const CalendarDate d = date_from_julian_day(jd);
        EXPECT_EQ(std::stoi(row[1]), d.year);
        EXPECT_EQ(std::stoi(row[2]), d.month);
        EXPECT_TRUE(same_double(suncoord_test::to_double(row[3]), d.day));
        // Every reference year fits 16 bits: the classic form agrees.
        const suncoord::detail::ClassicDate c = suncoord::detail::classic_date_from_julian_day(jd);
        EXPECT_EQ(std::stoi(row[1]), c.year);
        EXPECT_EQ(std::stoi(row[2]), c.month);
        EXPECT_TRUE(same_double(suncoord_test::to_double(row[3]), c.day));
    }
}

// Pairs of dates that name the same instant, or instants a known number of
// days apart, across the calendar's irregular places.
TEST(JulianDayFromDate, CalendarRelations) {
    struct Case {
        const char* what;
        CalendarDate a;
        CalendarDate b;
        double days_b_after_a;
    };
    const Case cases[] = {
        {"last Julian day is one day before the first Gregorian", date(1582, 10, 4.0),
         date(1582, 10, 15.0), 1.0},
        {"skipped days read as Julian", date(1582, 10, 15.0), date(1582, 10, 10.0), 5.0},
        {"1700 February 29 is March 1", date(1700, 2, 29.0), date(1700, 3, 1.0), 0.0},
        {"1600 February 29 exists", date(1600, 2, 29.0), date(1600, 3, 1.0), 1.0},
        {"month 13 is January of the next year", date(2000, 13, 1.0), date(2001, 1, 1.0), 0.0},
        {"month 0 is December of the previous year", date(2000, 0, 1.0), date(1999, 12, 1.0),
         0.0},
        {"day 0 is the last day of the previous month", date(2000, 1, 0.0),
         date(1999, 12, 31.0), 0.0},
        {"year 0 follows year -1", date(-1, 12, 31.0), date(0, 1, 1.0), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(julian_day_from_date(c.a) + c.days_b_after_a, julian_day_from_date(c.b));
    }
}

TEST(JulianDayFromDate, ReformTestUsesTheDateAsGiven) {
    // S is exactly the stored 1582.1015 on 1582 October 15.0: Gregorian.
    EXPECT_EQ(2299160.5, julian_day_from_date(date(1582, 10, 15.0)));
    // A day of 14.9 gives S = 1582.10149, below the reform: Julian, so ten
    // days after October 4.9 rather than the day before October 15.
    EXPECT_NEAR(2299170.4, julian_day_from_date(date(1582, 10, 14.9)), 1e-6);
}

TEST(JulianDayFromDate, AdjustedYearIsNotWrappedToSixteenBits) {
    // -32768 January is month 13 of year -32769; a 16-bit wrap would give
    // year 32767 and move the date by 65536 years.
    const double january = julian_day_from_date(date(-32768, 1, 1.0));
    const double march = julian_day_from_date(date(-32768, 3, 1.0));
    EXPECT_EQ(-10247454.5, january);
    EXPECT_EQ(january + 31.0 + 28.0 + 1.0, march);  // -32768 is a Julian leap year
}

TEST(DateFromJulianDay, RoundTripsAndReformBoundary) {
    const CalendarDate dates[] = {date(-4712, 1, 1.5), date(1582, 10, 4.0), date(1582, 10, 15.0),
                                  date(2000, 1, 1.5),  date(1600, 2, 29.0), date(-4000, 6, 15.25)};
    for (const CalendarDate& d : dates) {
        SCOPED_TRACE(d.year);
        const CalendarDate back = date_from_julian_day(julian_day_from_date(d));
        EXPECT_EQ(d.year, back.year);
        EXPECT_EQ(d.month, back.month);
        EXPECT_EQ(d.day, back.day);
    }
    // The skipped day 1582 October 10 comes back as October 20.
    const CalendarDate skipped = date_from_julian_day(julian_day_from_date(date(1582, 10, 10.0)));
    EXPECT_EQ(20.0, skipped.day);
    // 1900 January 0.5 comes back as 1899 December 31.5: the day is at least 1.
    const CalendarDate epoch = date_from_julian_day(2415020.0);
    EXPECT_EQ(1899, epoch.year);
    EXPECT_EQ(12, epoch.month);
    EXPECT_EQ(31.5, epoch.day);
    // The fraction survives both directions within the last digits.
    const CalendarDate fraction = date_from_julian_day(julian_day_from_date(date(2024, 2, 4.81)));
    EXPECT_NEAR(4.81, fraction.day, 1e-9);
    // Just below jd + 0.5 = 2299161.0 the Julian calendar, from it the Gregorian.
    const CalendarDate last_julian = date_from_julian_day(std::nextafter(2299160.5, 0.0));
    EXPECT_EQ(1582, last_julian.year);
    EXPECT_EQ(10, last_julian.month);
    EXPECT_GE(last_julian.day, 4.0);
    EXPECT_LT(last_julian.day, 5.0);
    EXPECT_EQ(15.0, date_from_julian_day(2299160.5).day);
}

TEST(DateFromJulianDay, ClassicFormWrapsSixteenBitsAndNonFiniteGivesZero) {
    // Year 22666 fits; a Julian Day some 40000 years later wraps the year.
    const double jd = julian_day_from_date(date(2000, 6, 1.0)) + 40000.0 * 365.2425;
    const suncoord::detail::ClassicDate wrapped = suncoord::detail::classic_date_from_julian_day(jd);
    EXPECT_EQ(static_cast<std::int16_t>(42000 - 65536), wrapped.year);
    EXPECT_EQ(6, wrapped.month);

    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        const suncoord::detail::ClassicDate d = suncoord::detail::classic_date_from_julian_day(bad);
        EXPECT_EQ(0, d.year);
        EXPECT_EQ(-1, d.month);
        EXPECT_TRUE(std::isnan(d.day));
    }
}

TEST(DateFromJulianDay, PlainIntYearsAndNoDateOutsideThem) {
    // 40000 years after 2000 June 1: the year as it is, and back to the same day.
    const double jd = julian_day_from_date(date(2000, 6, 1.0)) + 40000.0 * 365.2425;
    const CalendarDate far = date_from_julian_day(jd);
    EXPECT_EQ(42000, far.year);
    EXPECT_EQ(6, far.month);
    EXPECT_EQ(jd, julian_day_from_date(far));
    // Years of an int at both ends round-trip; beyond them, and for non-finite days,
    // year 0, month 0 and a NaN day.
    for (const int year : {2000000000, -2000000000, 1000000, -1000000}) {
        SCOPED_TRACE(year);
        const double j = julian_day_from_date(date(year, 3, 1.5));
        const CalendarDate back = date_from_julian_day(j);
        EXPECT_EQ(year, back.year);
        EXPECT_EQ(3, back.month);
        EXPECT_EQ(1.5, back.day);
    }
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e15, -1e15, 1e300}) {
        SCOPED_TRACE(bad);
        const CalendarDate d = date_from_julian_day(bad);
        EXPECT_EQ(0, d.year);
        EXPECT_EQ(0, d.month);
        EXPECT_TRUE(std::isnan(d.day));
    }
}

TEST(TruncateToInt16, KeepsTheLowSixteenBitsOfTheTruncatedValue) {
    struct Case {
        double value;
        int expected;
    };
    const Case cases[] = {
        {0.0, 0},          {-0.0, 0},         {1.9, 1},           {-1.9, -1},
        {32767.5, 32767},  {32768.0, -32768}, {-32769.0, 32767},  {65536.0 * 3 + 5, 5},
        {-65537.0, -1},    {70000.9, 4464},   {40000.0, -25536},  {9007199254740993.0, 0},
        {1e300, 0},        {-1e300, 0},       {4503599627370497.0, 1},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.expected, suncoord::detail::truncate_to_int16(c.value));
    }
}

// Far dates, both ways, against an independent integer day count
// (calendar/far_dates.py): the ends of February of century years, leap and
// common, out to the years an int holds. A Gregorian correction computed in
// another grouping moves some of these days by one.
TEST(JulianDay, FarDatesAgreeWithADayCount) {
    struct Case {
        int year;
        int month;
        double day;
        double jd;
    };
    const Case cases[] = {
#include "calendar/far_dates.inc"
    };
    ASSERT_GT(std::size(cases), 200u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.month << " " << c.day);
        EXPECT_TRUE(same_double(c.jd, julian_day_from_date(date(c.year, c.month, c.day))));
        const CalendarDate back = date_from_julian_day(c.jd);
        EXPECT_EQ(c.year, back.year);
        EXPECT_EQ(c.month, back.month);
        EXPECT_TRUE(same_double(c.day, back.day));
        // February 29 of a common year names March 1.
        if (c.month == 3 && c.day == 1.0) {
            const bool leap = std::any_of(std::begin(cases), std::end(cases), [&](const Case& o) {
                return o.year == c.year && o.month == 2 && o.day == 29.0;
            });
            if (!leap) {
                EXPECT_TRUE(same_double(c.jd, julian_day_from_date(date(c.year, 2, 29.0))));
            }
        }
    }
}
