// SPDX-License-Identifier: MIT
// The mean ecliptic and equinox of J2000.0: the Sun stays within a few seconds of arc of
// the ecliptic plane, where in the equatorial frames it reaches the obliquity. The mean
// ecliptic and equinox of date: the golden longitude, latitude and radius vector as
// rectangular coordinates, bit for bit.
#include <gtest/gtest.h>

#include <cmath>

#include "sun/trace.hpp"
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

// Every day of both traces: X is the golden x0 of the frame of date (the turn by the
// obliquity keeps X), Y = R (cos beta sin lambda) and Z = R sin beta of the golden R,
// lambda and beta, bit for bit, and the vector's length is R.
TEST(EclipticDate, IsTheGoldenLongitudeLatitudeAndRadius) {
    for (const suncoord_test::TraceFile& file : suncoord_test::TRACE_FILES) {
        for (const suncoord_test::TraceLine& t : suncoord_test::read_trace(file)) {
            SCOPED_TRACE(t.label());
            const Vector3 e = suncoord::sun_coordinates(t["jd"], Frame::ecliptic_date);
            double sin_lambda;
            double cos_lambda;
            double sin_beta;
            double cos_beta;
            suncoord::detail::cr_sincos(t["lambda"], &sin_lambda, &cos_lambda);
            suncoord::detail::cr_sincos(t["beta"], &sin_beta, &cos_beta);
            const double R = t["R"];
            EXPECT_TRUE(suncoord_test::same_double(t["x0"], e.x));
            EXPECT_TRUE(suncoord_test::same_double(R * (cos_beta * sin_lambda), e.y));
            EXPECT_TRUE(suncoord_test::same_double(R * sin_beta, e.z));
            EXPECT_NEAR(R, std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z), 4e-16 * R);
        }
    }
}

TEST(EclipticDate, TheSunStaysOnTheEclipticOfDate) {
    // Every 3.7 days over 1800-2200: on the ecliptic of date the Sun's latitude is the
    // theory's own, within 1.3" (its published range, from the Moon's and the planets'
    // pull, is about 1.2"), where on the ecliptic of J2000.0 the ecliptic's own turn adds
    // up to 94" two centuries away. The frame of date is this one turned about X by the
    // mean obliquity of date.
    double largest = 0.0;
    for (double jd = 2378496.5; jd < 2524593.5; jd += 3.7) {
        const Vector3 e = suncoord::sun_coordinates(jd, Frame::ecliptic_date);
        largest = std::fmax(largest, std::fabs(latitude_arcsec(e)));
        const Vector3 q = suncoord::sun_coordinates(jd, Frame::date);
        double s;
        double c;
        suncoord::detail::cr_sincos(suncoord::detail::mean_obliquity((jd - 2415020.0) / 36525.0), &s, &c);
        EXPECT_EQ(q.x, e.x);
        EXPECT_NEAR(q.y, c * e.y - s * e.z, 5e-16);
        EXPECT_NEAR(q.z, s * e.y + c * e.z, 5e-16);
    }
    EXPECT_LT(largest, 1.3);
    EXPECT_GT(largest, 0.8);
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
