// SPDX-License-Identifier: MIT
// From the classic frame to the mean ecliptic and equinox of J2000.0.
#ifndef SUNCOORD_FRAMES_ECLIPTIC_HPP
#define SUNCOORD_FRAMES_ECLIPTIC_HPP

#include "suncoord/frames.hpp"

namespace suncoord::detail {

// The IAU 1976 mean obliquity of the ecliptic at J2000.0, 84381.448" in radians, and its
// cosine and sine (each the double nearest the exact value, cr_cos and cr_sin of it).
inline constexpr double J2000_OBLIQUITY = 0.40909280422232897;
inline constexpr double COS_J2000_OBLIQUITY = 0.9174820620691818;
inline constexpr double SIN_J2000_OBLIQUITY = 0.3977771559319137;

// v: a vector of the classic frame (any unit). Returns it turned about x by
// J2000_OBLIQUITY: x, (c y) + (s z), (c z) - (s y).
Vector3 ecliptic_j2000_from_classic(Vector3 v);

}  // namespace suncoord::detail

#endif
