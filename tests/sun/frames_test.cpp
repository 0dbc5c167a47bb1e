// The Sun's position in each named frame against the golden trace, bit for
// bit (with a C runtime other than glibc, within the bound of
// sun/trace.hpp), and the exact composition of the three frames.
#include <gtest/gtest.h>

#include "sun/trace.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using suncoord_test::same_double;

void expect_same(Vector3 expected, Vector3 actual) {
    EXPECT_TRUE(same_double(expected.x, actual.x));
    EXPECT_TRUE(same_double(expected.y, actual.y));
    EXPECT_TRUE(same_double(expected.z, actual.z));
}

TEST(SunFrames, EachFrameIsItsStepOfTheTrace) {
    const auto trace = suncoord_test::read_trace();
    ASSERT_GE(trace.size(), 60u);
    for (const auto& t : trace) {
        SCOPED_TRACE(t.label());
        suncoord_test::expect_libm_position(t, "x0", "y0", "z0", sun_coordinates_of_date(t["jd"]));
        suncoord_test::expect_libm_position(t, "x1", "y1", "z1", sun_coordinates_b1950(t["jd"]));
        suncoord_test::expect_libm_position(t, "x", "y", "z", sun_rectangular_coordinates(t["jd"]));
    }
}

TEST(SunFrames, TheFramesComposeExactly) {
    for (const auto& t : suncoord_test::read_trace()) {
        SCOPED_TRACE(t.label());
        const double jd = t["jd"];
        const Vector3 of_date = sun_coordinates_of_date(jd);
        expect_same(precess_to_b1950(jd, of_date), sun_coordinates_b1950(jd));
        expect_same(final_rotation(precess_to_b1950(jd, of_date)), sun_rectangular_coordinates(jd));
        expect_same(final_rotation(sun_coordinates_b1950(jd)), sun_rectangular_coordinates(jd));
    }
}

TEST(SunFrames, TheFrameArgumentPicksTheRoutine) {
    for (const auto& t : suncoord_test::read_trace()) {
        SCOPED_TRACE(t.label());
        const double jd = t["jd"];
        expect_same(sun_coordinates_of_date(jd), sun_coordinates(jd, Frame::date));
        expect_same(sun_coordinates_b1950(jd), sun_coordinates(jd, Frame::b1950));
        expect_same(sun_rectangular_coordinates(jd), sun_coordinates(jd, Frame::classic));
    }
}

TEST(SunFrames, AtB1950TheTwoFirstFramesAgree) {
    // T1 = 0: the precession is the identity.
    const double jd = 2433282.423;
    expect_same(sun_coordinates_of_date(jd), sun_coordinates_b1950(jd));
}

}  // namespace
