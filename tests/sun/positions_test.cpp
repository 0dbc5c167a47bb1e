// SPDX-License-Identifier: MIT
// Many positions at once: each element the same doubles as the routine of
// one date, in every frame and whatever the number of threads.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <vector>

#include "support/exact.hpp"
#include "suncoord/sun/frame_positions.hpp"
#include "suncoord/positions.hpp"
#include "suncoord/sun/velocity.hpp"

namespace {

using suncoord::Frame;
using suncoord::Vector3;
using suncoord_test::same_double;

// Every frame of the library.
constexpr Frame FRAMES[] = {Frame::date, Frame::b1950, Frame::classic};
constexpr int JOBS[] = {1, 2, 7, 0};

// `count` dates from 4000 BC to AD 6000 (not a whole number of blocks),
// with values out of range at the end.
std::vector<double> dates(int count) {
    std::vector<double> jd;
    const double step = 3652500.0 / count;
    for (int k = 0; k + 4 < count; ++k) {
        jd.push_back(260423.5 + step * k + 0.125 * (k % 8));
    }
    jd.push_back(std::numeric_limits<double>::infinity());
    jd.push_back(std::numeric_limits<double>::quiet_NaN());
    jd.push_back(-1e300);
    jd.push_back(-0.0);
    return jd;
}

::testing::AssertionResult same_vector(const Vector3& expected, const Vector3& actual) {
    for (const auto member : {&Vector3::x, &Vector3::y, &Vector3::z}) {
        if (auto same = same_double(expected.*member, actual.*member); !same) {
            return same;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(SunPositions, EachElementIsTheSinglePositionInEveryFrame) {
    const std::vector<double> jd = dates(3001);
    for (const Frame frame : FRAMES) {
        SCOPED_TRACE(static_cast<int>(frame));
        std::vector<Vector3> expected(jd.size());
        for (std::size_t k = 0; k < jd.size(); ++k) {
            expected[k] = suncoord::sun_coordinates(jd[k], frame);
        }
        for (const int jobs : JOBS) {
            SCOPED_TRACE(jobs);
            std::vector<Vector3> positions(jd.size(), Vector3{-7.0, -7.0, -7.0});
            suncoord::sun_coordinates_array(jd.data(), positions.data(), jd.size(), frame, jobs);
            for (std::size_t k = 0; k < jd.size(); ++k) {
                ASSERT_TRUE(same_vector(expected[k], positions[k])) << "element " << k;
            }
        }
    }
}

TEST(SunPositions, EachElementIsTheSinglePositionAndVelocityInEveryFrame) {
    const std::vector<double> jd = dates(601);
    for (const Frame frame : FRAMES) {
        SCOPED_TRACE(static_cast<int>(frame));
        std::vector<Vector3> expected_positions(jd.size());
        std::vector<Vector3> expected_velocities(jd.size());
        for (std::size_t k = 0; k < jd.size(); ++k) {
            expected_positions[k] = suncoord::sun_coordinates(jd[k], frame);
            expected_velocities[k] = suncoord::sun_velocity(jd[k], frame);
        }
        for (const int jobs : JOBS) {
            SCOPED_TRACE(jobs);
            std::vector<Vector3> positions(jd.size(), Vector3{-7.0, -7.0, -7.0});
            std::vector<Vector3> velocities(jd.size(), Vector3{-7.0, -7.0, -7.0});
            suncoord::sun_coordinates_and_velocity_array(jd.data(), positions.data(),
                                                         velocities.data(), jd.size(), frame,
                                                         jobs);
            for (std::size_t k = 0; k < jd.size(); ++k) {
                ASSERT_TRUE(same_vector(expected_positions[k], positions[k])) << "element " << k;
                ASSERT_TRUE(same_vector(expected_velocities[k], velocities[k]))
                    << "element " << k;
            }
        }
    }
}

TEST(SunPositions, ClassicArrayIsTheTablePosition) {
    const std::vector<double> jd = dates(3001);
    for (const int jobs : JOBS) {
        SCOPED_TRACE(jobs);
        std::vector<Vector3> positions(jd.size(), Vector3{-7.0, -7.0, -7.0});
        suncoord::sun_rectangular_coordinates_array(jd.data(), positions.data(), jd.size(), jobs);
        for (std::size_t k = 0; k < jd.size(); ++k) {
            ASSERT_TRUE(same_vector(suncoord::sun_rectangular_coordinates(jd[k]), positions[k]))
                << "element " << k;
        }
    }
}

TEST(SunPositions, WritesOnlyTheRequestedElements) {
    std::vector<double> jd(300, 2451545.0);
    std::vector<Vector3> positions(301, Vector3{-7.0, -7.0, -7.0});
    std::vector<Vector3> velocities(301, Vector3{-7.0, -7.0, -7.0});
    suncoord::sun_rectangular_coordinates_array(jd.data(), positions.data(), 0, 4);
    suncoord::sun_coordinates_and_velocity_array(jd.data(), positions.data(), velocities.data(),
                                                 0, Frame::date, 4);
    EXPECT_TRUE(same_double(-7.0, positions[0].x));
    EXPECT_TRUE(same_double(-7.0, velocities[0].x));
    suncoord::sun_rectangular_coordinates_array(jd.data(), positions.data(), 300, 4);
    EXPECT_TRUE(same_double(suncoord::sun_rectangular_coordinates(2451545.0).z,
                            positions[299].z));
    EXPECT_TRUE(same_double(-7.0, positions[300].x));
    suncoord::sun_coordinates_and_velocity_array(jd.data(), positions.data(), velocities.data(),
                                                 300, Frame::b1950, 4);
    EXPECT_TRUE(same_double(suncoord::sun_velocity_b1950(2451545.0).y, velocities[299].y));
    EXPECT_TRUE(same_double(-7.0, positions[300].x));
    EXPECT_TRUE(same_double(-7.0, velocities[300].x));
}

}  // namespace
