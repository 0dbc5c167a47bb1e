// SPDX-License-Identifier: MIT
// The radius vector: elliptic part at the epoch, perihelion and aphelion.
#include <gtest/gtest.h>

#include <numbers>

#include "support/exact.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using namespace suncoord::detail;
using suncoord_test::same_double;

TEST(RadiusCoefficients, AtEpoch) {
    EXPECT_TRUE(same_double(0.01015, radius_sin_coefficient(0.0)));
    EXPECT_TRUE(same_double(-0.02652, radius_cos_coefficient(0.0)));
}

TEST(EllipticLogRadius, ConstantCoefficientsAtEpoch) {
    // T = 0, g = 0: the five constants added in order.
    EXPECT_TRUE(same_double((((3.0594e-05 + -0.007273841) + -9.1374e-05) + -1.446e-06) - 2.5e-08,
                            elliptic_log_radius(0.0, 0.0)));
    // g = pi: the terms in cos g and cos 3g change sign.
    EXPECT_NEAR(3.0594e-05 + 0.007273841 - 9.1374e-05 + 1.446e-06 - 2.5e-08,
                elliptic_log_radius(0.0, std::numbers::pi), 1e-15);
}

TEST(SunRadiusVector, NearestAtZeroAnomalyFarthestAtHalfARevolution) {
    const PlanetAnomalies planets{1.78, 3.71, 5.58, 3.94, 3.06};
    const double perihelion = sun_radius_vector(0.0, 0.0, planets, 6.12, 5.17, 0.36);
    const double aphelion = sun_radius_vector(0.0, std::numbers::pi, planets, 6.12, 5.17, 0.36);
    EXPECT_NEAR(0.9833, perihelion, 2e-4);
    EXPECT_NEAR(1.0167, aphelion, 2e-4);
}

}  // namespace
