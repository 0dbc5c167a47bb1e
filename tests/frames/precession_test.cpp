// SPDX-License-Identifier: MIT
// The precession matrix: identity at B1950.0, and its columns one tropical
// century either side, against the coefficients listed by power of T1.
#include <gtest/gtest.h>

#include <cmath>

#include "support/exact.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using suncoord_test::same_double;

constexpr double B1950 = 2433282.423;
constexpr double TROPICAL_CENTURY = 36524.22;

TEST(Precession, IdentityAtB1950) {
    for (const Vector3 v : {Vector3{1.0, 0.0, 0.0}, Vector3{0.1694, -0.8885, -0.3853},
                            Vector3{-3.5, 2.25, 1e-7}}) {
        const Vector3 p = detail::precess_to_b1950(B1950, v);
        EXPECT_TRUE(same_double(v.x, p.x));
        EXPECT_TRUE(same_double(v.y, p.y));
        EXPECT_TRUE(same_double(v.z, p.z));
    }
}

// Element P_rk at T1 = s (s = +1 or -1): the coefficients of powers 0..5.
double element(const double (&by_power)[6], double s) {
    double sum = 0.0;
    double power = 1.0;
    for (double c : by_power) {
        sum += c * power;
        power *= s;
    }
    return sum;
}

TEST(Precession, ColumnsOneTropicalCenturyEitherSide) {
    // Row r, column k: coefficients of 1, T1, ..., T1^5.
    const double P[3][3][6] = {
        {{1.0, 0.0, -0.0002969571, -1.311e-07, 1.46e-08, 0.0},
         {0.0, 0.0223494065, 6.7631e-06, -2.2082e-06, -1.7e-09, 1e-10},
         {0.0, 0.0097169024, -2.0653e-06, -9.613e-07, 1e-10, 0.0}},
        {{0.0, -0.0223494065, -6.7632e-06, 2.2083e-06, 1.5e-09, -1e-10},
         {1.0, 0.0, -0.000249748, -1.512e-07, 1.22e-08, 0.0},
         {0.0, 0.0, -0.0001085835, 8.9e-09, 5.4e-09, 0.0}},
        {{0.0, -0.0097169024, 2.0653e-06, 9.613e-07, 3e-10, 0.0},
         {0.0, 0.0, -0.0001085835, -2.84e-08, 5.3e-09, 0.0},
         {1.0, 0.0, -4.72091e-05, 2.01e-08, 2.3e-09, 0.0}},
    };
    const Vector3 unit[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    for (double s : {1.0, -1.0}) {
        // T1 is s to within 1e-14, from the rounding of the Julian Day.
        const double jd = B1950 + s * TROPICAL_CENTURY;
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "T1 " << s << ", column " << k + 1);
            const Vector3 column = detail::precess_to_b1950(jd, unit[k]);
            EXPECT_NEAR(element(P[0][k], s), column.x, 1e-15);
            EXPECT_NEAR(element(P[1][k], s), column.y, 1e-15);
            EXPECT_NEAR(element(P[2][k], s), column.z, 1e-15);
        }
    }
}

TEST(Precession, NearlyKeepsLengthsWithinACentury) {
    // The polynomials are a rotation only to the order kept.
    const Vector3 v{0.1694, -0.8885, -0.3853};
    const double before = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    for (double T1 : {-1.0, -0.5, 0.5, 1.0}) {
        SCOPED_TRACE(T1);
        const Vector3 p = detail::precess_to_b1950(B1950 + T1 * TROPICAL_CENTURY, v);
        EXPECT_NEAR(before, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), before * 1e-9);
    }
}

}  // namespace
