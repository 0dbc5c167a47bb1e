// SPDX-License-Identifier: MIT
// The equation of the centre against the published series and its
// symmetry, and the unreduced true longitude.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "suncoord/internal.hpp"
#include "support/exact.hpp"

namespace {

using namespace suncoord;
using namespace suncoord::detail;
using suncoord_test::same_double;

// The harmonics of equation_of_center(T, g) in g, arc-seconds: a[k] of
// cos kg and b[k] of sin kg, from 64 equally spaced anomalies (exact for
// k < 32 up to rounding).
struct Harmonics {
    static constexpr int COUNT = 16;
    double a[COUNT];
    double b[COUNT];
};

Harmonics harmonics_of_centre(double T) {
    constexpr int N = 64;
    Harmonics h{};
    for (int j = 0; j < N; ++j) {
        const double g = 2.0 * std::numbers::pi * j / N;
        const double f = equation_of_center(T, g);
        for (int k = 0; k < Harmonics::COUNT; ++k) {
            h.a[k] += f * std::cos(k * g) * (2.0 / N);
            h.b[k] += f * std::sin(k * g) * (2.0 / N);
        }
    }
    return h;
}

// Meeus, Astronomical Algorithms (2nd ed., 1998), chapter 25, p. 164: the
// equation of the centre C = (1.914602 - 0.004817 t - 0.000014 t^2) sin M
// + (0.019993 - 0.000101 t) sin 2M + 0.000289 sin 3M degrees, t in Julian
// centuries from J2000.0, that is T - 1. Its sin 4M term is dropped; the
// elliptic expansion gives it as (103/96) e^4 radians, with Meeus's
// e = 0.016708634 - 0.000042037 t - 0.0000001267 t^2 (p. 163).
// Meeus's series comes from another fit of the Sun's motion: it and
// Newcomb's differ by under 0.07" in sin M over 1900-2100, under 0.005" in
// sin 2M and 0.01" in sin 3M (the 0.008"/century of Newcomb's sin 3g).
TEST(EquationOfCenter, HarmonicsAreThePublishedSeries) {
    for (const double t : {-1.0, 0.0, 1.0}) {
        SCOPED_TRACE(t);
        const Harmonics h = harmonics_of_centre(t + 1.0);
        const double e = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
        EXPECT_NEAR((1.914602 - t * (0.004817 + t * 0.000014)) * 3600.0, h.b[1], 0.1);
        EXPECT_NEAR((0.019993 - t * 0.000101) * 3600.0, h.b[2], 0.01);
        EXPECT_NEAR(0.000289 * 3600.0, h.b[3], 0.015);
        EXPECT_NEAR(103.0 / 96.0 * std::pow(e, 4) * (180.0 / std::numbers::pi * 3600.0), h.b[4],
                    0.001);
        // Nothing else: no cosine terms, no constant, no sin 5g or beyond.
        for (int k = 0; k < Harmonics::COUNT; ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(0.0, h.a[k], 1e-9);
            if (k == 0 || k > 4) {
                EXPECT_NEAR(0.0, h.b[k], 1e-9);
            }
        }
    }
}

// The largest term falls by Meeus's 0.004817 degrees (17.34") a century,
// to within the 0.05"/century by which the two fits differ.
TEST(EquationOfCenter, FirstTermFallsByThePublishedRate) {
    const double rate = (harmonics_of_centre(2.0).b[1] - harmonics_of_centre(0.0).b[1]) / 2.0;
    EXPECT_NEAR(-0.004817 * 3600.0, rate, 0.05);
}

// An odd function of the anomaly, bit for bit: sin kg changes sign with g.
TEST(EquationOfCenter, OddInTheAnomaly) {
    for (const double T : {0.0, -3.17, 1.0, 42.17, -72.96}) {
        for (const double g : {0.0, 1e-300, 0.3, 1.0, 2.5, 3.14159, 4.0, 6.2, 100.0, 1e6}) {
            SCOPED_TRACE(testing::Message() << "T " << T << ", g " << g);
            EXPECT_TRUE(same_double(-equation_of_center(T, g), equation_of_center(T, -g)));
        }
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
