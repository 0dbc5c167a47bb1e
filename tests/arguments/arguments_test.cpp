// SPDX-License-Identifier: MIT
// Edge cases of the fundamental arguments: the epoch, negative time, the
// node's revolution term, and the unreduced obliquity.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sun/trace.hpp"
#include "support/exact.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using suncoord_test::same_double;

TEST(ArgumentsAtEpoch, ConstantParts) {
    // At T = 0 (1900 January 0.5) every revolution term and every power of T
    // vanishes: each routine gives its constant part, the value of the
    // golden trace at that day.
    const suncoord_test::TraceLine t = suncoord_test::trace_line_at(2415020.0);
    ASSERT_TRUE(same_double(0.0, t["T"]));
    struct Case {
        const char* name;
        double actual;
    };
    const Case cases[] = {
        {"L", detail::sun_mean_longitude(0.0)},
        {"g", detail::sun_mean_anomaly(0.0)},
        {"mercury", detail::mercury_mean_anomaly(0.0)},
        {"venus", detail::venus_mean_anomaly(0.0)},
        {"mars", detail::mars_mean_anomaly(0.0)},
        {"jupiter", detail::jupiter_mean_anomaly(0.0)},
        {"saturn", detail::saturn_mean_anomaly(0.0)},
        {"D", detail::moon_mean_elongation(0.0)},
        {"l", detail::moon_mean_anomaly(0.0)},
        {"F", detail::moon_argument_of_latitude(0.0)},
        {"L_minus_Omega", detail::sun_minus_node(0.0)},
        {"Omega", detail::moon_node_longitude(0.0)},
        {"epsilon", detail::mean_obliquity(0.0)},
        {"long_period_terms", detail::long_period_terms(0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_double(t[c.name], c.actual));
    }
    // In arc-seconds, and negative at the epoch.
    EXPECT_LT(detail::long_period_terms(0.0), 0.0);
}

TEST(ArgumentsBeforeEpoch, NegativeDegreeSumStaysNegative) {
    // T = -0.008: the revolution term is -0.8 of a revolution, which outweighs
    // the base; the angle is handed on as about -8.31 degrees, not 351.69.
    const double T = -0.008;
    const double L = detail::sun_mean_longitude(T);
    const double approx = -0.8 * 360.0 + 279.696677778 + T * 0.768925 + 9.22528e-05;
    EXPECT_NEAR(approx, L / detail::DEG_TO_RAD, 1e-6);
    EXPECT_LT(L, 0.0);
}

TEST(MoonNode, RevolutionTermAroundOneFifthOfACentury) {
    // 5 revolutions per century: at T = 0.1 half a revolution, just before
    // T = 0.2 almost a whole one (the degree sum goes negative), at T = 0.2
    // none. The cube term is below 2e-8 degrees here.
    struct Case {
        double T;
        double revolution_degrees;
    };
    const Case cases[] = {
        {0.1, 180.0},
        {std::nextafter(0.2, 0.0), 360.0},
        {0.2, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        const double approx = 259.183275 - (c.revolution_degrees + c.T * 134.142008333) +
                              c.T * c.T * 0.00207778;
        EXPECT_NEAR(approx, detail::moon_node_longitude(c.T) / detail::DEG_TO_RAD, 1e-7);
    }
    EXPECT_LT(detail::moon_node_longitude(std::nextafter(0.2, 0.0)), 0.0);
}

TEST(MeanObliquity, IsNeverReduced) {
    // Far from the epoch the cube term dominates: some 2.2e6 degrees at
    // T = 1e4, handed on as they are, while the mean arguments stay within
    // one revolution.
    const double T = 1e4;
    EXPECT_NEAR(0.008 * 1e12 / 3600.0, detail::mean_obliquity(T) / detail::DEG_TO_RAD, 1e3);
    EXPECT_LT(std::fabs(detail::sun_mean_longitude(T)), 2.0 * std::numbers::pi);
    EXPECT_LT(std::fabs(detail::moon_node_longitude(T)), 2.0 * std::numbers::pi);
}

}  // namespace
