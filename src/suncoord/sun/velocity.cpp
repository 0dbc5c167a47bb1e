#include "suncoord/sun/velocity.hpp"

#include "suncoord/sun/position.hpp"

namespace suncoord {

namespace {

// (8 (a1 - b1) - (a2 - b2)) / (12 h) for one component: a at jd + h, jd + 2h;
// b at jd - h, jd - 2h.
double four_point(double a1, double b1, double a2, double b2) {
    return (8.0 * (a1 - b1) - (a2 - b2)) / (12.0 * SUN_VELOCITY_STEP);
}

}  // namespace

Vector3 sun_velocity(double jd, Frame frame) {
    const double h = SUN_VELOCITY_STEP;
    const Vector3 a1 = sun_coordinates(jd + h, frame);
    const Vector3 b1 = sun_coordinates(jd - h, frame);
    const Vector3 a2 = sun_coordinates(jd + 2.0 * h, frame);
    const Vector3 b2 = sun_coordinates(jd - 2.0 * h, frame);
    return Vector3{four_point(a1.x, b1.x, a2.x, b2.x), four_point(a1.y, b1.y, a2.y, b2.y),
                   four_point(a1.z, b1.z, a2.z, b2.z)};
}

Vector3 sun_velocity_of_date(double jd) { return sun_velocity(jd, Frame::date); }

Vector3 sun_velocity_b1950(double jd) { return sun_velocity(jd, Frame::b1950); }

Vector3 sun_rectangular_velocity(double jd) { return sun_velocity(jd, Frame::classic); }

}  // namespace suncoord
