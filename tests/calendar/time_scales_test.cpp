// SPDX-License-Identifier: MIT
// The time scales by name: every scale once, its name read back, and nothing else read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "suncoord/format.hpp"
#include "suncoord/time_scales.hpp"

namespace {

using suncoord::TimeScale;

TEST(TimeScales, TheNamesTheRecordsWrite) {
    // The names of the ECSV header's time_scale and the JSON records' jd_tt / jd_ut /
    // jd_utc keys.
    ASSERT_EQ(3u, suncoord::time_scale_count());
    EXPECT_EQ(TimeScale::tt, suncoord::time_scale_at(0));
    EXPECT_EQ(TimeScale::ut, suncoord::time_scale_at(1));
    EXPECT_EQ(TimeScale::utc, suncoord::time_scale_at(2));
    EXPECT_STREQ("tt", suncoord::time_scale_name(TimeScale::tt));
    EXPECT_STREQ("ut", suncoord::time_scale_name(TimeScale::ut));
    EXPECT_STREQ("utc", suncoord::time_scale_name(TimeScale::utc));
    EXPECT_EQ(TimeScale::tt, suncoord::time_scale_at(3));
}

TEST(TimeScales, EveryScaleOnceAndReadBackByName) {
    std::set<std::string> names;
    for (std::size_t k = 0; k < suncoord::time_scale_count(); ++k) {
        const TimeScale scale = suncoord::time_scale_at(k);
        const std::string name = suncoord::time_scale_name(scale);
        SCOPED_TRACE(name);
        // insert reports false in second when the name is already in the set, which catches two
        // scales sharing one name.
        EXPECT_TRUE(names.insert(name).second) << "named twice";
        EXPECT_NE('\0', suncoord::time_scale_description(scale)[0]);
        // Starting from the other scale means a lookup that returned true without writing its
        // result would fail the comparison below.
        TimeScale read = scale == TimeScale::tt ? TimeScale::ut : TimeScale::tt;
        ASSERT_TRUE(suncoord::time_scale_from_name(name.c_str(), &read));
        EXPECT_EQ(scale, read);
    }
}

// The Julian Day's column of each scale, as docs/formats.md names and describes it, and the
// name the CSV header and the JSON key give it.
TEST(TimeScales, EachScaleNamesItsJulianDayColumn) {
    struct Case {
        TimeScale scale;
        const char* column;
        const char* description;
    };
    const Case cases[] = {
        {TimeScale::tt, "jd_tt", "Julian Day, Terrestrial Time"},
        {TimeScale::ut, "jd_ut", "Julian Day, Universal Time (UT1)"},
        {TimeScale::utc, "jd_utc", "Julian Day, Coordinated Universal Time"},
        {static_cast<TimeScale>(7), "jd_tt", "Julian Day, Terrestrial Time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_STREQ(c.column, suncoord::time_scale_column(c.scale));
        EXPECT_STREQ(c.description, suncoord::time_scale_column_description(c.scale));
        char header[64];
        ASSERT_GT(suncoord::format_record_header(header, sizeof header,
                                                 suncoord::RecordFormat::csv, c.scale, false),
                  0);
        EXPECT_EQ(std::string(c.column) + ",x,y,z\n", header);
        char json[160];
        ASSERT_GT(suncoord::format_record(json, sizeof json, suncoord::RecordFormat::json,
                                          c.scale, 2451545.0, suncoord::Vector3{0.5, 0.25, 0.125},
                                          nullptr),
                  0);
        EXPECT_EQ(std::string("{\"") + c.column + "\":", std::string(json).substr(0, 4 + std::strlen(c.column)));
    }
}

TEST(TimeScales, OtherNamesAreRefusedAndLeaveTheScale) {
    for (const char* name : {"TT", "Ut", "tdb", "UTC", "tai", "ut1", "", " tt", "tt ", "utc "}) {
        SCOPED_TRACE(name);
        TimeScale scale = TimeScale::ut;
        EXPECT_FALSE(suncoord::time_scale_from_name(name, &scale));
        EXPECT_EQ(TimeScale::ut, scale);
    }
    TimeScale scale = TimeScale::ut;
    EXPECT_FALSE(suncoord::time_scale_from_name(nullptr, &scale));
    EXPECT_FALSE(suncoord::time_scale_from_name("tt", nullptr));
    EXPECT_EQ(TimeScale::ut, scale);
}

// TT - UTC from the published TAI - UTC (IERS Bulletin C; the USNO table tai-utc.dat for
// 1961-1971) plus 32.184 s, and the length of the day in its own seconds.
TEST(Utc, PublishedOffsetsAndDayLengths) {
    struct Case {
        double jd_utc;       // Julian Day in UTC
        double tt_minus_utc; // s
        double day_length;   // s
    };
    const Case cases[] = {
        {2441317.5, 10.0 + 32.184, 86400.0},           // 1972 Jan 1.0
        {2451179.5, 32.0 + 32.184, 86400.0},           // 1999 Jan 1.0
        {2457753.5, 36.0 + 32.184, 86401.0},           // 2016 Dec 31.0: ends in a leap second
        {2457754.5, 37.0 + 32.184, 86400.0},           // 2017 Jan 1.0
        {2470000.5, 37.0 + 32.184, 86400.0},           // 2050: after the table, 37 s
        {2438761.5, 3.5401300 + 32.184, 86400.0},      // 1965 Jan 1.0 (MJD 38761)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd_utc);
        EXPECT_EQ(c.tt_minus_utc, suncoord::tt_minus_utc(c.jd_utc));
        EXPECT_EQ(c.day_length, suncoord::utc_day_length(c.jd_utc));
    }
    // 1963 Oct 31 ends 0.1 s late (TAI - UTC 1.8458580 s then 1.9458580 s at MJD 37665
    // the same rate), 1961 Jul 31 0.05 s early: the days' lengths within rounding.
    EXPECT_NEAR(86400.1, suncoord::utc_day_length(2438333.75), 1e-9);
    EXPECT_NEAR(86399.95, suncoord::utc_day_length(2437511.75), 1e-9);
    // 1962 Jan 1.5: 1.8458580 s + 0.5 d x 0.0011232 s/d (MJD 37665.5).
    EXPECT_NEAR(1.8458580 + 0.5 * 0.0011232 + 32.184, suncoord::tt_minus_utc(2437666.0), 1e-9);
    EXPECT_EQ(2436934.5, suncoord::utc_start_julian_day());
}

// Before 1960 UTC is taken as UT1; NaN stays NaN, infinities stay.
TEST(Utc, Before1960ItIsUt1) {
    for (const double jd : {2436934.0, 2415020.0, 0.0, -1e6, 2436934.4999999995}) {
        SCOPED_TRACE(jd);
        EXPECT_EQ(suncoord::delta_t(jd), suncoord::tt_minus_utc(jd));
        EXPECT_EQ(suncoord::julian_day_tt_from_ut(jd), suncoord::julian_day_tt_from_utc(jd));
    }
    EXPECT_TRUE(std::isnan(suncoord::julian_day_tt_from_utc(std::nan(""))));
    EXPECT_EQ(HUGE_VAL, suncoord::julian_day_tt_from_utc(HUGE_VAL));
}

}  // namespace
