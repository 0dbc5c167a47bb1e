// Edge cases of the fundamental arguments: the epoch, negative time, the
// node's revolution term, and the unreduced obliquity.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/exact.hpp"
#include "suncoord/suncoord.hpp"

namespace {

using namespace suncoord;
using suncoord_test::same_double;

// Hides a value from the optimiser, so that sin and cos of it are taken by
// the run-time library as in the routines, not folded at compile time.
double launder(double x) {
    volatile double v = x;
    return v;
}

double sin_deg(double degrees) { return std::sin(launder(degrees * DEG_TO_RAD)); }

TEST(ArgumentsAtEpoch, ConstantParts) {
    // At T = 0 every revolution term and every power of T vanishes.
    struct Case {
        const char* name;
        double actual;
        double expected;
    };
    const Case cases[] = {
        {"sun_mean_longitude", sun_mean_longitude(0.0), (279.696677778 + 9.22528e-05) * DEG_TO_RAD},
        {"sun_mean_anomaly", sun_mean_anomaly(0.0),
         ((((1.882 * sin_deg(57.24) + 6.4 * sin_deg(231.19)) + 0.266 * sin_deg(31.8)) / 3600.0 +
           358.475833333) +
          0.00148833) *
             DEG_TO_RAD},
        {"mercury_mean_anomaly", mercury_mean_anomaly(0.0), 102.2 * DEG_TO_RAD},
        {"venus_mean_anomaly", venus_mean_anomaly(0.0), 212.45 * DEG_TO_RAD},
        {"mars_mean_anomaly", mars_mean_anomaly(0.0), 319.58 * DEG_TO_RAD},
        {"jupiter_mean_anomaly", jupiter_mean_anomaly(0.0),
         (225.28 + 0.3315 * sin_deg(133.91)) * DEG_TO_RAD},
        {"saturn_mean_anomaly", saturn_mean_anomaly(0.0), 175.6 * DEG_TO_RAD},
        {"moon_mean_elongation", moon_mean_elongation(0.0), 350.7374861 * DEG_TO_RAD},
        {"moon_mean_anomaly", moon_mean_anomaly(0.0), 296.104608333 * DEG_TO_RAD},
        {"moon_argument_of_latitude", moon_argument_of_latitude(0.0), 11.2508888889 * DEG_TO_RAD},
        {"sun_minus_node", sun_minus_node(0.0), 20.5134027777 * DEG_TO_RAD},
        {"moon_node_longitude", moon_node_longitude(0.0), 259.183275 * DEG_TO_RAD},
        {"mean_obliquity", mean_obliquity(0.0), (84428.26 / 3600.0) * DEG_TO_RAD},
        {"long_period_terms", long_period_terms(0.0),
         ((0.266 * sin_deg(31.8) + 6.4 * sin_deg(231.19)) + 1.882 * sin_deg(57.24)) +
             0.202 * sin_deg(315.6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_double(c.expected, c.actual));
    }
    // In arc-seconds, and negative at the epoch.
    EXPECT_LT(long_period_terms(0.0), 0.0);
}

TEST(ArgumentsBeforeEpoch, NegativeDegreeSumStaysNegative) {
    // T = -0.008: the revolution term is -0.8 of a revolution, which outweighs
    // the base; the angle is handed on as about -8.31 degrees, not 351.69.
    const double T = -0.008;
    const double L = sun_mean_longitude(T);
    const double approx = -0.8 * 360.0 + 279.696677778 + T * 0.768925 + 9.22528e-05;
    EXPECT_NEAR(approx, L / DEG_TO_RAD, 1e-6);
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
        EXPECT_NEAR(approx, moon_node_longitude(c.T) / DEG_TO_RAD, 1e-7);
    }
    EXPECT_LT(moon_node_longitude(std::nextafter(0.2, 0.0)), 0.0);
}

TEST(MeanObliquity, IsNeverReduced) {
    // Far from the epoch the cube term dominates: some 2.2e6 degrees at
    // T = 1e4, handed on as they are, while the mean arguments stay within
    // one revolution.
    const double T = 1e4;
    EXPECT_NEAR(0.008 * 1e12 / 3600.0, mean_obliquity(T) / DEG_TO_RAD, 1e3);
    EXPECT_LT(std::fabs(sun_mean_longitude(T)), 2.0 * std::numbers::pi);
    EXPECT_LT(std::fabs(moon_node_longitude(T)), 2.0 * std::numbers::pi);
}

}  // namespace
