// SPDX-License-Identifier: MIT
// Records with the date column (format_record with with_date): the date after the Julian
// Day, named after the scale, an empty CSV field or null in JSON where there is none, the
// classic line unchanged; the header; and record_max_length's room for the longest.
// The dates are ERFA's (pyerfa 2.0.0.1 d2dtf with 3 decimals).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "suncoord/format.hpp"

namespace {

using suncoord::RecordFormat;
using suncoord::TimeScale;
using suncoord::Vector3;

std::string record(RecordFormat format, TimeScale scale, double jd, Vector3 p,
                   const Vector3* v, bool with_date) {
    std::vector<char> buffer(suncoord::record_max_length(format, v != nullptr, with_date) + 1);
    const int length = suncoord::format_record(buffer.data(), buffer.size(), format, scale, jd,
                                               p, v, with_date);
    EXPECT_EQ(std::strlen(buffer.data()), static_cast<std::size_t>(length));
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

struct Pinned {
    RecordFormat format;
    TimeScale scale;
    double jd;
    bool velocity;
    const char* text;
};

const Vector3 P{0.5, -0.25, 1.0};
const Vector3 V{1e-3, -2e-3, 0.0};

const Pinned PINNED[] = {
    {RecordFormat::csv, TimeScale::utc, 2457754.499994213, false,
     "2457754.499994213,2016-12-31T23:59:60.500,0.5,-0.25,1\n"},
    {RecordFormat::json, TimeScale::utc, 2457754.499994213, true,
     "{\"jd_utc\":2457754.499994213,\"date_utc\":\"2016-12-31T23:59:60.500\",\"x\":0.5,"
     "\"y\":-0.25,\"z\":1,\"vx\":0.001,\"vy\":-0.002,\"vz\":0}\n"},
    {RecordFormat::csv, TimeScale::tt, 2460754.8759895833, true,
     "2460754.8759895833,2025-03-20T09:01:25.500,0.5,-0.25,1,0.001,-0.002,0\n"},
    {RecordFormat::json, TimeScale::ut, 1538497.75, false,
     "{\"jd_ut\":1538497.75,\"date_ut\":\"-0500-03-01T06:00:00.000\",\"x\":0.5,\"y\":-0.25,"
     "\"z\":1}\n"},
    {RecordFormat::csv, TimeScale::tt, 1e300, false, "1.0e+300,,0.5,-0.25,1\n"},
    {RecordFormat::json, TimeScale::tt, std::numeric_limits<double>::quiet_NaN(), false,
     "{\"jd_tt\":null,\"date_tt\":null,\"x\":0.5,\"y\":-0.25,\"z\":1}\n"},
};

TEST(DatedRecord, PinnedRecords) {
    for (const Pinned& c : PINNED) {
        EXPECT_EQ(c.text, record(c.format, c.scale, c.jd, P, c.velocity ? &V : nullptr, true));
    }
}

TEST(DatedRecord, WithoutTheDateTheRecordIsUnchanged) {
    for (const Pinned& c : PINNED) {
        const Vector3* v = c.velocity ? &V : nullptr;
        char plain[512];
        const int length = suncoord::format_record(plain, sizeof plain, c.format, c.scale, c.jd,
                                                   P, v);
        EXPECT_EQ(std::string(plain, static_cast<std::size_t>(length)),
                  record(c.format, c.scale, c.jd, P, v, false));
        EXPECT_EQ(suncoord::record_max_length(c.format, c.velocity),
                  suncoord::record_max_length(c.format, c.velocity, false));
    }
    // The classic line has no date column.
    EXPECT_EQ(record(RecordFormat::table, TimeScale::utc, 2457754.5, P, &V, false),
              record(RecordFormat::table, TimeScale::utc, 2457754.5, P, &V, true));
}

// The longest: a date of 29 characters (the year -999999999) with every other value
// -2.2250738585072014e-308, the longest shortest decimal; 5 characters more in CSV than
// without the date would be a Julian Day of 24.
TEST(DatedRecord, MaxLengthHoldsTheLongest) {
    const double jd = 1721425.5 - 2500000.0 * 146097.0 + 0.5;  // -999999999-01-01T12:00
    const double worst = -2.2250738585072014e-308;
    const Vector3 w{worst, worst, worst};
    for (const RecordFormat format : {RecordFormat::csv, RecordFormat::json}) {
        for (const bool with_velocity : {false, true}) {
            const std::size_t most = suncoord::record_max_length(format, with_velocity, true);
            std::vector<char> buffer(most + 1, 'x');
            const int length = suncoord::format_record(buffer.data(), buffer.size(), format,
                                                       TimeScale::utc, jd, w,
                                                       with_velocity ? &w : nullptr, true);
            EXPECT_LE(static_cast<std::size_t>(length), most);
            const std::string text(buffer.data(), static_cast<std::size_t>(length));
            EXPECT_NE(std::string::npos, text.find("-999999999-01-01T12:00:00.000")) << text;
            // As long as the record without the date plus the field and its separators.
            const std::size_t extra = format == RecordFormat::csv ? 30 : 43;
            EXPECT_EQ(record(format, TimeScale::utc, jd, w, with_velocity ? &w : nullptr, false)
                              .size() + extra,
                      text.size());
        }
    }
}

TEST(DatedRecord, HeaderNamesTheColumnAfterTheJulianDay) {
    struct Case {
        RecordFormat format;
        TimeScale scale;
        bool with_velocity;
        const char* header;
    };
    const Case cases[] = {
        {RecordFormat::csv, TimeScale::tt, false, "jd_tt,date_tt,x,y,z\n"},
        {RecordFormat::csv, TimeScale::ut, true, "jd_ut,date_ut,x,y,z,vx,vy,vz\n"},
        {RecordFormat::csv, TimeScale::utc, false, "jd_utc,date_utc,x,y,z\n"},
        {RecordFormat::json, TimeScale::utc, false, ""},
        {RecordFormat::table, TimeScale::tt, true, ""},
    };
    for (const Case& c : cases) {
        char buffer[64];
        EXPECT_EQ(static_cast<int>(std::strlen(c.header)),
                  suncoord::format_record_header(buffer, sizeof buffer, c.format, c.scale,
                                                 c.with_velocity, true));
        EXPECT_STREQ(c.header, buffer);
    }
}

}  // namespace
