// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/sun/velocity.hpp"

#include "suncoord/frames/ecliptic.hpp"
#include "suncoord/frames/frame_table.hpp"
#include "suncoord/sun/frame_positions.hpp"

namespace suncoord {

namespace {

// (8 (a1 - b1) - (a2 - b2)) / (12 h) for one component: a at jd + h, jd + 2h;
// b at jd - h, jd - 2h.
double four_point(double a1, double b1, double a2, double b2) {
    return (8.0 * (a1 - b1) - (a2 - b2)) / (12.0 * SUN_VELOCITY_STEP);
}

// The four-point difference of the formulas p at jd; NaN for a far date, as the position.
// Short of the threshold the four neighbours, which may lie past it by up to 2h, are the
// formulas' finite values: the threshold has room to spare (position.hpp).
Vector3 velocity_of(Vector3 (*p)(double), double jd) {
    if (is_far_date(jd)) return far_date_vector();
    const double h = SUN_VELOCITY_STEP;
    const Vector3 a1 = p(jd + h);
    const Vector3 b1 = p(jd - h);
    const Vector3 a2 = p(jd + 2.0 * h);
    const Vector3 b2 = p(jd - 2.0 * h);
    return Vector3{four_point(a1.x, b1.x, a2.x, b2.x), four_point(a1.y, b1.y, a2.y, b2.y),
                   four_point(a1.z, b1.z, a2.z, b2.z)};
}

}  // namespace

Vector3 sun_velocity(double jd, Frame frame) { return frame_row(frame).velocity(jd); }

Vector3 sun_velocity_of_date(double jd) { return velocity_of(sun_formulas_of_date, jd); }

Vector3 sun_velocity_b1950(double jd) { return velocity_of(sun_formulas_b1950, jd); }

Vector3 sun_rectangular_velocity(double jd) { return velocity_of(sun_formulas_classic, jd); }

Vector3 sun_velocity_ecliptic_j2000(double jd) {
    return is_far_date(jd) ? far_date_vector()
                           : ecliptic_j2000_from_classic(sun_rectangular_velocity(jd));
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
