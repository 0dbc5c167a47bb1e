// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "suncoord/internal.hpp"
#include "support/exact.hpp"

using suncoord::detail::split_degrees;
using suncoord_test::same_double;

TEST(AngleConstants, StoredDecimalsAndQuotient) {
    // The stored decimal, one unit in the last place above the double nearest
    // to pi / 180.
    EXPECT_EQ(0.0174532925199433, suncoord::detail::DEG_TO_RAD);
    EXPECT_EQ(std::nextafter(std::numbers::pi / 180.0, 1.0), suncoord::detail::DEG_TO_RAD);
    // Reading the constant through a volatile forces the division to happen at run time, so
    // ARCSEC_TO_RAD is compared with a rounded double quotient and not with a folded constant.
    volatile double deg = suncoord::detail::DEG_TO_RAD;
    EXPECT_EQ(deg / 3600.0, suncoord::detail::ARCSEC_TO_RAD);
    // 180 of these degrees do not make the double pi, so swapping in pi / 180 would change result
    // bits.
    EXPECT_NE(std::numbers::pi, suncoord::detail::DEG_TO_RAD * 180.0);
}

TEST(SplitDegrees, MatchesReferenceValues) {
    const auto rows = suncoord_test::read_rows("split_degrees.txt");
    // A file with too few rows fails here; otherwise the loop could pass having compared nothing.
    ASSERT_GT(rows.size(), 15u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 4u);
        SCOPED_TRACE(row[0]);
        const suncoord::detail::DegMinSec s = split_degrees(suncoord_test::to_double(row[0]));
        EXPECT_EQ(std::stoi(row[1]), s.degrees);
        EXPECT_EQ(std::stoi(row[2]), s.minutes);
        EXPECT_TRUE(same_double(suncoord_test::to_double(row[3]), s.seconds));
    }
}

TEST(SplitDegrees, EdgesOfTheReduction) {
    struct Case {
        double angle;
        int degrees;
        int minutes;
        double seconds;
    };
    // A negative remainder gains 360: -30.5 becomes 329.5, so 329 degrees and 0.5 * 60 = 30
    // minutes. Degrees can therefore reach 360 itself, when a tiny negative angle is rounded up by
    // that addition.
    const Case cases[] = {
        {7.25, 7, 15, 0.0},
        {-30.5, 329, 30, 0.0},
        {720.0, 0, 0, 0.0},
        {-360.0, 0, 0, -0.0},  // a zero remainder of either sign is left alone
        {-1e-300, 360, 0, 0.0},  // -1e-300 + 360.0 rounds to 360.0
        {-0.0, 0, 0, -0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const suncoord::detail::DegMinSec s = split_degrees(c.angle);
        EXPECT_EQ(c.degrees, s.degrees);
        EXPECT_EQ(c.minutes, s.minutes);
        EXPECT_TRUE(same_double(c.seconds, s.seconds));
    }
    // Seconds are not rounded: just below a whole minute gives 59.999...
    const suncoord::detail::DegMinSec below = split_degrees(std::nextafter(1.0, 0.0));
    EXPECT_EQ(0, below.degrees);
    EXPECT_EQ(59, below.minutes);
    EXPECT_LT(below.seconds, 60.0);
    EXPECT_GT(below.seconds, 59.999);
}

// Converting NaN to int is undefined in C++, so the integer fields must be 0 and only the NaN
// seconds mark the angle as unusable.
TEST(SplitDegrees, NonFiniteAngleGivesZeroFieldsAndNaNSeconds) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        const suncoord::detail::DegMinSec s = split_degrees(bad);
        EXPECT_EQ(0, s.degrees);
        EXPECT_EQ(0, s.minutes);
        EXPECT_TRUE(std::isnan(s.seconds));
    }
}

// fmod by 1 is exact and keeps the sign of r. The list straddles 2^52 = 4503599627370496, from
// where doubles have no fractional part, and includes 1e300, which no 64-bit integer can hold.
TEST(RevolutionFraction, SameDoubleAsFmodByOne) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0,     -0.0,     1.0,      -1.0,    3.0,      -3.0,
                                  0.5,     -0.5,     1e-300,   -1e-300, 4.9e-324, 123.456,
                                  -123.456, 4503599627370495.5, -4503599627370495.5,
                                  4503599627370496.0, 9007199254740993.0, 1e300, -1e300,
                                  inf,     -inf};
    // Revolution counts of the mean arguments over many dates.
    for (double T = -5000.0; T <= 5000.0; T += 0.37) {
        // The division by 100 comes before the product; counts reach about 1342 * 50 = 67100
        // revolutions either way.
        for (double N : {100.0, 99.0, 415.0, 162.0, 53.0, 8.0, 3.0, 1236.0, 1325.0, 1342.0,
                         105.0, 5.0}) {
            values.push_back(N * (T / 100.0));
        }
    }
    for (double r : values) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(same_double(std::fmod(r, 1.0), suncoord::detail::revolution_fraction(r)));
        // Equality cannot tell -0.0 from 0.0, so the sign bit is compared as well: r = -3.0 must
        // give -0.0.
        if (std::signbit(std::fmod(r, 1.0)) != std::signbit(suncoord::detail::revolution_fraction(r))) {
            ADD_FAILURE() << "sign differs";
        }
    }
    // NaN input is tested outside the loop, where its sign bit is not compared.
    EXPECT_TRUE(std::isnan(suncoord::detail::revolution_fraction(std::nan(""))));
}
