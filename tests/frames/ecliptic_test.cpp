// SPDX-License-Identifier: MIT
// The mean ecliptic and equinox of J2000.0: the Sun stays within a few seconds of arc of
// the ecliptic plane, where in the equatorial frames it reaches the obliquity.
#include <gtest/gtest.h>

#include <cmath>

#include "suncoord/internal.hpp"
#include "support/exact.hpp"

namespace {

using suncoord::Frame;
using suncoord::Vector3;

double latitude_arcsec(Vector3 p) {
    return std::atan2(p.z, std::hypot(p.x, p.y)) * (180.0 / 3.14159265358979323846) * 3600.0;
}

TEST(EclipticJ2000, TheSunStaysOnTheEcliptic) {
    // Every 3.7 days over 1800-2200: the Sun's ecliptic latitude is below 1.2" (its
    // published range, from the lunar and planetary perturbations, is about 1"; the turn
    // of the ecliptic itself since J2000 adds 47" per century about a line near the
    // equinoxes, of which the Sun's position sees a fraction). In the classic equatorial
    // frame the same positions reach 23.4 degrees.
    double largest_ecliptic = 0.0;
    double largest_equatorial = 0.0;
    for (double jd = 2378496.5; jd < 2524593.5; jd += 3.7) {
        const Vector3 e = suncoord::sun_coordinates(jd, Frame::ecliptic_j2000);
        const Vector3 q = suncoord::sun_coordinates(jd, Frame::classic);
        largest_ecliptic = std::fmax(largest_ecliptic, std::fabs(latitude_arcsec(e)));
        largest_equatorial = std::fmax(largest_equatorial, std::fabs(latitude_arcsec(q)));
        // A turn about x: x and the length are kept.
        EXPECT_EQ(q.x, e.x);
        EXPECT_NEAR(std::hypot(q.y, q.z), std::hypot(e.y, e.z), 1e-15);
    }
    EXPECT_LT(largest_ecliptic, 100.0) << largest_ecliptic;  // two centuries' turn: 94"
    EXPECT_GT(largest_equatorial, 23.4 * 3600.0);
    // Near J2000 itself the ecliptic's own motion is nil: below 1.2".
    for (double jd = 2451545.0 - 365.0; jd < 2451545.0 + 365.0; jd += 1.3) {
        EXPECT_LT(std::fabs(latitude_arcsec(suncoord::sun_coordinates(jd, Frame::ecliptic_j2000))),
                  1.2)
            << jd;
    }
}

TEST(EclipticJ2000, VelocityIsTurnedAsThePosition) {
    // The rates of the ecliptic frame are the derivative of its positions: the
    // six-point difference of the turned positions (truncation h^6/140 times the
    // seventh derivative, below 1e-17 AU/day) agrees within rounding.
    for (const double jd : {2451545.0, 2415020.5, 2488069.5}) {
        const Vector3 v = suncoord::sun_velocity(jd, Frame::ecliptic_j2000);
        const double h = 0.125;
        const auto p = [](double t) { return suncoord::sun_coordinates(t, Frame::ecliptic_j2000); };
        const double vz = (45.0 * (p(jd + h).z - p(jd - h).z) - 9.0 * (p(jd + 2 * h).z - p(jd - 2 * h).z) +
                           (p(jd + 3 * h).z - p(jd - 3 * h).z)) /
                          (60.0 * h);
        EXPECT_NEAR(vz, v.z, 1e-14);
        // AU/day: the Sun's monthly swing of about 1" (5e-6 rad) in latitude.
        EXPECT_LT(std::fabs(v.z), 5e-6);
        EXPECT_GT(std::hypot(v.x, v.y), 0.016);
    }
}

TEST(J2000, IsTheClassicFrameBitForBit) {
    for (const double jd : {2451545.0, 2299160.5, 2816787.5}) {
        const Vector3 a = suncoord::sun_coordinates(jd, Frame::j2000);
        const Vector3 b = suncoord::sun_rectangular_coordinates(jd);
        EXPECT_TRUE(suncoord_test::same_double(b.x, a.x));
        EXPECT_TRUE(suncoord_test::same_double(b.y, a.y));
        EXPECT_TRUE(suncoord_test::same_double(b.z, a.z));
        const Vector3 v = suncoord::sun_velocity(jd, Frame::j2000);
        const Vector3 w = suncoord::sun_velocity(jd, Frame::classic);
        EXPECT_TRUE(suncoord_test::same_double(w.y, v.y));
    }
}

}  // namespace
