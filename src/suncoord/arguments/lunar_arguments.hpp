// Arguments of the Moon and of its node that enter the lunar perturbations
// of the Sun.
//
// T is the time in Julian centuries of 36525 days from JD 2415020.0. Each
// returns radians, fmod(degree sum, 360.0) * DEG_TO_RAD, keeping the sign of
// the degree sum.
#ifndef SUNCOORD_ARGUMENTS_LUNAR_ARGUMENTS_HPP
#define SUNCOORD_ARGUMENTS_LUNAR_ARGUMENTS_HPP

#include "suncoord/export.hpp"

namespace suncoord {

SUNCOORD_API double moon_mean_elongation(double T);       // D, radians
SUNCOORD_API double moon_mean_anomaly(double T);          // l, radians
SUNCOORD_API double moon_argument_of_latitude(double T);  // F, radians
// L - Omega, the Sun's mean longitude less the Moon's node, radians; from its
// own polynomial, not the difference of the two routines.
SUNCOORD_API double sun_minus_node(double T);
// Omega, the longitude of the Moon's mean ascending node, radians.
SUNCOORD_API double moon_node_longitude(double T);

}  // namespace suncoord

#endif
