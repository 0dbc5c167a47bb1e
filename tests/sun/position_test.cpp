// SPDX-License-Identifier: MIT
// The Sun's position: physical sense and independence of earlier calls.
#include <gtest/gtest.h>

#include <cmath>

#include "sun/trace.hpp"
#include "support/exact.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using suncoord_test::same_double;

double length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(SunPosition, NearJ2000) {
    // 2000 January 1.5, a few days before perihelion.
    const Vector3 v = sun_rectangular_coordinates(2451545.0);
    EXPECT_NEAR(0.177, v.x, 1e-3);
    EXPECT_NEAR(-0.887, v.y, 1e-3);
    EXPECT_NEAR(-0.385, v.z, 1e-3);
    EXPECT_NEAR(0.9833, length(v), 1e-4);
}

TEST(SunPosition, LengthIsTheRadiusVectorAtB1950) {
    // The precession is the identity at B1950.0 and the final rotation keeps
    // lengths, so the result has the length of the vector of date: R, the
    // golden radius vector of that day.
    const suncoord_test::TraceLine t = suncoord_test::trace_line_at(2433282.423);
    const double R = t["R"];
    EXPECT_NEAR(R, length(sun_rectangular_coordinates(t["jd"])), R * 1e-15);
}

TEST(SunPosition, DependsOnTheJulianDayAlone) {
    const Vector3 first = sun_rectangular_coordinates(2447892.5);
    sun_rectangular_coordinates(-250000.5);
    const Vector3 again = sun_rectangular_coordinates(2447892.5);
    EXPECT_TRUE(same_double(first.x, again.x));
    EXPECT_TRUE(same_double(first.y, again.y));
    EXPECT_TRUE(same_double(first.z, again.z));
}

}  // namespace
