// SPDX-License-Identifier: MIT
// Precession from the mean equator and equinox of date to those of B1950.0.
#ifndef SUNCOORD_FRAMES_PRECESSION_HPP
#define SUNCOORD_FRAMES_PRECESSION_HPP

#include "suncoord/frames.hpp"

namespace suncoord::detail {

// jd: Julian Day of the date; v: vector on the mean equator and equinox of
// date (AU). Returns the vector on the mean equator and equinox of B1950.0,
// P v, with P polynomial in T1 = (jd + (-2433282.423)) / 36524.22 tropical
// centuries; each component (first + second) + third product.
Vector3 precess_to_b1950(double jd, Vector3 v);

// jd as above; v: a fixed vector of date (AU). Returns d/dt of precess_to_b1950(jd, v),
// (dP/dt) v in AU per day: the rates of P's polynomials in T1, divided by 36524.22 days.
Vector3 precession_rate(double jd, Vector3 v);

}  // namespace suncoord::detail

#endif
