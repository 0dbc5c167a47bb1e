// SPDX-License-Identifier: MIT
// CSV rows and JSON Lines objects: strtod gives back every double bit for
// bit, each number is the shortest that does, and the values that are not
// numbers are written as the readers of each format accept them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "suncoord/internal.hpp"
#include "sun/trace.hpp"
#include "support/exact.hpp"

namespace {

using suncoord::Vector3;
using suncoord_test::same_double;

// Writes records as CSV rows and JSON Lines objects, splits the text into number fields, and reads
// those back with strtod to compare with the doubles that went in. A Record holds the seven
// inputs. csv() and json() format it, csv_fields() and json_values() take the line apart while
// checking its shape, and expect_round_trip() joins these steps for one record, with and without
// velocity. The golden trace, edge value and random tests feed that function. The others compare
// whole texts, or check lengths and truncation with small buffers.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Takes the integer as the double's representation, not its value: 0x000fffffffffffff becomes the
// largest subnormal, not 4503599627370495.
double from_bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// Seven values of a record with velocity: jd, x, y, z, vx, vy, vz.
struct Record {
    double values[7];
    Vector3 position() const { return {values[1], values[2], values[3]}; }
    Vector3 velocity() const { return {values[4], values[5], values[6]}; }
};

// Formats into a buffer of exactly the documented longest row plus the terminator, so a row that
// outgrew CSV_ROW_MAX_LENGTH would be cut short here.
std::string csv(const Record& r, bool with_velocity) {
    char buffer[suncoord::CSV_ROW_MAX_LENGTH + 1];
    const int length =
        with_velocity ? suncoord::format_csv_row_with_velocity(buffer, sizeof buffer,
                                                               r.values[0], r.position(),
                                                               r.velocity())
                      : suncoord::format_csv_row(buffer, sizeof buffer, r.values[0],
                                                 r.position());
    // The return value is the full length even when the text is truncated, as the truncation test
    // below pins, so a difference from strlen means the row did not fit or the count is wrong.
    EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(buffer));
    return buffer;
}

// The JSON counterpart of csv(). The time scale is fixed to TT, which is why expect_round_trip()
// expects the first key to be jd_tt.
std::string json(const Record& r, bool with_velocity) {
    char buffer[suncoord::JSON_RECORD_MAX_LENGTH + 1];
    const int length =
        with_velocity ? suncoord::format_json_record_with_velocity(
                            buffer, sizeof buffer, suncoord::TimeScale::tt, r.values[0], r.position(),
                            r.velocity())
                      : suncoord::format_json_record(buffer, sizeof buffer,
                                                     suncoord::TimeScale::tt, r.values[0],
                                                     r.position());
    EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(buffer));
    return buffer;
}

// The fields of a CSV row "a,b,c\n".
std::vector<std::string> csv_fields(const std::string& row) {
    EXPECT_FALSE(row.empty());
    EXPECT_EQ('\n', row.back());
    std::vector<std::string> fields;
    std::size_t at = 0;
    const std::string body = row.substr(0, row.size() - 1);
    for (;;) {
        const std::size_t comma = body.find(',', at);
        // For the last field comma is npos, and npos - at is still larger than what remains, so
        // substr takes the rest. With "a,b" the first pass gives "a" and moves at to 2; the second
        // finds no comma and gives "b".
        fields.push_back(body.substr(at, comma - at));
        if (comma == std::string::npos) {
            return fields;
        }
        at = comma + 1;
    }
}

// A JSON number (RFC 8259), or null.
const std::regex JSON_VALUE("null|-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][-+]?[0-9]+)?");

// The values of a JSON Lines object with exactly these names in this order;
// an object of any other shape fails the test.
std::vector<std::string> json_values(const std::string& line,
                                     const std::vector<std::string>& names) {
    std::vector<std::string> values;
    // The shortest line accepted is "{}\n", three characters; the newline is part of the record
    // and has to follow the brace directly.
    EXPECT_TRUE(line.size() >= 3 && line.front() == '{' && line.substr(line.size() - 2) == "}\n")
        << line;
    // Starts just after the opening brace. From here at steps over a key, then over its value, so
    // characters between them cannot go unnoticed.
    std::size_t at = 1;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The separating comma is matched as part of the next key, hence the different first key:
        // "x" as a second name is looked for as ,"x": right where the previous value stopped.
        const std::string key = (k == 0 ? "\"" : ",\"") + names[k] + "\":";
        EXPECT_EQ(key, line.substr(at, key.size())) << line;
        at += key.size();
        // Ending a value at the next comma or brace is enough because the accepted values are
        // plain numbers or null, which contain neither.
        const std::size_t end = line.find_first_of(",}", at);
        values.push_back(line.substr(at, end - at));
        // regex_match has to cover the whole value, so nan, inf, a leading zero as in 01 or a bare
        // .5 fails here, although strtod would read them.
        EXPECT_TRUE(std::regex_match(values.back(), JSON_VALUE)) << values.back();
        at = end;
    }
    // After the last name at must stand on the closing brace, two characters before the end. A
    // further field would leave it on a comma earlier in the line.
    EXPECT_EQ(line.size() - 2, at) << line;
    return values;
}

double read_back(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use and still returns a value, so "1.5x" would
    // read as 1.5; comparing the end pointer makes such a leftover fail.
    EXPECT_EQ(text.c_str() + text.size(), end) << "strtod stops early in " << text;
    return value;
}

// Every number of both formats reads back as the same double; the values
// that are not numbers as nan / inf / -inf in CSV and null in JSON.
void expect_round_trip(const Record& r) {
    const std::vector<std::string> names = {"jd_tt", "x", "y", "z", "vx", "vy", "vz"};
    for (const bool with_velocity : {false, true}) {
        const std::size_t count = with_velocity ? 7 : 4;
        const std::vector<std::string> fields = csv_fields(csv(r, with_velocity));
        const std::vector<std::string> values = json_values(
            json(r, with_velocity),
            std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(count)));
        // These are ASSERTs because the loop below indexes both vectors up to count. A failure
        // returns from this function only; the calling test goes on with its next record.
        ASSERT_EQ(count, fields.size());
        ASSERT_EQ(count, values.size());
        for (std::size_t k = 0; k < count; ++k) {
            const double value = r.values[k];
            SCOPED_TRACE(fields[k]);
            // NaN comes first and is checked with isnan alone: it equals nothing, itself included,
            // and the text nan carries neither its sign nor its payload.
            if (std::isnan(value)) {
                EXPECT_EQ("nan", fields[k]);
                EXPECT_EQ("null", values[k]);
                EXPECT_TRUE(std::isnan(read_back(fields[k])));
            } else if (std::isinf(value)) {
                EXPECT_EQ(value > 0.0 ? "inf" : "-inf", fields[k]);
                EXPECT_EQ("null", values[k]);
                EXPECT_TRUE(same_double(value, read_back(fields[k])));
            } else {
                // A plain == would not do here, since it holds 0.0 and -0.0 equal and a lost sign
                // would pass.
                EXPECT_TRUE(same_double(value, read_back(fields[k])));
                EXPECT_TRUE(same_double(value, read_back(values[k])));
                // Both formats must write a finite number with identical characters, the Julian
                // Day's added point included.
                EXPECT_EQ(fields[k], values[k]);
            }
        }
    }
}

TEST(Records, CsvHeaderNamesTheTimeScale) {
    using suncoord::TimeScale;
    struct Case {
        TimeScale time;
        bool velocity;
        const char* header;
    };
    const Case cases[] = {
        {TimeScale::tt, false, "jd_tt,x,y,z\n"},
        {TimeScale::ut, false, "jd_ut,x,y,z\n"},
        {TimeScale::tt, true, "jd_tt,x,y,z,vx,vy,vz\n"},
        {TimeScale::ut, true, "jd_ut,x,y,z,vx,vy,vz\n"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        EXPECT_EQ(static_cast<int>(std::strlen(c.header)),
                  suncoord::format_csv_header(buffer, sizeof buffer, c.time, c.velocity));
        EXPECT_STREQ(c.header, buffer);
    }
}

TEST(Records, JulianDayAlwaysHasAPoint) {
    using suncoord::TimeScale;
    // z is zero on purpose: it is written as a bare 0, which shows that the added point belongs to
    // the Julian Day and not to the coordinates.
    const Vector3 p{0.5, -0.25, 0.0};
    struct Case {
        double jd;
        const char* csv;
        const char* json;
    };
    const Case cases[] = {
        {2451545.0, "2451545.0,0.5,-0.25,0\n",
         "{\"jd_ut\":2451545.0,\"x\":0.5,\"y\":-0.25,\"z\":0}\n"},
        {2451545.25, "2451545.25,0.5,-0.25,0\n",
         "{\"jd_ut\":2451545.25,\"x\":0.5,\"y\":-0.25,\"z\":0}\n"},
        {-0.0, "-0.0,0.5,-0.25,0\n", "{\"jd_ut\":-0.0,\"x\":0.5,\"y\":-0.25,\"z\":0}\n"},
        {1e22, "1.0e+22,0.5,-0.25,0\n", "{\"jd_ut\":1.0e+22,\"x\":0.5,\"y\":-0.25,\"z\":0}\n"},
        {-1.5e300, "-1.5e+300,0.5,-0.25,0\n",
         "{\"jd_ut\":-1.5e+300,\"x\":0.5,\"y\":-0.25,\"z\":0}\n"},
        {-std::numeric_limits<double>::infinity(), "-inf,0.5,-0.25,0\n",
         "{\"jd_ut\":null,\"x\":0.5,\"y\":-0.25,\"z\":0}\n"},
    };
    // The CSV row takes no time scale while the JSON record is given UT, hence jd_ut in the
    // expected objects. Minus infinity shows the split between the formats: -inf in CSV, null in
    // JSON.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        char buffer[suncoord::JSON_RECORD_MAX_LENGTH + 1];
        suncoord::format_csv_row(buffer, sizeof buffer, c.jd, p);
        EXPECT_STREQ(c.csv, buffer);
        suncoord::format_json_record(buffer, sizeof buffer, TimeScale::ut, c.jd, p);
        EXPECT_STREQ(c.json, buffer);
    }
}

TEST(Records, GoldenTraceReadsBackBitForBit) {
    // The library's own doubles on the trace days: the Julian Day and the
    // final X, Y, Z, with the vector of date standing in for a velocity.
    const auto trace = suncoord_test::read_trace();
    // Without this an empty trace would run the loop zero times and the test would pass having
    // compared nothing.
    ASSERT_FALSE(trace.empty());
    for (const auto& t : trace) {
        SCOPED_TRACE(t.label());
        expect_round_trip({{t["jd"], t["x"], t["y"], t["z"], t["x0"], t["y0"], t["z0"]}});
    }
}

TEST(Records, EdgeValuesReadBackBitForBit) {
    const double largest = std::numeric_limits<double>::max();
    const double smallest_normal = std::numeric_limits<double>::min();
    const double smallest = std::numeric_limits<double>::denorm_min();
    // The first value takes the Julian Day's place and the last three that of the velocity, so the
    // position of a value decides which formatting it meets: 0.0 goes through the Julian Day's,
    // -0.0 through a coordinate's.
    expect_round_trip({{0.0, -0.0, smallest, -smallest, smallest_normal, largest, -largest}});
    expect_round_trip({{from_bits(0x000fffffffffffff), 1e22, 1e21, 1e-7, 0.1, 1.0 / 3.0,
                        9007199254740993.0}});
    // The pattern 0x7ff0000000000001 has all exponent bits set and a nonzero fraction, so it is a
    // NaN too, one step above infinity. The two ordinary numbers at the end check that the special
    // values before them do not disturb their neighbours.
    expect_round_trip({{INF, -INF, NaN, -NaN, from_bits(0x7ff0000000000001), 2451545.0, -1.0}});
    // Arbitrary bit patterns: every exponent, the values that are not
    // numbers included.
    std::mt19937_64 random(11);
    // The generator's seed is fixed, so each run sees the same 140000 values. About one pattern in
    // 2048 has the exponent of the infinities and NaNs, which makes some 70 of them.
    for (int k = 0; k < 20000; ++k) {
        Record r{};
        for (double& v : r.values) {
            v = from_bits(random());
        }
        expect_round_trip(r);
    }
}

TEST(Records, ShortestDecimals) {
    // What each double is written as: the fewest significant digits that
    // read back to it.
    // The Julian Day's column always has a point: ".0" after the digits of a whole
    // number, and before the exponent of a mantissa without one.
    struct Case {
        double value;
        const char* text;
        const char* julian_day;
    };
    const Case cases[] = {
        {2451545.0, "2451545", "2451545.0"},
        {2451545.25, "2451545.25", "2451545.25"},
        {0.1, "0.1", "0.1"},
        {0.3, "0.3", "0.3"},
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        {-0.0, "-0", "-0.0"},
        {1e22, "1e+22", "1.0e+22"},
        {5e-324, "5e-324", "5.0e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308",
         "1.7976931348623157e+308"},
        {-std::numeric_limits<double>::min(), "-2.2250738585072014e-308",
         "-2.2250738585072014e-308"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Record r{{c.value, c.value, c.value, c.value, c.value, c.value, c.value}};
        const std::string t = c.text;
        const std::string j = c.julian_day;
        // Only the first column uses the Julian Day's text j; for 1e22 the row is 1.0e+22 followed
        // by three times 1e+22.
        EXPECT_EQ(j + "," + t + "," + t + "," + t + "\n", csv(r, false));
        EXPECT_EQ("{\"jd_tt\":" + j + ",\"x\":" + t + ",\"y\":" + t + ",\"z\":" + t + ",\"vx\":" + t +
                      ",\"vy\":" + t + ",\"vz\":" + t + "}\n",
                  json(r, true));
    }
    // The longest number everywhere gives the documented longest records.
    const double longest = -std::numeric_limits<double>::min();
    const Record r{{longest, longest, longest, longest, longest, longest, longest}};
    // The number has 24 characters: a sign, 17 digits with a point, and e-308. Seven of them, six
    // commas and the newline make 175 for the CSV row; the JSON keys and punctuation take 44
    // beside the same 168, which makes 212. The equality keeps the constants from being too large
    // as well as too small.
    EXPECT_EQ(suncoord::CSV_ROW_MAX_LENGTH, csv(r, true).size());
    EXPECT_EQ(suncoord::JSON_RECORD_MAX_LENGTH, json(r, true).size());
}

TEST(Records, TruncatesAsSnprintfDoes) {
    const Vector3 position{0.17713483524508808, -0.88742854958623829, -0.38474351984485644};
    char full[suncoord::JSON_RECORD_MAX_LENGTH + 1];
    // The buffer holds the longest record, so this text is complete and serves as the reference
    // for the cut ones.
    const int length = suncoord::format_json_record(full, sizeof full, suncoord::TimeScale::tt, 2451545.0, position);
    // Size 1 leaves room for the terminator alone, and size 10 keeps nine characters, just the
    // opening brace and the jd_tt key with its colon.
    for (const std::size_t size : {std::size_t{1}, std::size_t{10}, std::size_t{40}}) {
        char part[suncoord::JSON_RECORD_MAX_LENGTH + 1];
        // The filler makes a write past the given size visible, since the array itself is larger
        // than that size.
        std::memset(part, 'x', sizeof part);
        EXPECT_EQ(length, suncoord::format_json_record(part, size, suncoord::TimeScale::tt, 2451545.0,
                                                        position));
        // Building the string from part reads up to the terminator, so this checks both the kept
        // prefix and that the terminator sits at index size - 1.
        EXPECT_EQ(std::string(full, size - 1), std::string(part));
        EXPECT_EQ('x', part[size]);
    }
    // With size 0 nothing may be written, so a null buffer is allowed and the call only measures.
    // A caller can size its buffer this way, adding one for the terminator.
    EXPECT_EQ(length, suncoord::format_json_record(nullptr, 0, suncoord::TimeScale::tt, 2451545.0,
                                                    position));
    EXPECT_EQ(12, suncoord::format_csv_header(nullptr, 0, suncoord::TimeScale::tt, false));
}

}  // namespace
