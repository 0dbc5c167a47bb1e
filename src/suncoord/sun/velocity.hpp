// SPDX-License-Identifier: MIT
// Rates of change of the Sun's geocentric rectangular coordinates in each frame.
#ifndef SUNCOORD_SUN_VELOCITY_HPP
#define SUNCOORD_SUN_VELOCITY_HPP

#include "suncoord/position.hpp"

namespace suncoord {

// Step of the difference, days: a power of two, so that jd +- h and jd +- 2h are exact
// for the Julian Days of the historical era, and long enough that the rounding of the
// positions stays far below 1e-9 AU/day.
inline constexpr double SUN_VELOCITY_STEP = 0.125;

// dX/dt, dY/dt, dZ/dt in AU per day (TT) of the frame's position routine p:
//   v = (8 (p(jd + h) - p(jd - h)) - (p(jd + 2h) - p(jd - 2h))) / (12 h),
// h = SUN_VELOCITY_STEP; truncation error h^4/30 times the fifth derivative, under
// 1e-13 AU/day; the rounding of the four positions (about 1e-16 AU) adds 1e-15 AU / h.
// Against a six-point difference with step 2h it agrees within 3e-12 AU/day over
// 1600-2400 and 3e-11 AU/day from -4000 to 6000. Four position evaluations.
Vector3 sun_velocity_of_date(double jd);
Vector3 sun_velocity_b1950(double jd);
Vector3 sun_rectangular_velocity(double jd);

// The classic velocity turned as the ecliptic_j2000 positions are.
Vector3 sun_velocity_ecliptic_j2000(double jd);

}  // namespace suncoord

#endif
