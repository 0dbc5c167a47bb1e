// SPDX-License-Identifier: MIT
// The lunar sums of longitude, latitude and radius vector at arguments whose
// sines and cosines are exactly 0 or +-1, so each sum is its signed
// coefficients added in order.
#include <gtest/gtest.h>

#include <numbers>

#include "support/exact.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using suncoord_test::same_double;

TEST(LunarSums, SignedCoefficientsInOrder) {
    // sin of the double nearest pi/2 is 1.0, of three times it -1.0.
    const double quarter = std::numbers::pi / 2.0;
    struct Case {
        const char* name;
        double actual;
        double expected;
    };
    const Case cases[] = {
        // D = pi/2, all else 0: sin D = sin(D + l) = sin(D - l) = ... = 1,
        // sin 3D = sin(3D - l) = -1, sin 2(L - Omega) = 0.
        {"moon_longitude_perturbation", detail::moon_longitude_perturbation(0.0, quarter, 0.0, 0.0),
         6.466 - 0.013 + 0.177 - 0.425 - 0.039 - 0.064 + 0.172 - 0.013},
        // F = pi/2, all else 0: every sine is 1.
        {"moon_latitude_perturbation", detail::moon_latitude_perturbation(0.0, quarter, 0.0, 0.0),
         0.577 + 0.016 - 0.047 + 0.021 + 0.005 + 0.005 + 0.005},
        // All arguments 0: every cosine is 1.
        {"moon_radius_perturbation", detail::moon_radius_perturbation(0.0, 0.0, 0.0, 0.0),
         13384.0 + 30.0 + 370.0 - 1332.0 + 80.0 - 140.0 + 360.0 - 30.0 + 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_double(c.expected, c.actual));
    }
}

}  // namespace
