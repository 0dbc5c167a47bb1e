// Rate of change of the Sun's geocentric rectangular coordinates.
#ifndef SUNCOORD_SUN_VELOCITY_HPP
#define SUNCOORD_SUN_VELOCITY_HPP

#include "suncoord/export.hpp"
#include "suncoord/frames/frame.hpp"
#include "suncoord/frames/vector3.hpp"

namespace suncoord {

// Step of the difference below, days: a power of two, so that jd +- h and
// jd +- 2h are exact for the Julian Days of the historical era, and long
// enough that the rounding of the positions stays far below 1e-9 AU/day.
inline constexpr double SUN_VELOCITY_STEP = 0.125;

// jd: Julian Day (TT). Returns dX/dt, dY/dt, dZ/dt in AU per day (TT) of
// sun_coordinates(jd, frame): the time derivative of the theory's own
// coordinates in that frame (for the frame of date this includes the turning
// of the equator and equinox of date). Formed by the symmetric four-point
// difference with h = SUN_VELOCITY_STEP,
//   v = (8 (p(jd + h) - p(jd - h)) - (p(jd + 2h) - p(jd - 2h))) / (12 h),
// whose truncation error is h^4/30 times the fifth derivative, under 1e-13
// AU/day for the Sun's motion; the rounding of the four positions (about
// 1e-16 AU) adds 1e-15 AU / h. Against a six-point difference with step 2h
// (truncation near 1e-15 AU/day) it agrees within 3e-12 AU/day over
// 1600-2400 and 3e-11 AU/day from -4000 to 6000, where the positions carry
// more rounding (tests/sun/velocity_test.cpp): that bounds its error
// against the exact derivative of the theory. Four position evaluations.
SUNCOORD_API Vector3 sun_velocity(double jd, Frame frame);

// The same in each frame: mean equator and equinox of date, of B1950.0, and
// the classic frame of sun_rectangular_coordinates.
SUNCOORD_API Vector3 sun_velocity_of_date(double jd);
SUNCOORD_API Vector3 sun_velocity_b1950(double jd);
SUNCOORD_API Vector3 sun_rectangular_velocity(double jd);

}  // namespace suncoord

#endif
