// SPDX-License-Identifier: MIT
// The latitude: the planetary sum enters with a minus sign, the node term
// vanishes when lambda equals Omega.
#include <gtest/gtest.h>

#include "support/exact.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using namespace suncoord::detail;
using suncoord_test::same_double;

TEST(LatitudeCoefficients, AtEpoch) {
    EXPECT_TRUE(same_double(-0.03903, latitude_sin_coefficient(0.0)));
    EXPECT_TRUE(same_double(0.03363, latitude_cos_coefficient(0.0)));
}

TEST(SunLatitude, PlanetaryTermsAreSubtracted) {
    // F = l = L - Omega = g = 0 make every lunar sine zero; lambda = Omega = 0
    // makes the node term zero and leaves cc of the terms in lambda.
    struct Case {
        double T;
        PlanetAnomalies planets;
    };
    const Case cases[] = {
        {0.0, {1.78, 3.71, 5.58, 3.94, 3.06}},
        {1.3, {-2.5, 0.4, -5.1, 6.0, 1.1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        const double pb = planet_latitude_perturbation(c.planets, 0.0);
        const double beta = sun_latitude(c.T, 0.0, c.planets, 0.0, 0.0, 0.0, 0.0, 0.0);
        EXPECT_TRUE(same_double((latitude_cos_coefficient(c.T) - pb) * ARCSEC_TO_RAD, beta));
    }
}

}  // namespace
