// SPDX-License-Identifier: MIT
// Far Julian Days: from FAR_CENTURIES on, where the radius 10^log10 R may leave the
// doubles, every frame gives NaN (sign bit set) for the position and the rates alike;
// short of it, finite vectors that are not zero, in every frame, with the rates. The
// threshold is where it says: the terms of log10 R written here from the theory's
// coefficients stay within reach of the doubles there, and a tenth further they do not.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "suncoord/frames.hpp"
#include "suncoord/position.hpp"
#include "suncoord/suncoord.hpp"

namespace {

// The first Julian Days of the rule on each side: 1e5 Julian centuries of 36525 days
// from JD 2415020.0.
constexpr double FIRST_FAR_AFTER = 3654915020.0;
constexpr double FIRST_FAR_BEFORE = -3650084980.0;
constexpr std::uint64_t SIGNED_NAN = 0xfff8000000000000u;

std::uint64_t bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

bool all_nan(const suncoord::Vector3& v) {
    return std::isnan(v.x) && std::isnan(v.y) && std::isnan(v.z);
}

bool all_signed_nan(const suncoord::Vector3& v) {
    return bits(v.x) == SIGNED_NAN && bits(v.y) == SIGNED_NAN && bits(v.z) == SIGNED_NAN;
}

// Finite in every component and not the zero vector.
bool a_position(const suncoord::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
           !(v.x == 0.0 && v.y == 0.0 && v.z == 0.0);
}

TEST(FarDates, SignedNanFromTheThresholdOnInEveryFrame) {
    // The threshold itself on both sides, the Julian Days that gave the Sun at the
    // Earth's centre (3e11, -7.9e11), a NaN position with zero rates (1e11), infinities
    // in the frame of date (5e9), and farther ones out to the largest double.
    const double far[] = {FIRST_FAR_AFTER, FIRST_FAR_BEFORE,
                          std::nextafter(FIRST_FAR_AFTER, INFINITY),
                          std::nextafter(FIRST_FAR_BEFORE, -INFINITY),
                          FIRST_FAR_AFTER + 0.125, FIRST_FAR_BEFORE - 0.125,
                          4294967295.0, 5e9, -5e9, 1e11, 3e11, -7.9e11,
                          1.83e12, 1e15, 9.3e18, -9.2e18, DBL_MAX, -DBL_MAX};
    for (const double jd : far) {
        for (std::size_t k = 0; k < suncoord::frame_count(); ++k) {
            const suncoord::Frame frame = suncoord::frame_at(k);
            SCOPED_TRACE(::testing::Message() << "JD " << jd << ", frame "
                                              << suncoord::frame_name(frame));
            EXPECT_TRUE(all_signed_nan(suncoord::sun_coordinates(jd, frame)));
            EXPECT_TRUE(all_signed_nan(suncoord::sun_velocity(jd, frame)));
        }
    }
    // The array form of every door, one row of six per Julian Day, at 1 and 3 jobs.
    constexpr std::size_t count = sizeof far / sizeof far[0];
    for (const int jobs : {1, 3}) {
        double states[6 * count];
        suncoord::sun_state_array(far, states, count, suncoord::Frame::classic,
                                  suncoord::TimeScale::tt, jobs);
        for (std::size_t k = 0; k < 6 * count; ++k) {
            EXPECT_EQ(SIGNED_NAN, bits(states[k])) << "JD " << far[k / 6] << ", jobs " << jobs;
        }
    }
}

TEST(FarDates, ShortOfTheThresholdEveryFrameGivesAPositionAndItsRates) {
    // The last Julian Days before the threshold, whose rates take positions up to 0.25 d
    // past it, and nearer far ones.
    const double near[] = {std::nextafter(FIRST_FAR_AFTER, 0.0),
                           std::nextafter(FIRST_FAR_BEFORE, 0.0),
                           FIRST_FAR_AFTER - 0.125, FIRST_FAR_BEFORE + 0.125,
                           FIRST_FAR_AFTER - 0.25, FIRST_FAR_BEFORE + 0.25,
                           3.6e9, -3.6e9, 1e9, -1e9};
    for (const double jd : near) {
        for (std::size_t k = 0; k < suncoord::frame_count(); ++k) {
            const suncoord::Frame frame = suncoord::frame_at(k);
            SCOPED_TRACE(::testing::Message() << "JD " << jd << ", frame "
                                              << suncoord::frame_name(frame));
            EXPECT_TRUE(a_position(suncoord::sun_coordinates(jd, frame)));
            EXPECT_TRUE(a_position(suncoord::sun_velocity(jd, frame)));
        }
    }
}

// The largest |log10 R| the theory's terms can reach at T Julian centuries, each term at
// its amplitude (the radius vector's elliptic part, its planetary and lunar sums and its
// pair in sin g and cos g), from the theory's coefficients.
double largest_log_radius(double T) {
    const double arcsec = 3.14159265358979323846 / 648000.0;
    const double constant = std::fabs(3.0594e-05 - T * 1.52e-07);
    const double a1 = std::fabs(T * (T * 2.2e-08 + 1.8182e-05) + (-0.007273841));
    const double a2 = std::fabs(T * 4.57e-07 + (-9.1374e-05));
    const double a3 = std::fabs(T * 1.1e-08 + (-1.446e-06));
    // The 120 planetary amplitudes add up to 34483e-9, the 9 lunar ones to 15756e-9.
    const double sums = (34483.0 + 15756.0) * 1e-09;
    const double pair = (std::fabs(T * (T * 0.00023 + 0.00035) + 0.01015) +
                         std::fabs(T * (T * 0.00054 + (-2e-05)) + (-0.02652))) *
                        arcsec;
    return constant + a1 + a2 + a3 + 2.5e-08 + sums + pair;
}

// The largest row sum of |P| of the precession to B1950.0 at T1 tropical centuries, the
// most by which it can lengthen a component.
double largest_precession_row(double T1) {
    const double S = T1 * T1;
    const double p[3][3] = {
        {S * (T1 * (T1 * 1.46e-08 - 1.311e-07) - 0.0002969571) + 1.0,
         T1 * (T1 * (T1 * (T1 * (T1 * 1e-10 - 1.7e-09) - 2.2082e-06) + 6.7631e-06) + 0.0223494065),
         T1 * (T1 * (T1 * (T1 * 1e-10 - 9.613e-07) - 2.0653e-06) + 0.0097169024)},
        {T1 * (T1 * (T1 * (T1 * (T1 * -1e-10 + 1.5e-09) + 2.2083e-06) - 6.7632e-06) - 0.0223494065),
         S * (T1 * (T1 * 1.22e-08 - 1.512e-07) - 0.000249748) + 1.0,
         S * (T1 * (T1 * 5.4e-09 + 8.9e-09) - 0.0001085835)},
        {T1 * (T1 * (T1 * (T1 * 3e-10 + 9.613e-07) + 2.0653e-06) - 0.0097169024),
         S * (T1 * (T1 * 5.3e-09 - 2.84e-08) - 0.0001085835),
         S * (T1 * (T1 * 2.3e-09 + 2.01e-08) - 4.72091e-05) + 1.0}};
    double most = 0.0;
    for (const auto& row : p) {
        most = std::fmax(most, std::fabs(row[0]) + std::fabs(row[1]) + std::fabs(row[2]));
    }
    return most;
}

TEST(FarDates, TheThresholdIsWhereTheRadiusMayLeaveTheDoubles) {
    const double T = suncoord::FAR_CENTURIES;
    const double largest = std::log10(DBL_MAX);    // 308.25
    const double smallest = -std::log10(DBL_MIN);  // 307.65
    for (const double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        // At the threshold the radius is within 1e+-260 AU, and the precession, at most
        // 1.002e15 times longer, keeps every frame's components below 1e276.
        const double log_radius = largest_log_radius(side * T);
        const double T1 = (side * T * 36525.0 + 2415020.0 - 2433282.423) / 36524.22;
        const double log_row = std::log10(largest_precession_row(T1));
        EXPECT_LT(log_radius, 260.0);
        EXPECT_LT(log_row, 15.001);
        EXPECT_LT(log_radius + log_row, largest - 32.0);
        EXPECT_LT(log_radius, smallest - 47.0);
        // A tenth further on the terms can take the radius out of the doubles.
        EXPECT_GT(largest_log_radius(side * 1.1 * T), largest);
    }
    // The threshold's Julian Days.
    EXPECT_EQ(FIRST_FAR_AFTER, 2415020.0 + T * 36525.0);
    EXPECT_EQ(FIRST_FAR_BEFORE, 2415020.0 - T * 36525.0);
}

TEST(FarDates, TheArgumentsStillHaveTheirDigitsAtTheThreshold) {
    // The polynomial of the Moon's mean anomaly (degrees), the fastest argument:
    // 296.104608333 + T (198.84910833 + T (0.0091916667 + T 1.43889e-05)), written here
    // from the theory's coefficients. At the threshold its last bit is 2^-19 degrees
    // (7 milliarcseconds): the radius, not the arguments, sets the threshold.
    const auto degrees = [](double T) {
        return 296.104608333 + T * (198.84910833 + T * (0.0091916667 + T * 1.43889e-05));
    };
    const auto last_bit = [](double x) {
        return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
    };
    EXPECT_EQ(std::ldexp(1.0, -19), last_bit(degrees(suncoord::FAR_CENTURIES)));
    EXPECT_EQ(std::ldexp(1.0, -19), last_bit(degrees(-suncoord::FAR_CENTURIES)));
}

TEST(FarDates, BothSidesInLogStepsNoZeroVectorNoInfinityNoHalfRow) {
    // |JD| from 1 to 1e19 in steps of 10^(1/400), each side, every frame, with the rates,
    // and the last day before the threshold in steps of 1/64 d: every row is a position
    // and its rates or NaN throughout, and NaN exactly from the threshold on.
    std::size_t rows = 0;
    std::size_t nan_rows = 0;
    const auto check = [&](double jd) {
        const bool far = jd >= FIRST_FAR_AFTER || jd <= FIRST_FAR_BEFORE;
        for (std::size_t k = 0; k < suncoord::frame_count(); ++k) {
            const suncoord::Frame frame = suncoord::frame_at(k);
            const suncoord::Vector3 p = suncoord::sun_coordinates(jd, frame);
            const suncoord::Vector3 v = suncoord::sun_velocity(jd, frame);
            const bool ok = far ? all_nan(p) && all_nan(v) : a_position(p) && a_position(v);
            ++rows;
            nan_rows += far ? 1 : 0;
            if (!ok) {
                ADD_FAILURE() << "JD " << jd << ", frame " << suncoord::frame_name(frame)
                              << ": " << p.x << " " << p.y << " " << p.z << ", rates " << v.x
                              << " " << v.y << " " << v.z;
            }
        }
    };
    for (int k = 0; k <= 19 * 400; ++k) {
        const double size = std::pow(10.0, k / 400.0);
        check(size);
        check(-size);
    }
    for (int k = 1; k <= 64; ++k) {
        check(FIRST_FAR_AFTER - k / 64.0);
        check(FIRST_FAR_BEFORE + k / 64.0);
    }
    EXPECT_EQ(2u * (19 * 400 + 1 + 64) * suncoord::frame_count(), rows);
    EXPECT_GT(nan_rows, 0u);
}

TEST(FarDates, NonFiniteJulianDaysStayNan) {
    for (const double jd : {INFINITY, -INFINITY, NAN}) {
        for (std::size_t k = 0; k < suncoord::frame_count(); ++k) {
            const suncoord::Frame frame = suncoord::frame_at(k);
            EXPECT_TRUE(all_nan(suncoord::sun_coordinates(jd, frame)));
            EXPECT_TRUE(all_nan(suncoord::sun_velocity(jd, frame)));
        }
    }
}

}  // namespace
