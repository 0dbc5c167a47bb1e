// SPDX-License-Identifier: MIT
// The date and time of a Julian Day to the millisecond, by hand-checked cases: published
// Julian Days of dates (J2000.0, the reform of 1582, years 0 and -1, ERFA's cal2jd for the
// expanded years), the ties, which are exact in binary only at (2j + 1) / 2048 of a day
// (2048 = 172800000 / 84375, the half milliseconds of a day of 86400 s), and the doubles
// either side of 23:59:59.9995 and 23:59:60.9995, found by counting ulps of 2^-31 day
// (the spacing of doubles from 2^21 to 2^22 days): that instant is 2^31 / 172800000 =
// 12.43 ulps before midnight in a day of 86400 s, 2^31 / 172802000 = 12.43 ulps in one
// of 86401 s. calendar/date_time_against_erfa.py compares 2 x 10^5 more with ERFA.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "suncoord/calendar.hpp"
#include "suncoord/format.hpp"

namespace {

using suncoord::TimeScale;

struct Case {
    double jd;
    TimeScale scale;
    const char* text;  // nullptr: no date
};

constexpr double ULP = 1.0 / 2147483648.0;  // 2^-31 day, the spacing of doubles near 2.4e6

const Case CASES[] = {
    {2451545.0, TimeScale::tt, "2000-01-01T12:00:00.000"},   // J2000.0
    {2460754.5, TimeScale::tt, "2025-03-20T00:00:00.000"},   // ERFA cal2jd
    // Ties: 12:00:42.1875 and 11:59:17.8125 take the later millisecond.
    {2451545.0 + 1.0 / 2048.0, TimeScale::tt, "2000-01-01T12:00:42.188"},
    {2451545.0 - 1.0 / 2048.0, TimeScale::tt, "2000-01-01T11:59:17.813"},
    {2451545.0 + 2047.0 / 2048.0, TimeScale::ut, "2000-01-02T11:59:17.813"},
    {-1.0 / 2048.0, TimeScale::tt, "-4713-11-24T11:59:17.813"},
    {1.0 / 2048.0, TimeScale::tt, "-4713-11-24T12:00:42.188"},
    // The doubles beside that tie, 2^-64 day (5e-12 ms) from it: each takes the
    // millisecond on its side (ERFA's d2dtf gives .188 for both).
    {std::nextafter(1.0 / 2048.0, 0.0), TimeScale::tt, "-4713-11-24T12:00:42.187"},
    {std::nextafter(1.0 / 2048.0, 1.0), TimeScale::tt, "-4713-11-24T12:00:42.188"},
    // Either side of 23:59:59.9995 (2000-01-01), 12.43 ulps before midnight.
    {2451545.5 - 13.0 * ULP, TimeScale::tt, "2000-01-01T23:59:59.999"},
    {2451545.5 - 12.0 * ULP, TimeScale::tt, "2000-01-02T00:00:00.000"},
    // A day of UTC that ends in a leap second (2016 December 31, 86401 s): its
    // 23:59:59.9995 is 1000 ms + 12.43 ulps before midnight, its 23:59:60.9995 12.43 ulps.
    {2457754.5 - 1000.0 / 86401000.0, TimeScale::utc, "2016-12-31T23:59:60.000"},
    {2457754.5 - 13.0 * ULP, TimeScale::utc, "2016-12-31T23:59:60.999"},
    {2457754.5 - 12.0 * ULP, TimeScale::utc, "2017-01-01T00:00:00.000"},
    {2457754.5 - 13.0 * ULP, TimeScale::tt, "2016-12-31T23:59:59.999"},
    {2457754.5 - 12.0 * ULP, TimeScale::tt, "2017-01-01T00:00:00.000"},
    // 86401000 / 16 = 5400062.5 ms: a tie of that day, 01:30:00.0625.
    {2457753.5 + 1.0 / 16.0, TimeScale::utc, "2016-12-31T01:30:00.063"},
    // The next day has 86400 s again: 06:00 is a quarter of it.
    {2457754.75, TimeScale::utc, "2017-01-01T06:00:00.000"},
    // The reform: 2299160.5 is 1582 October 15; the day before is October 14 of the
    // proleptic Gregorian calendar (October 4 of the Julian one).
    {2299160.5, TimeScale::tt, "1582-10-15T00:00:00.000"},
    {2299159.5, TimeScale::tt, "1582-10-14T00:00:00.000"},
    {2299160.5 - 13.0 * ULP, TimeScale::tt, "1582-10-14T23:59:59.999"},
    // Year 0 is a leap year, -1 is not (ERFA cal2jd).
    {1721059.5, TimeScale::tt, "0000-01-01T00:00:00.000"},
    {1721118.5, TimeScale::tt, "0000-02-29T00:00:00.000"},
    {1721119.5, TimeScale::tt, "0000-03-01T00:00:00.000"},
    {1721058.5, TimeScale::tt, "-0001-12-31T00:00:00.000"},
    {1720694.5, TimeScale::tt, "-0001-01-01T00:00:00.000"},
    {1538497.5, TimeScale::tt, "-0500-03-01T00:00:00.000"},
    {5373484.5, TimeScale::tt, "+10000-01-01T00:00:00.000"},
    {5373484.0, TimeScale::tt, "9999-12-31T12:00:00.000"},
    // 1.8e9 days after 2000 January 1.5: 12320 cycles of 400 years (146097 days) and
    // 84960 days, 2232 August 12 plus 4928000 years.
    {1802451545.0, TimeScale::tt, "+4930232-08-12T12:00:00.000"},
    // 1960 December 31 lasts 86400.005 s of UTC: TAI - UTC goes from 1.4178180 s (the
    // 1960 row at MJD 37300) to 1.4228180 s (the 1961 row), a jump of 5 ms. 2 ms before
    // its end is 86400.003 s into it; the next day starts at 00:00:00.000.
    {2437300.5 - 0.002 / 86400.005, TimeScale::utc, "1960-12-31T23:59:60.003"},
    {2437300.5 - 0.002 / 86400.005, TimeScale::tt, "1960-12-31T23:59:59.998"},
    {2437300.5, TimeScale::utc, "1961-01-01T00:00:00.000"},
    // Before 1960 UTC is UT1: days of 86400 s.
    {2415020.5, TimeScale::utc, "1900-01-01T00:00:00.000"},
    // The ends of the years of nine digits: 1000000000 January 1 is 2000 January 1 plus
    // 2499995 cycles of 400 years (146097 days each); -999999999 January 1 is 0001
    // January 1 (1721425.5) less 2500000 cycles. Doubles there are 2^-14 day apart.
    {2451544.5 + 2499995.0 * 146097.0, TimeScale::tt, nullptr},
    {2451544.5 + 2499995.0 * 146097.0 - 1.0 / 16384.0, TimeScale::tt,
     "+999999999-12-31T23:59:54.727"},
    {1721425.5 - 2500000.0 * 146097.0, TimeScale::tt, "-999999999-01-01T00:00:00.000"},
    {1721425.5 - 2500000.0 * 146097.0 - 1.0 / 16384.0, TimeScale::tt, nullptr},
    {1e300, TimeScale::tt, nullptr},
    {-1e300, TimeScale::utc, nullptr},
    {std::numeric_limits<double>::infinity(), TimeScale::tt, nullptr},
    {std::numeric_limits<double>::quiet_NaN(), TimeScale::utc, nullptr},
};

TEST(DateTime, HandCheckedInstants) {
    for (const Case& c : CASES) {
        char text[suncoord::DATE_TIME_TEXT_MAX_LENGTH + 1];
        const int length = suncoord::format_date_time(text, sizeof text, c.jd, c.scale);
        const char* expected = c.text != nullptr ? c.text : "";
        EXPECT_STREQ(text, expected) << "jd " << std::hexfloat << c.jd;
        EXPECT_EQ(length, static_cast<int>(std::char_traits<char>::length(expected)));
        suncoord::DateTime date{};
        EXPECT_EQ(suncoord::date_time_from_julian_day(c.jd, c.scale, &date), c.text != nullptr);
    }
}

TEST(DateTime, FieldsOfALeapSecond) {
    // 23:59:60.5 of 2016 December 31: 86400.5 s of its 86401.
    const double jd = 2457753.5 + 86400.5 / 86401.0;
    suncoord::DateTime date{};
    ASSERT_TRUE(suncoord::date_time_from_julian_day(jd, TimeScale::utc, &date));
    EXPECT_EQ(date.year, 2016);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.day, 31);
    EXPECT_EQ(date.hour, 23);
    EXPECT_EQ(date.minute, 59);
    EXPECT_EQ(date.second, 60);
    EXPECT_EQ(date.millisecond, 500);
}

TEST(DateTime, NoDateLeavesTheRecordAlone) {
    suncoord::DateTime date{1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(suncoord::date_time_from_julian_day(
        std::numeric_limits<double>::quiet_NaN(), TimeScale::tt, &date));
    EXPECT_EQ(date.year, 1);
    EXPECT_EQ(date.millisecond, 7);
}

TEST(DateTime, TruncatesAsSnprintf) {
    char text[11];
    EXPECT_EQ(suncoord::format_date_time(text, sizeof text, 2451545.0, TimeScale::tt), 23);
    EXPECT_STREQ(text, "2000-01-01");
    EXPECT_EQ(suncoord::format_date_time(nullptr, 0, 2451545.0, TimeScale::tt), 23);
}

}  // namespace
