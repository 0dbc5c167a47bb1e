// SPDX-License-Identifier: MIT
// Many positions at once: each element the same doubles as the routine of
// one date, in every frame and whatever the number of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "support/exact.hpp"
#include "suncoord/sun/frame_positions.hpp"
#include "suncoord/positions.hpp"
#include "suncoord/time_scales.hpp"
#include "suncoord/sun/velocity.hpp"

namespace {

using suncoord::Frame;
using suncoord::TimeScale;
using suncoord::Vector3;
using suncoord_test::same_double;

// Every frame of the library.
constexpr Frame FRAMES[] = {Frame::date, Frame::b1950, Frame::classic};
// Job counts passed to the array routines; the results may not depend on which one is used.
// Neither 2 nor 7 divides the list lengths used with them: 3001 = 7 * 428 + 5 and 601 = 7 * 85 +
// 6, so an even split among the jobs is impossible.
constexpr int JOBS[] = {1, 2, 7, 0};

// `count` dates from 4000 BC to AD 6000 (not a whole number of blocks),
// with values out of range at the end.
std::vector<double> dates(int count) {
    std::vector<double> jd;
    // 3652500 days are 10000 Julian years; with 3001 dates the step is about 1217.09 days.
    const double step = 3652500.0 / count;
    // Stops four short of count, leaving room for the special values pushed below: 3001 gives 2997
    // ordinary dates plus 4. A count under 4 would still return four elements.
    for (int k = 0; k + 4 < count; ++k) {
        // The second term cycles through 0, 0.125, ... 0.875 day, to vary the time of day. The
        // drop back from 0.875 to 0 is smaller than the step of the lists made here, so the
        // ordinary dates stay in ascending order.
        jd.push_back(260423.5 + step * k + 0.125 * (k % 8));
    }
    // No particular result is expected for these four. The tests ask only that an array gives what
    // the single-date routine gives for the same value.
    jd.push_back(std::numeric_limits<double>::infinity());
    jd.push_back(std::numeric_limits<double>::quiet_NaN());
    jd.push_back(-1e300);
    jd.push_back(-0.0);
    return jd;
}

::testing::AssertionResult same_vector(const Vector3& expected, const Vector3& actual) {
    // Stops at the first component that differs and hands back the result of same_double, so the
    // failure message is about that component.
    for (const auto member : {&Vector3::x, &Vector3::y, &Vector3::z}) {
        if (auto same = same_double(expected.*member, actual.*member); !same) {
            return same;
        }
    }
    return ::testing::AssertionSuccess();
}

// The single-date routine is the reference. Its results are computed once per frame and then
// compared with the array filled under each job count, so agreement between job counts follows as
// well.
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
            // The Sun stays about 1 AU away, so -7 in each component cannot pass for a position;
            // an ordinary date that the array routine skipped shows up as a mismatch.
            std::vector<Vector3> positions(jd.size(), Vector3{-7.0, -7.0, -7.0});
            suncoord::sun_coordinates_array(jd.data(), positions.data(), jd.size(), frame, jobs);
            for (std::size_t k = 0; k < jd.size(); ++k) {
                // ASSERT rather than EXPECT: the first wrong element ends the test instead of
                // reporting thousands. The scoped traces add the frame and job count to the
                // message.
                ASSERT_TRUE(same_vector(expected[k], positions[k])) << "element " << k;
            }
        }
    }
}

// One call fills both arrays, and each is checked against its own single-date routine, so swapped
// outputs or a velocity taken from a neighbouring date would fail.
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

// The reference here is sun_rectangular_coordinates itself, not sun_coordinates with
// Frame::classic, and the array form called takes no frame.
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
    // One element more than the 300 dates: index 300 is a guard that no call may touch.
    std::vector<Vector3> positions(301, Vector3{-7.0, -7.0, -7.0});
    std::vector<Vector3> velocities(301, Vector3{-7.0, -7.0, -7.0});
    suncoord::sun_rectangular_coordinates_array(jd.data(), positions.data(), 0, 4);
    suncoord::sun_coordinates_and_velocity_array(jd.data(), positions.data(), velocities.data(),
                                                 0, Frame::date, 4);
    // These checks must come before the calls with 300 dates, which overwrite element 0.
    EXPECT_TRUE(same_double(-7.0, positions[0].x));
    EXPECT_TRUE(same_double(-7.0, velocities[0].x));
    suncoord::sun_rectangular_coordinates_array(jd.data(), positions.data(), 300, 4);
    EXPECT_TRUE(same_double(suncoord::sun_rectangular_coordinates(2451545.0).z,
                            positions[299].z));
    EXPECT_TRUE(same_double(-7.0, positions[300].x));
    suncoord::sun_coordinates_and_velocity_array(jd.data(), positions.data(), velocities.data(),
                                                 300, Frame::b1950, 4);
    // The reference is the B1950 routine called directly, which also ties Frame::b1950 to it.
    // Index 299 is the last element requested, so a range cut short by one fails here.
    EXPECT_TRUE(same_double(suncoord::detail::sun_velocity_b1950(2451545.0).y, velocities[299].y));
    EXPECT_TRUE(same_double(-7.0, positions[300].x));
    EXPECT_TRUE(same_double(-7.0, velocities[300].x));
}

// Every frame, by the public list.
std::vector<Frame> all_frames() {
    // Read from the library at run time, so a frame added to the public list is tested without a
    // change here, whereas FRAMES has to be extended by hand.
    std::vector<Frame> frames;
    for (std::size_t k = 0; k < suncoord::frame_count(); ++k) {
        frames.push_back(suncoord::frame_at(k));
    }
    return frames;
}

// A Julian Day in a time scale is the instant whose TT Julian Day the time scale's change
// gives: TT unchanged, UT plus Delta T (julian_day_tt_from_ut), before the position of
// that TT Julian Day; the single forms, the arrays and the rows of six agree bit for bit.
TEST(SunPositions, TimeScaleFormsAreTheTtPositionOfTheInstant) {
    const std::vector<double> jd = dates(97);
    for (const Frame frame : all_frames()) {
        SCOPED_TRACE(suncoord::frame_name(frame));
        for (const TimeScale scale : {TimeScale::tt, TimeScale::ut}) {
            SCOPED_TRACE(suncoord::time_scale_name(scale));
            std::vector<Vector3> expected_positions(jd.size());
            std::vector<Vector3> expected_velocities(jd.size());
            for (std::size_t k = 0; k < jd.size(); ++k) {
                // The conversion comes first, and the velocity is then simply the one at the
                // converted day: no factor for the rate of change of Delta T enters it.
                const double tt =
                    scale == TimeScale::ut ? suncoord::julian_day_tt_from_ut(jd[k]) : jd[k];
                expected_positions[k] = suncoord::sun_coordinates(tt, frame);
                expected_velocities[k] = suncoord::sun_velocity(tt, frame);
                ASSERT_TRUE(same_vector(expected_positions[k],
                                        suncoord::sun_coordinates(jd[k], frame, scale)));
                ASSERT_TRUE(same_vector(expected_velocities[k],
                                        suncoord::sun_velocity(jd[k], frame, scale)));
            }
            for (const int jobs : {1, 3}) {
                SCOPED_TRACE(jobs);
                std::vector<Vector3> positions(jd.size(), Vector3{-7.0, -7.0, -7.0});
                std::vector<Vector3> velocities(jd.size(), Vector3{-7.0, -7.0, -7.0});
                std::vector<Vector3> alone(jd.size(), Vector3{-7.0, -7.0, -7.0});
                // Six doubles a date plus one spare row: for 97 dates 588 values, of which 0 to
                // 581 are results and 582 to 587 must keep -7.
                std::vector<double> states(6 * jd.size() + 6, -7.0);
                suncoord::sun_coordinates_array(jd.data(), alone.data(), jd.size(), frame, scale,
                                                jobs);
                suncoord::sun_coordinates_and_velocity_array(jd.data(), positions.data(),
                                                             velocities.data(), jd.size(), frame,
                                                             scale, jobs);
                suncoord::sun_state_array(jd.data(), states.data(), jd.size(), frame, scale,
                                          jobs);
                for (std::size_t k = 0; k < jd.size(); ++k) {
                    // A row holds position x, y, z and then velocity x, y, z; the row of element 2
                    // starts at index 12.
                    const double* row = states.data() + 6 * k;
                    ASSERT_TRUE(same_vector(expected_positions[k], alone[k])) << k;
                    ASSERT_TRUE(same_vector(expected_positions[k], positions[k])) << k;
                    ASSERT_TRUE(same_vector(expected_velocities[k], velocities[k])) << k;
                    ASSERT_TRUE(same_vector(expected_positions[k], {row[0], row[1], row[2]}))
                        << k;
                    ASSERT_TRUE(same_vector(expected_velocities[k], {row[3], row[4], row[5]}))
                        << k;
                }
                for (std::size_t k = 6 * jd.size(); k < states.size(); ++k) {
                    ASSERT_TRUE(same_double(-7.0, states[k])) << "past the rows: " << k;
                }
            }
        }
    }
}

// UT and TT name different instants: the UT position of a Julian Day is the TT position
// Delta T later, the published 63.8285 s at 2000 January 1.0 (tests/data/references)
// and 64.0908 s a year on, interpolated to January 1.5; the Sun moves about 1e-5 AU a
// minute.
TEST(SunPositions, UtIsDeltaTAfterTt) {
    const double jd = 2451545.0;
    const Vector3 ut = suncoord::sun_coordinates(jd, Frame::classic, TimeScale::ut);
    const Vector3 tt = suncoord::sun_coordinates(jd, Frame::classic, TimeScale::tt);
    const Vector3 v = suncoord::sun_velocity(jd, Frame::classic, TimeScale::tt);
    // January 1.5 is half a day into the 366 days of 2000, which adds only about 0.00036 s.
    // Dividing by 86400 gives days, the unit of the velocity: dt is about 7.388e-4.
    const double dt = (63.8285 + (64.0908 - 63.8285) * 0.5 / 366.0) / 86400.0;
    // A straight-line step is enough: the neglected half acceleration times dt squared is about
    // 1.5e-4 * 5.5e-7 = 8e-11 AU, well inside the tolerance.
    EXPECT_NEAR(tt.x + v.x * dt, ut.x, 5e-10);
    EXPECT_NEAR(tt.y + v.y * dt, ut.y, 5e-10);
    EXPECT_NEAR(tt.z + v.z * dt, ut.z, 5e-10);
    // Uses no velocity, so a time scale that was ignored fails here even if v were zero. The
    // expected shift is about 0.017 AU a day * 7.4e-4 = 1.3e-5 AU, mostly along x at this date.
    EXPECT_GT(std::fabs(ut.x - tt.x), 1e-6);
}

}  // namespace
