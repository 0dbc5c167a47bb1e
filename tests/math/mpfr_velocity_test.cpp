// SPDX-License-Identifier: MIT
// The velocity of the theory compiled against MPFR's sine, cosine and 10^x
// (test_mpfr_theory): the analytic rates against a difference quotient of the
// positions that the same theory gives with MPFR's functions, at 400 dates of
// 1800-2200, in every frame. The sines and cosines of both sides come from MPFR,
// so the check is of the derivative itself, not of src/suncoord/math.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "suncoord/internal.hpp"

namespace {

using suncoord::Frame;
using suncoord::Vector3;

// The six-point difference of the positions at jd +- h, 2h, 3h, h = 1/8 day:
// truncation h^6/140 times the seventh derivative, below 1e-17 AU/day; the rounding
// of the positions (their mean longitude's whole revolutions round to 1e-13 AU)
// divided by the step, a few 1e-12 AU/day.
Vector3 six_point(Frame frame, double jd) {
    const double h = 0.125;
    const auto p = [frame](double t) { return suncoord::sun_coordinates(t, frame); };
    const auto d = [&](double k) {
        const Vector3 a = p(jd + k * h);
        const Vector3 b = p(jd - k * h);
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
    };
    const Vector3 d1 = d(1.0);
    const Vector3 d2 = d(2.0);
    const Vector3 d3 = d(3.0);
    return Vector3{(45.0 * d1.x - 9.0 * d2.x + d3.x) / (60.0 * h),
                   (45.0 * d1.y - 9.0 * d2.y + d3.y) / (60.0 * h),
                   (45.0 * d1.z - 9.0 * d2.z + d3.z) / (60.0 * h)};
}

TEST(MpfrVelocity, IsTheDerivativeOfTheMpfrPositions) {
    for (const Frame frame : {Frame::date, Frame::b1950, Frame::classic, Frame::ecliptic_j2000}) {
        double worst = 0.0;
        // 400 dates, 1800 January 1.0 to 2200, 365.24 days and a fraction apart.
        for (int k = 0; k < 400; ++k) {
            const double jd = 2378496.5 + 365.2425 * k + 0.173 * (k % 7);
            const Vector3 v = suncoord::sun_velocity(jd, frame);
            const Vector3 q = six_point(frame, jd);
            worst = std::max({worst, std::fabs(v.x - q.x), std::fabs(v.y - q.y),
                              std::fabs(v.z - q.z)});
        }
        SCOPED_TRACE(static_cast<int>(frame));
        std::printf("MPFR theory, frame %d: largest difference %.3g AU/day\n",
                    static_cast<int>(frame), worst);
        EXPECT_LT(worst, 5e-12);
    }
}

}  // namespace
