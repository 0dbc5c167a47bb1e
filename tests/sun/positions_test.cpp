// Many positions at once: each element the same doubles as
// sun_rectangular_coordinates, whatever the number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "support/exact.hpp"
#include "suncoord/internal.hpp"

namespace {

using suncoord::Vector3;
using suncoord_test::same_double;

TEST(SunPositions, EachElementIsTheSinglePosition) {
    // 3001 dates (not a whole number of the routine's shares of 256) from
    // 4000 BC to AD 6000, with values out of range at both ends.
    std::vector<double> jd;
    for (int k = 0; k < 2997; ++k) {
        jd.push_back(260423.5 + 1218.75 * k + 0.125 * (k % 8));
    }
    jd.push_back(std::numeric_limits<double>::infinity());
    jd.push_back(std::numeric_limits<double>::quiet_NaN());
    jd.push_back(-1e300);
    jd.push_back(-0.0);
    std::vector<Vector3> expected(jd.size());
    for (std::size_t k = 0; k < jd.size(); ++k) {
        expected[k] = suncoord::sun_rectangular_coordinates(jd[k]);
    }
    for (const int jobs : {1, 2, 7, 0}) {
        SCOPED_TRACE(jobs);
        std::vector<Vector3> positions(jd.size(), Vector3{-7.0, -7.0, -7.0});
        suncoord::sun_rectangular_coordinates_array(jd.data(), positions.data(), jd.size(),
                                                    jobs);
        for (std::size_t k = 0; k < jd.size(); ++k) {
            ASSERT_TRUE(same_double(expected[k].x, positions[k].x)) << "element " << k;
            ASSERT_TRUE(same_double(expected[k].y, positions[k].y)) << "element " << k;
            ASSERT_TRUE(same_double(expected[k].z, positions[k].z)) << "element " << k;
        }
    }
}

TEST(SunPositions, WritesOnlyTheRequestedElements) {
    std::vector<double> jd(300, 2451545.0);
    std::vector<Vector3> positions(301, Vector3{-7.0, -7.0, -7.0});
    suncoord::sun_rectangular_coordinates_array(jd.data(), positions.data(), 0, 4);
    EXPECT_TRUE(same_double(-7.0, positions[0].x));
    suncoord::sun_rectangular_coordinates_array(jd.data(), positions.data(), 300, 4);
    EXPECT_TRUE(same_double(suncoord::sun_rectangular_coordinates(2451545.0).z,
                            positions[299].z));
    EXPECT_TRUE(same_double(-7.0, positions[300].x));
}

TEST(Workers, CoreCountAndJobs) {
    const int cores = suncoord::available_cores();
    EXPECT_GE(cores, 1);
    EXPECT_LE(cores, suncoord::MAX_JOBS);
    EXPECT_EQ(cores, suncoord::resolve_jobs(0));
    EXPECT_EQ(cores, suncoord::resolve_jobs(-3));
    EXPECT_EQ(3, suncoord::resolve_jobs(3));
    EXPECT_EQ(suncoord::MAX_JOBS, suncoord::resolve_jobs(suncoord::MAX_JOBS + 1));
}

}  // namespace
