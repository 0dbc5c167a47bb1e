// SPDX-License-Identifier: MIT
// The table line without printf: pinned bytes for the values whose text the
// project fixes itself or whose rounding is a tie, and agreement with the C
// library's snprintf for finite values of every kind.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "suncoord/internal.hpp"

namespace {

using suncoord::format_table_line;
using suncoord::detail::TABLE_LINE_FORMAT;
using suncoord::TABLE_LINE_MAX_LENGTH;
using suncoord::Vector3;

constexpr double INF = std::numeric_limits<double>::infinity();

double from_bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

std::string line_of(double jd, Vector3 position) {
    char buffer[TABLE_LINE_MAX_LENGTH + 1];
    const int length = format_table_line(buffer, sizeof buffer, jd, position);
    EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(buffer));
    return std::string(buffer);
}

std::string snprintf_line(double jd, Vector3 position) {
    char buffer[TABLE_LINE_MAX_LENGTH + 1];
    const int length = std::snprintf(buffer, sizeof buffer, TABLE_LINE_FORMAT, jd, position.x,
                                     position.y, position.z);
    EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(buffer));
    return std::string(buffer);
}

// The integer digits of the largest double, 2^1024 - 2^971.
const std::string LARGEST =
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
    "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
    "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
    "168738177180919299881250404026184124858368";

TEST(TableLine, PinnedFields) {
    // Each value in all four columns: the Julian Day field (%12.1f) and the
    // three coordinate fields (%10.7f).
    struct Case {
        const char* what;
        double value;
        std::string jd_field;
        std::string coordinate_field;
    };
    const Case cases[] = {
        {"zero", 0.0, "         0.0", " 0.0000000"},
        {"negative zero", -0.0, "        -0.0", "-0.0000000"},
        {"smallest subnormal", from_bits(1), "         0.0", " 0.0000000"},
        {"negative subnormal", -from_bits(0x000fffffffffffff), "        -0.0", "-0.0000000"},
        {"negative, rounds to zero", -1e-8, "        -0.0", "-0.0000000"},
        {"infinity", INF, "         inf", "       inf"},
        {"negative infinity", -INF, "        -inf", "      -inf"},
        // Every NaN as x86-64's printf writes its default NaN (sign bit set),
        // the -nan of the transcript day-overflows, whatever the sign bit.
        {"NaN", from_bits(0x7ff8000000000000), "        -nan", "      -nan"},
        {"NaN with a payload", from_bits(0x7ff0000000000123), "        -nan", "      -nan"},
        {"signalling NaN", from_bits(0x7ff0000000000001), "        -nan", "      -nan"},
        {"negative NaN", from_bits(0xfff8000000000000), "        -nan", "      -nan"},
        {"negative NaN with a payload", from_bits(0xfff0000000000001), "        -nan",
         "      -nan"},
        {"NaN of every bit", from_bits(0xffffffffffffffff), "        -nan", "      -nan"},
        // Exact ties go to the even digit: 0.25 and 0.75 at one decimal,
        // 1/256 = 0.00390625 and 3/256 = 0.01171875 at seven.
        {"tie 0.25", 0.25, "         0.2", " 0.2500000"},
        {"tie 0.75", 0.75, "         0.8", " 0.7500000"},
        {"tie 1/256", 1.0 / 256.0, "         0.0", " 0.0039062"},
        {"tie 3/256", 3.0 / 256.0, "         0.0", " 0.0117188"},
        {"carry through every digit", 0.99999999, "         1.0", " 1.0000000"},
        {"carry into a new digit", 9.96, "        10.0", " 9.9600000"},
        {"wider than the field", 2451545.0, "   2451545.0", "2451545.0000000"},
        {"ten to the 22nd, exact", 1e22, "10000000000000000000000.0",
         "10000000000000000000000.0000000"},
        {"largest", std::numeric_limits<double>::max(), LARGEST + ".0", LARGEST + ".0000000"},
        {"most negative", -std::numeric_limits<double>::max(), "-" + LARGEST + ".0",
         "-" + LARGEST + ".0000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string expected = " " + c.jd_field + " " + c.coordinate_field + " " +
                                     c.coordinate_field + " " + c.coordinate_field + "\n";
        EXPECT_EQ(expected, line_of(c.value, {c.value, c.value, c.value}));
    }
    // The longest line of all is the documented bound.
    const double most_negative = -std::numeric_limits<double>::max();
    EXPECT_EQ(TABLE_LINE_MAX_LENGTH,
              line_of(most_negative, {most_negative, most_negative, most_negative}).size());
}

TEST(TableLine, AgreesWithSnprintfOnFiniteValues) {
    // Arbitrary bit patterns (every exponent), values of table size, and
    // dyadic fractions near the rounding points of both widths. Values that
    // are not numbers are pinned above: their text is the project's own.
    std::mt19937_64 random(20240501);
    auto finite = [&](std::uint64_t bits) {
        const double value = from_bits(bits);
        return std::isfinite(value) ? value : 0.0;
    };
    // Where the digits come from integer arithmetic and where from the
    // general conversion: around 2^53, 2^64 / 10 and 2^64 / 10^7, and
    // around the magnitudes whose scaled value loses every bit (2^-77 and
    // 2^-128 times the mantissa).
    for (const double edge : {0x1p53, 0x1p64 / 10.0, 0x1p64 / 1e7, 0x1p-24, 0x1p-51, 0x1p-75,
                              0x1p-128, 0x1p-1022}) {
        double value = edge;
        for (int k = 0; k < 8; ++k) {
            value = std::nextafter(value, 0.0);
        }
        for (int k = 0; k < 16; ++k, value = std::nextafter(value, INF)) {
            for (const double v : {value, -value}) {
                const Vector3 position{v, v, v};
                ASSERT_EQ(snprintf_line(v, position), line_of(v, position)) << std::hexfloat << v;
            }
        }
    }
    std::uniform_real_distribution<double> coordinate(-1.2, 1.2);
    std::uniform_real_distribution<double> julian_day(-1e7, 1e7);
    for (int k = 0; k < 200000; ++k) {
        double values[4];
        switch (k % 3) {
            case 0:
                for (double& v : values) {
                    v = finite(random());
                }
                break;
            case 1:
                values[0] = julian_day(random);
                for (int n = 1; n < 4; ++n) {
                    values[n] = coordinate(random);
                }
                break;
            default:
                // m / 2^j: exact ties and their neighbours.
                for (double& v : values) {
                    const auto m = static_cast<std::int64_t>(random() % 2000001) - 1000000;
                    v = std::ldexp(static_cast<double>(m), -static_cast<int>(random() % 30));
                    if (random() % 2 == 0) {
                        v = std::nextafter(v, (random() % 2 == 0) ? INF : -INF);
                    }
                }
                break;
        }
        const Vector3 position{values[1], values[2], values[3]};
        ASSERT_EQ(snprintf_line(values[0], position), line_of(values[0], position))
            << std::hexfloat << values[0] << " " << values[1] << " " << values[2] << " "
            << values[3];
    }
}

TEST(TableLine, TruncatesAsSnprintfDoes) {
    const double jd = 2451545.0;
    const Vector3 position{0.1771354, -0.8874066, -0.3847424};
    const Vector3 huge{1e300, -1e300, 0.5};
    for (const Vector3 v : {position, huge}) {
        for (const std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{13},
                                       std::size_t{46}, std::size_t{47}, std::size_t{48},
                                       std::size_t{400}, TABLE_LINE_MAX_LENGTH,
                                       TABLE_LINE_MAX_LENGTH + 1}) {
            SCOPED_TRACE(size);
            char expected[TABLE_LINE_MAX_LENGTH + 8];
            char actual[TABLE_LINE_MAX_LENGTH + 8];
            std::memset(expected, 'x', sizeof expected);
            std::memset(actual, 'x', sizeof actual);
            const int expected_length =
                std::snprintf(expected, size, TABLE_LINE_FORMAT, jd, v.x, v.y, v.z);
            EXPECT_EQ(expected_length, format_table_line(actual, size, jd, v));
            // The same bytes, and nothing written past size.
            EXPECT_EQ(0, std::memcmp(expected, actual, sizeof expected));
        }
        // Size 0 writes nothing, not even to a null buffer.
        EXPECT_EQ(std::snprintf(nullptr, 0, TABLE_LINE_FORMAT, jd, v.x, v.y, v.z),
                  format_table_line(nullptr, 0, jd, v));
    }
}

}  // namespace

namespace {

// The longest lines in buffers of exactly the documented room, on the heap, so that an
// address sanitizer sees a byte written past them.
TEST(TableLine, LongestLinesFitTheirDocumentedRoomExactly) {
    const double most_negative = -std::numeric_limits<double>::max();
    const Vector3 worst{most_negative, most_negative, most_negative};
    std::vector<char> line(TABLE_LINE_MAX_LENGTH + 1);
    EXPECT_EQ(static_cast<int>(TABLE_LINE_MAX_LENGTH),
              format_table_line(line.data(), line.size(), most_negative, worst));
    EXPECT_EQ('\0', line.back());
    std::vector<char> with_velocity(suncoord::TABLE_LINE_WITH_VELOCITY_MAX_LENGTH + 1);
    EXPECT_EQ(static_cast<int>(suncoord::TABLE_LINE_WITH_VELOCITY_MAX_LENGTH),
              suncoord::format_table_line_with_velocity(
                  with_velocity.data(), with_velocity.size(), most_negative, worst, worst));
    EXPECT_EQ('\0', with_velocity.back());
}

// The line with the rates: the classic line without its line feed, then " %12.9f" three
// times, as printf writes them, for values of every size.
TEST(TableLine, VelocityColumnsAgreeWithSnprintf) {
    std::mt19937_64 random(20261220);
    std::vector<double> values = {0.0, -0.0, 0.0172, -0.0172, 5e-10, -5e-10, 4.9999999995e-10,
                                  1e9, 123456789.123456789, 1e300, 0.5e-9, 1.5e-9, 2.5e-9};
    for (int k = 0; k < 20000; ++k) {
        values.push_back(from_bits(random()));
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), -60 + k % 80));
    }
    for (std::size_t k = 0; k + 2 < values.size(); ++k) {
        const double a = values[k];
        const double b = values[k + 1];
        const double c = values[k + 2];
        if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
            continue;
        }
        const Vector3 p{0.25, -0.5, 0.125};
        const Vector3 v{a, b, c};
        std::vector<char> expected(4 * 330);
        std::snprintf(expected.data(), expected.size(),
                      " %12.1f %10.7f %10.7f %10.7f %12.9f %12.9f %12.9f\n", 2451545.0, p.x, p.y,
                      p.z, v.x, v.y, v.z);
        std::vector<char> actual(suncoord::TABLE_LINE_WITH_VELOCITY_MAX_LENGTH + 1);
        suncoord::format_table_line_with_velocity(actual.data(), actual.size(), 2451545.0, p, v);
        ASSERT_STREQ(expected.data(), actual.data()) << a << " " << b << " " << c;
    }
    // Values that are not numbers read as the table line writes them.
    char line[suncoord::TABLE_LINE_WITH_VELOCITY_MAX_LENGTH + 1];
    const double nan = std::numeric_limits<double>::quiet_NaN();
    suncoord::format_table_line_with_velocity(line, sizeof line, 2451545.0, {0, 0, 0},
                                              {nan, -nan, -INF});
    EXPECT_STREQ("    2451545.0  0.0000000  0.0000000  0.0000000         -nan         -nan"
                 "         -inf\n",
                 line);
}

}  // namespace
