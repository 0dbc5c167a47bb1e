// The equation of the centre and the unreduced true longitude.
#include <gtest/gtest.h>

#include <numbers>

#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;

TEST(EquationOfCenter, VanishesAtZeroAnomaly) {
    for (double T : {0.0, -3.17, 1.0, 42.17, -72.96}) {
        SCOPED_TRACE(T);
        EXPECT_EQ(0.0, equation_of_center(T, 0.0));
    }
}

TEST(TrueLongitude, IsNotReduced) {
    // The correction (about +-1.9 degrees here, mostly the equation of the
    // centre) carries lambda beyond 2 pi or below 0.
    const double two_pi = 2.0 * std::numbers::pi;
    const PlanetAnomalies planets{1.78, 3.71, 5.58, 3.94, 3.06};
    const double above = sun_true_longitude(0.0, two_pi - 0.001, 1.5, planets, 6.12, 5.17, 0.36);
    const double below = sun_true_longitude(0.0, -0.001, -1.5, planets, 6.12, 5.17, 0.36);
    EXPECT_GT(above, two_pi + 0.03);
    EXPECT_LT(below, -0.03);
}

}  // namespace
