// SPDX-License-Identifier: MIT
// The Sun's velocity: its error against the exact derivative of the theory,
// bounded by differences with other steps and stencils, and the relations
// between the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;

// Step of the differences, days: a power of two, so that jd +- kh are exact.
constexpr double SUN_VELOCITY_STEP = 0.125;

constexpr Frame FRAMES[] = {Frame::date, Frame::b1950, Frame::classic};

double largest_difference(Vector3 a, Vector3 b) {
    return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
}

Vector3 plus(Vector3 a, Vector3 b) { return Vector3{a.x + b.x, a.y + b.y, a.z + b.z}; }

Vector3 scaled(double s, Vector3 a) { return Vector3{s * a.x, s * a.y, s * a.z}; }

// The symmetric difference of f at jd with the weights w_k of the points
// jd +- k h, k = 1, 2, 3, divided by h: sum_k w_k (f(jd + kh) - f(jd - kh)) / h.
template <typename F>
Vector3 difference(F f, double jd, double h, const std::vector<double>& w) {
    Vector3 sum{0.0, 0.0, 0.0};
    for (std::size_t k = 0; k < w.size(); ++k) {
        const double step = static_cast<double>(k + 1) * h;
        const Vector3 a = f(jd + step);
        const Vector3 b = f(jd - step);
        sum = plus(sum, scaled(w[k], Vector3{a.x - b.x, a.y - b.y, a.z - b.z}));
    }
    return scaled(1.0 / h, sum);
}

// Weights of the four-point (error h^4) and six-point (error h^6) stencils.
const std::vector<double> FOUR_POINT{8.0 / 12.0, -1.0 / 12.0};
const std::vector<double> SIX_POINT{45.0 / 60.0, -9.0 / 60.0, 1.0 / 60.0};

// Dates from -4000 to 6000, 10 years and a few days apart.
std::vector<double> wide_span() {
    std::vector<double> dates;
    for (int year = -4000; year <= 6000; year += 10) {
        const CalendarDate date{static_cast<std::int16_t>(year), 1, 1.0};
        dates.push_back(julian_day_from_date(date) + 0.37 * static_cast<double>(year % 97));
    }
    return dates;
}

// The velocity against two independent differences of the same positions: the
// six-point stencil with twice the step (truncation 1e-15 AU/day) and the
// four-point stencil with half the step. The truncation and rounding errors
// of the three differ, so their agreement bounds the velocity's own error.
TEST(SunVelocity, AgreesWithOtherStepsAndStencilsToATenthOfANanoAU) {
    const double h = SUN_VELOCITY_STEP;
    for (const Frame frame : FRAMES) {
        const auto position = [frame](double jd) { return sun_coordinates(jd, frame); };
        double worst_six = 0.0;
        double worst_half = 0.0;
        for (const double jd : wide_span()) {
            const Vector3 v = sun_velocity(jd, frame);
            worst_six = std::max(worst_six,
                                 largest_difference(v, difference(position, jd, 2.0 * h, SIX_POINT)));
            worst_half = std::max(
                worst_half, largest_difference(v, difference(position, jd, h / 2.0, FOUR_POINT)));
        }
        SCOPED_TRACE(static_cast<int>(frame));
        EXPECT_LT(worst_six, 1e-10);
        EXPECT_LT(worst_half, 1e-10);
    }
}

// In the modern era the rounding of the positions is smaller still.
TEST(SunVelocity, AgreesToAHundredthOfANanoAUFrom1600To2400) {
    const double h = SUN_VELOCITY_STEP;
    for (const Frame frame : FRAMES) {
        const auto position = [frame](double jd) { return sun_coordinates(jd, frame); };
        for (double jd = 2305447.5; jd < 2597641.5; jd += 3652.7) {
            SCOPED_TRACE(jd);
            EXPECT_LT(largest_difference(sun_velocity(jd, frame),
                                         difference(position, jd, 2.0 * h, SIX_POINT)),
                      1e-11);
        }
    }
}

TEST(SunVelocity, EachFrameRoutineIsTheFrameArgument) {
    for (const double jd : {2415020.0, 2451545.0, 2460676.5}) {
        EXPECT_EQ(0.0, largest_difference(sun_velocity(jd, Frame::date), detail::sun_velocity_of_date(jd)));
        EXPECT_EQ(0.0, largest_difference(sun_velocity(jd, Frame::b1950), detail::sun_velocity_b1950(jd)));
        EXPECT_EQ(0.0,
                  largest_difference(sun_velocity(jd, Frame::classic), detail::sun_rectangular_velocity(jd)));
    }
}

// The classic frame is a fixed rotation of B1950.0: its velocity is the
// rotated velocity, to the rounding of the positions (1e-16 AU) times the
// weights of the difference.
TEST(SunVelocity, ClassicIsTheRotatedB1950Velocity) {
    for (const double jd : wide_span()) {
        SCOPED_TRACE(jd);
        EXPECT_LT(largest_difference(detail::final_rotation(detail::sun_velocity_b1950(jd)),
                                     detail::sun_rectangular_velocity(jd)),
                  1e-14);
    }
}

// d/dt (P x) = P dx/dt + (dP/dt) x: the B1950.0 velocity from the velocity of
// date and the turning of the precession matrix. P is a polynomial of the
// fifth degree in time, so its four-point difference over 10 days is exact to
// rounding.
TEST(SunVelocity, B1950IsThePrecessedVelocityOfDatePlusThePrecessionRate) {
    for (double jd = 2305447.5; jd < 2597641.5; jd += 3652.7) {
        SCOPED_TRACE(jd);
        const Vector3 x = detail::sun_coordinates_of_date(jd);
        const auto precessed = [x](double t) { return detail::precess_to_b1950(t, x); };
        const Vector3 turning = difference(precessed, jd, 10.0, FOUR_POINT);
        const Vector3 expected = plus(detail::precess_to_b1950(jd, detail::sun_velocity_of_date(jd)), turning);
        EXPECT_LT(largest_difference(expected, detail::sun_velocity_b1950(jd)), 1e-12);
    }
}

// Kepler: the speed lies between its values at aphelion and perihelion, and
// the radial part is at most e times the mean speed.
TEST(SunVelocity, SpeedAndRadialMotionOfTheOrbit) {
    for (double jd = 2415020.0; jd < 2488070.0; jd += 37.3) {
        SCOPED_TRACE(jd);
        const Vector3 x = sun_rectangular_coordinates(jd);
        const Vector3 v = detail::sun_rectangular_velocity(jd);
        const double r = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
        const double speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        const double radial = (x.x * v.x + x.y * v.y + x.z * v.z) / r;
        EXPECT_GT(speed, 0.01650);
        EXPECT_LT(speed, 0.01760);
        EXPECT_LT(std::fabs(radial), 0.0167 * 0.01721 * 1.05);
    }
}

// The velocity is the derivative of the theory's series and rotations, not a difference
// of positions. Against the four-point difference of the positions at +-1/8 and +-1/4 day
// it differs by that difference's truncation (h^4/30 times the fifth derivative, about
// 1e-13 AU/day from the Moon's terms) and by the rounding of the positions divided by
// the step: the mean longitude's whole revolutions, 100 T, round to 1e-14 revolution,
// 1e-13 AU, which the difference divides by h. Far from the present every quantity grows
// (the precession matrix as T^5): there the bound is relative to the speed.
TEST(SunVelocity, DiffersFromTheFourPointDifferenceByItsTruncationAndRounding) {
    struct Span {
        double first;
        double last;
        double step;
        double bound;   // AU/day, or relative to the speed
        bool relative;
    };
    const Span spans[] = {
        {2378496.5, 2524593.5, 9.7, 5e-12, false},  // 1800-2200
        {-4e8, 4e8, 7.3e5 + 0.37, 1e-5, true},      // +-4e8 days
    };
    for (const Span span : spans) {
        for (std::size_t k = 0; k < frame_count(); ++k) {
            const Frame frame = frame_at(k);
            const auto position = [frame](double jd) { return sun_coordinates(jd, frame); };
            double worst = 0.0;
            for (double jd = span.first; jd <= span.last; jd += span.step) {
                const Vector3 v = sun_velocity(jd, frame);
                const double d = largest_difference(
                    v, difference(position, jd, SUN_VELOCITY_STEP, FOUR_POINT));
                const double speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
                worst = std::max(worst, span.relative ? d / speed : d);
            }
            SCOPED_TRACE(static_cast<int>(frame));
            SCOPED_TRACE(span.first);
            EXPECT_LT(worst, span.bound);
            std::printf("four-point difference, %.1f to %.1f, frame %d: %.3g%s\n", span.first,
                        span.last, static_cast<int>(frame), worst,
                        span.relative ? " of the speed" : " AU/day");
        }
    }
}

}  // namespace
