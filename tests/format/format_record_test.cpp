// SPDX-License-Identifier: MIT
// format_record, record_max_length, format_record_header and format_julian_day: the one
// record formatter gives the bytes of each kind's own routine, its lengths are those of
// the longest records, and a Julian Day's text is what printf's search for the fewest
// decimals that read back gives.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "suncoord/format/decimal_reading.hpp"
#include "suncoord/internal.hpp"
#include "sun/trace.hpp"

namespace {

using suncoord::RecordFormat;
using suncoord::TimeScale;
using suncoord::Vector3;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

constexpr RecordFormat FORMATS[] = {RecordFormat::table, RecordFormat::csv, RecordFormat::json};
constexpr TimeScale SCALES[] = {TimeScale::tt, TimeScale::ut};

std::string record(RecordFormat format, TimeScale scale, double jd, Vector3 p,
                   const Vector3* v) {
    std::vector<char> buffer(suncoord::record_max_length(format, v != nullptr) + 1);
    const int length = suncoord::format_record(buffer.data(), buffer.size(), format, scale, jd,
                                               p, v);
    EXPECT_EQ(std::strlen(buffer.data()), static_cast<std::size_t>(length));
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// The record by the routine of its kind alone.
std::string by_kind(RecordFormat format, TimeScale scale, double jd, Vector3 p,
                    const Vector3* v) {
    char buffer[4096];
    int length = 0;
    switch (format) {
        case RecordFormat::table:
            length = v ? suncoord::format_table_line_with_velocity(buffer, sizeof buffer, jd, p, *v)
                       : suncoord::format_table_line(buffer, sizeof buffer, jd, p);
            break;
        case RecordFormat::csv:
            length = v ? suncoord::format_csv_row_with_velocity(buffer, sizeof buffer, jd, p, *v)
                       : suncoord::format_csv_row(buffer, sizeof buffer, jd, p);
            break;
        case RecordFormat::json:
            length = v ? suncoord::format_json_record_with_velocity(buffer, sizeof buffer, scale,
                                                                    jd, p, *v)
                       : suncoord::format_json_record(buffer, sizeof buffer, scale, jd, p);
            break;
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

// The values of the golden traces and edge values, as records with and without rates.
TEST(FormatRecord, IsEachKindsRecordForTracesAndEdgeValues) {
    std::vector<double> values = {0.0, -0.0, INF, -INF, NaN, -NaN, 5e-324, -5e-324,
                                  std::numeric_limits<double>::max(), -1e300, 2451545.0,
                                  0.1, 1e22, -2.2250738585072014e-308, 1e16, 9.5e15};
    for (const auto& file : suncoord_test::TRACE_FILES) {
        const auto& trace = suncoord_test::read_trace(file);
        for (std::size_t row = 0; row < trace.size(); row += 7) {
            for (const char* field : {"jd", "x", "y", "z"}) {
                values.push_back(trace[row][field]);
            }
        }
    }
    int checked = 0;
    for (std::size_t k = 0; k + 6 < values.size(); ++k) {
        const double jd = values[k];
        const Vector3 p{values[k + 1], values[k + 2], values[k + 3]};
        const Vector3 v{values[k + 4], values[k + 5], values[k + 6]};
        for (const RecordFormat format : FORMATS) {
            for (const TimeScale scale : SCALES) {
                EXPECT_EQ(by_kind(format, scale, jd, p, nullptr),
                          record(format, scale, jd, p, nullptr));
                EXPECT_EQ(by_kind(format, scale, jd, p, &v), record(format, scale, jd, p, &v));
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 6000);
}

// The JSON key names the time scale; the table line and the CSV row do not show it.
TEST(FormatRecord, TimeScaleShowsOnlyInTheJsonKey) {
    const Vector3 p{0.5, -0.25, 0.125};
    const Vector3 v{0.0172, 1e-3, -2e-4};
    EXPECT_EQ("{\"jd_tt\":2451545.0,\"x\":0.5,\"y\":-0.25,\"z\":0.125}\n",
              record(RecordFormat::json, TimeScale::tt, 2451545.0, p, nullptr));
    EXPECT_EQ("{\"jd_ut\":2451545.0,\"x\":0.5,\"y\":-0.25,\"z\":0.125,\"vx\":0.0172,"
              "\"vy\":0.001,\"vz\":-2e-04}\n",
              record(RecordFormat::json, TimeScale::ut, 2451545.0, p, &v));
    EXPECT_EQ("2451545.0,0.5,-0.25,0.125\n",
              record(RecordFormat::csv, TimeScale::ut, 2451545.0, p, nullptr));
    EXPECT_EQ("    2451545.0  0.5000000 -0.2500000  0.1250000\n",
              record(RecordFormat::table, TimeScale::ut, 2451545.0, p, nullptr));
}

// record_max_length is the length of the longest record of each kind: every value the
// most negative double (the table's fixed decimals) or -2.2250738585072014e-308 (the
// longest shortest decimal), in a buffer of exactly that room on the heap.
TEST(FormatRecord, MaxLengthIsTheLongestRecordsLength) {
    const double longest_fixed = -std::numeric_limits<double>::max();
    const double longest_shortest = -2.2250738585072014e-308;
    for (const RecordFormat format : FORMATS) {
        const double worst = format == RecordFormat::table ? longest_fixed : longest_shortest;
        const Vector3 w{worst, worst, worst};
        for (const bool with_velocity : {false, true}) {
            SCOPED_TRACE(static_cast<int>(format) * 2 + (with_velocity ? 1 : 0));
            const std::size_t most = suncoord::record_max_length(format, with_velocity);
            std::vector<char> buffer(most + 1, 'x');
            EXPECT_EQ(static_cast<int>(most),
                      suncoord::format_record(buffer.data(), buffer.size(), format,
                                              TimeScale::ut, worst, w,
                                              with_velocity ? &w : nullptr));
            EXPECT_EQ('\0', buffer.back());
        }
    }
    // The ordinary lengths the documentation gives, and the figures callers had.
    EXPECT_EQ(47u, record(RecordFormat::table, TimeScale::tt, 2451545.0, {1, 1, 1}, nullptr).size());
    EXPECT_EQ(suncoord::TABLE_LINE_MAX_LENGTH, suncoord::record_max_length(RecordFormat::table, false));
    EXPECT_EQ(suncoord::TABLE_LINE_WITH_VELOCITY_MAX_LENGTH,
              suncoord::record_max_length(RecordFormat::table, true));
    EXPECT_EQ(suncoord::CSV_ROW_MAX_LENGTH, suncoord::record_max_length(RecordFormat::csv, true));
    EXPECT_EQ(suncoord::JSON_RECORD_MAX_LENGTH,
              suncoord::record_max_length(RecordFormat::json, true));
}

TEST(FormatRecord, HeaderIsTheCsvHeaderAndNothingElse) {
    char buffer[64];
    struct Case {
        RecordFormat format;
        TimeScale scale;
        bool with_velocity;
        const char* header;
    };
    const Case cases[] = {
        {RecordFormat::csv, TimeScale::tt, false, "jd_tt,x,y,z\n"},
        {RecordFormat::csv, TimeScale::ut, true, "jd_ut,x,y,z,vx,vy,vz\n"},
        {RecordFormat::table, TimeScale::tt, true, ""},
        {RecordFormat::json, TimeScale::ut, false, ""},
    };
    for (const Case& c : cases) {
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(static_cast<int>(std::strlen(c.header)),
                  suncoord::format_record_header(buffer, sizeof buffer, c.format, c.scale,
                                                 c.with_velocity));
        EXPECT_STREQ(c.header, buffer);
    }
}

// Whether printf's text reads back as jd: read by the library's correctly rounded reader
// (tested against MPFR in tests/math), as glibc's strtod reads it; mingw-w64's strtod
// does not round correctly, and would pass texts one digit too short.
bool reads_back(const char* text, double jd) {
    double read = 0.0;
    return suncoord::detail::read_decimal(text, read) == std::strlen(text) && read == jd;
}

// The text of a Julian Day by printf in the C locale: the fewest "%.*f" decimals that
// read back below 1e16, else the fewest "%.*g" digits; ".0" when neither a point nor an
// exponent shows.
std::string printf_julian_day(double jd) {
    if (std::isnan(jd)) {
        return "nan";
    }
    if (std::isinf(jd)) {
        return jd < 0.0 ? "-inf" : "inf";
    }
    char text[400];
    bool found = false;
    if (std::fabs(jd) < 1e16) {
        for (int decimals = 0; decimals <= 17 && !found; ++decimals) {
            std::snprintf(text, sizeof text, "%.*f", decimals, jd);
            found = reads_back(text, jd);
        }
    }
    for (int digits = 1; digits <= 17 && !found; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, jd);
        found = reads_back(text, jd);
    }
    std::string result = text;
    if (result.find_first_of(".e") == std::string::npos) {
        result += ".0";
    }
    return result;
}

std::string julian_day(double jd) {
    char buffer[64];
    const int length = suncoord::format_julian_day(buffer, sizeof buffer, jd);
    EXPECT_LE(length, 35);
    return std::string(buffer, static_cast<std::size_t>(length));
}

TEST(FormatJulianDay, PinnedTexts) {
    struct Case {
        double jd;
        const char* text;
    };
    const Case cases[] = {
        {2451545.0, "2451545.0"},       {2524593.75, "2524593.75"},
        {2378496.5, "2378496.5"},       {0.0, "0.0"},
        {-0.0, "-0.0"},                 {2451545.1, "2451545.1"},
        {-1e300, "-1e+300"},            {1e308, "1e+308"},
        {1e-300, "1e-300"},             {5e-324, "5e-324"},
        {1e16, "1e+16"},                {9999999999999998.0, "9999999999999998.0"},
        {0.1, "0.1"},                   {1.0 / 3.0, "0.3333333333333333"},
        {123456789012.34567, "123456789012.34567"},
        {INF, "inf"},                   {-INF, "-inf"},
        {NaN, "nan"},                   {-NaN, "nan"},
        {1.5e-5, "0.000015"},           {1.2345678e-9, "0.0000000012345678"}, {1.2345678e-19, "1.2345678e-19"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, julian_day(c.jd)) << c.text;
    }
}

// Against printf and strtod on dates of every size: whole and quarter days, the traces'
// days, random bit patterns, powers of two and their neighbours.
TEST(FormatJulianDay, AgreesWithPrintfsSearch) {
    std::vector<double> days;
    for (const auto& file : suncoord_test::TRACE_FILES) {
        for (const auto& line : suncoord_test::read_trace(file)) {
            days.push_back(line["jd"]);
        }
    }
    std::mt19937_64 random(20261220);
    for (int k = 0; k < 4000; ++k) {
        days.push_back(std::bit_cast<double>(random()));
        days.push_back(2451545.0 + static_cast<double>(static_cast<std::int64_t>(random() % 4000000) - 2000000) * 0.125);
        days.push_back(std::ldexp(static_cast<double>(random() >> 11), -80 + k % 160));
    }
    for (int e = -1074; e <= 1023; e += 1) {
        const double p = std::ldexp(1.0, e);
        days.push_back(p);
        days.push_back(std::nextafter(p, 0.0));
        days.push_back(-std::nextafter(p, INF));
    }
    for (const double jd : days) {
        ASSERT_EQ(printf_julian_day(jd), julian_day(jd)) << std::hexfloat << jd;
    }
}

TEST(FormatJulianDay, TruncatesAsSnprintfDoes) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(10, suncoord::format_julian_day(buffer, 5, 2524593.75));
    EXPECT_STREQ("2524", buffer);
    EXPECT_EQ('x', buffer[5]);
    EXPECT_EQ(3, suncoord::format_julian_day(buffer, 0, NaN));
    EXPECT_EQ('2', buffer[0]);
}

}  // namespace
