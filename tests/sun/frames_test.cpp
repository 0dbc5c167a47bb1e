// SPDX-License-Identifier: MIT
// The Sun's position in each named frame against the golden trace, bit for
// bit (with a C runtime other than glibc, within the bound of
// sun/trace.hpp), and the frames against published facts: the rotations
// keep the golden distance, B1950.0 is the precession's fixed point, and
// the classic frame is B1950.0 carried to J2000.0 (0.7 degrees of
// precession in 50 years) as the IAU 1976 precession carries it, to within
// the difference of Newcomb's precession.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sun/trace.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using suncoord_test::same_double;

double length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

double dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Angle between two vectors, radians.
double angle_between(Vector3 a, Vector3 b) {
    const Vector3 c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(length(c), dot(a, b));
}

TEST(SunFrames, EachFrameIsItsStepOfTheTrace) {
    const auto trace = suncoord_test::read_trace();
    ASSERT_GE(trace.size(), 60u);
    for (const auto& t : trace) {
        SCOPED_TRACE(t.label());
        suncoord_test::expect_libm_position(t, "x0", "y0", "z0", detail::sun_coordinates_of_date(t["jd"]));
        suncoord_test::expect_libm_position(t, "x1", "y1", "z1", detail::sun_coordinates_b1950(t["jd"]));
        suncoord_test::expect_libm_position(t, "x", "y", "z", sun_rectangular_coordinates(t["jd"]));
    }
}

TEST(SunFrames, TheFrameArgumentGivesThatFramesGoldenVector) {
    for (const auto& t : suncoord_test::read_trace()) {
        SCOPED_TRACE(t.label());
        const double jd = t["jd"];
        suncoord_test::expect_libm_position(t, "x0", "y0", "z0", sun_coordinates(jd, Frame::date));
        suncoord_test::expect_libm_position(t, "x1", "y1", "z1", sun_coordinates(jd, Frame::b1950));
        suncoord_test::expect_libm_position(t, "x", "y", "z", sun_coordinates(jd, Frame::classic));
    }
}

TEST(SunFrames, AtB1950TheTwoFirstFramesAgree) {
    // T1 = 0: the precession is the identity.
    const double jd = 2433282.423;
    const Vector3 of_date = detail::sun_coordinates_of_date(jd);
    const Vector3 b1950 = detail::sun_coordinates_b1950(jd);
    EXPECT_TRUE(same_double(of_date.x, b1950.x));
    EXPECT_TRUE(same_double(of_date.y, b1950.y));
    EXPECT_TRUE(same_double(of_date.z, b1950.z));
}

// The golden radius vector R is the length of the vector of date, and the
// final rotation keeps lengths, to a unit or two in the last place on every
// day of both traces. The precession's polynomials, with coefficients to
// 1e-10, are a rotation to about 1e-10 T1^2 (T1 in tropical centuries from
// B1950.0) within a century of B1950.0.
TEST(SunFrames, TheRotationsKeepTheRadiusVector) {
    for (const char* name : {"trace_sun.txt", "trace_sun_wide.txt"}) {
        for (const auto& t : suncoord_test::read_trace({name, 0})) {
            SCOPED_TRACE(t.label());
            const double jd = t["jd"];
            const double R = t["R"];
            const double b1950 = length(sun_coordinates(jd, Frame::b1950));
            EXPECT_NEAR(R, length(sun_coordinates(jd, Frame::date)), R * 1e-15);
            EXPECT_NEAR(b1950, length(sun_coordinates(jd, Frame::classic)), b1950 * 1e-15);
            const double T1 = (jd - 2433282.423) / 36524.22;
            if (std::fabs(T1) <= 1.0) {
                EXPECT_NEAR(R, b1950, R * (1e-15 + 2e-10 * T1 * T1));
            }
        }
    }
}

// The IAU 1976 precession from B1950.0 (JD 2433282.4235) to J2000.0 (JD
// 2451545.0): Lieske et al. (1977), A&A 58, 1, the angles zeta, z, theta
// with T the epoch and t the interval in Julian centuries from J2000.0; the
// matrix R3(-z) R2(theta) R3(-zeta) (its first row 0.9999257080,
// -0.0111789381, -0.0048590038, as the Explanatory Supplement (1992)
// prints it).
struct Matrix3 {
    double m[3][3];

    Vector3 operator*(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};

Matrix3 iau1976_b1950_to_j2000() {
    const double arcsec = std::numbers::pi / (180.0 * 3600.0);
    const double T = (2433282.4235 - 2451545.0) / 36525.0;
    const double t = -T;
    const double w = 2306.2181 + 1.39656 * T - 0.000139 * T * T;
    const double zeta = (w * t + (0.30188 - 0.000344 * T) * t * t + 0.017998 * t * t * t) * arcsec;
    const double z = (w * t + (1.09468 + 0.000066 * T) * t * t + 0.018203 * t * t * t) * arcsec;
    const double theta = ((2004.3109 - 0.85330 * T - 0.000217 * T * T) * t -
                          (0.42665 + 0.000217 * T) * t * t - 0.041833 * t * t * t) *
                         arcsec;
    const double cz = std::cos(zeta), sz = std::sin(zeta);
    const double ct = std::cos(theta), st = std::sin(theta);
    const double cZ = std::cos(z), sZ = std::sin(z);
    return {{{cz * ct * cZ - sz * sZ, -sz * ct * cZ - cz * sZ, -st * cZ},
             {cz * ct * sZ + sz * cZ, -sz * ct * sZ + cz * cZ, -st * sZ},
             {cz * st, -sz * st, ct}}};
}

TEST(SunFrames, ThePublishedPrecessionMatrix) {
    const Matrix3 p = iau1976_b1950_to_j2000();
    EXPECT_NEAR(0.9999257080, p.m[0][0], 1e-10);
    EXPECT_NEAR(-0.0111789381, p.m[0][1], 1e-10);
    EXPECT_NEAR(-0.0048590038, p.m[0][2], 1e-10);
    EXPECT_NEAR(0.9999881946, p.m[2][2], 1e-10);
}

// The classic frame is the B1950.0 frame carried to about J2000.0: for the
// Sun's vector on every day of both traces, the classic vector is the IAU
// 1976 precession of the B1950.0 vector to within 1.5e-6 radians (0.3"; the
// rotation follows Newcomb's precession, up to 0.18" from the IAU's over
// these 50 years), and the two vectors are 0.6986 degrees apart, the
// general precession in longitude over 50 years (IAU 1976: 5029.0966"
// a Julian century) for a body on the ecliptic.
TEST(SunFrames, TheClassicFrameIsB1950CarriedToJ2000) {
    const Matrix3 p = iau1976_b1950_to_j2000();
    const double t = (2451545.0 - 2433282.4235) / 36525.0;
    const double general_precession = (5029.0966 * t + 1.11113 * t * t) / 3600.0;  // degrees
    for (const char* name : {"trace_sun.txt", "trace_sun_wide.txt"}) {
        for (const auto& tl : suncoord_test::read_trace({name, 0})) {
            const double jd = tl["jd"];
            SCOPED_TRACE(tl.label());
            const Vector3 b1950 = sun_coordinates(jd, Frame::b1950);
            const Vector3 classic = sun_coordinates(jd, Frame::classic);
            EXPECT_LT(angle_between(p * b1950, classic), 1.5e-6);
            // Within four centuries the Sun stays within a few minutes of
            // arc of the B1950.0 ecliptic.
            if (std::fabs(jd - 2433282.423) <= 4.0 * 36524.22) {
                EXPECT_NEAR(general_precession,
                            angle_between(b1950, classic) * (180.0 / std::numbers::pi), 0.001);
            }
        }
    }
}

}  // namespace
