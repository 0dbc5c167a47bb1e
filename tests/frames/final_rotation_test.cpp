// SPDX-License-Identifier: MIT
// The fixed final rotation: golden vectors, its columns against the
// precession, lengths.
#include <gtest/gtest.h>

#include <cmath>

#include "sun/trace.hpp"
#include "support/exact.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using suncoord_test::same_double;

TEST(FinalRotation, GoldenVectorsAtTheEpochs) {
    // The B1950.0 vectors of the golden trace at the epoch of the arguments
    // (1900 January 0.5) and at B1950.0 itself, rotated bit for bit.
    for (const double jd : {2415020.0, 2433282.423}) {
        const suncoord_test::TraceLine t = suncoord_test::trace_line_at(jd);
        SCOPED_TRACE(t.label());
        const Vector3 v = detail::final_rotation(Vector3{t["x1"], t["y1"], t["z1"]});
        EXPECT_TRUE(same_double(t["x"], v.x));
        EXPECT_TRUE(same_double(t["y"], v.y));
        EXPECT_TRUE(same_double(t["z"], v.z));
    }
}

TEST(FinalRotation, ColumnsAreHalfACenturyOfPrecession) {
    // The rotation carries B1950.0 coordinates forward by half a tropical
    // century: the inverse (transpose) of the precession matrix to B1950.0
    // from that date, to the 2e-6 by which the two theories differ. Column k
    // is the image of unit vector k; row k of the precession matrix is the
    // k-th coordinate of the images of the three unit vectors.
    const double jd = 2433282.423 + 0.5 * 36524.22;
    const Vector3 unit[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    Vector3 precessed[3];
    for (int j = 0; j < 3; ++j) {
        precessed[j] = detail::precess_to_b1950(jd, unit[j]);
    }
    const double Vector3::*coordinate[3] = {&Vector3::x, &Vector3::y, &Vector3::z};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(testing::Message() << "column " << k + 1);
        const Vector3 column = detail::final_rotation(unit[k]);
        EXPECT_NEAR(precessed[0].*coordinate[k], column.x, 1e-5);
        EXPECT_NEAR(precessed[1].*coordinate[k], column.y, 1e-5);
        EXPECT_NEAR(precessed[2].*coordinate[k], column.z, 1e-5);
    }
}

TEST(FinalRotation, KeepsLengths) {
    for (const Vector3 v : {Vector3{0.1694, -0.8885, -0.3853}, Vector3{-0.93, 0.37, 0.16},
                            Vector3{1e-3, 2.5, -40.0}}) {
        const double before = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        const Vector3 r = detail::final_rotation(v);
        EXPECT_NEAR(before, std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z), before * 1e-15);
    }
}

}  // namespace
