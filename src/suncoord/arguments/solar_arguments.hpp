// Mean longitude and mean anomaly of the Sun.
//
// T is the time in Julian centuries of 36525 days from JD 2415020.0.
// Each angle is accumulated in degrees, whole revolutions per century applied
// as fmod(N * T, 1.0) * 360.0, and returned as fmod(sum, 360.0) * DEG_TO_RAD:
// radians strictly between -2 pi and 2 pi, with the sign of the degree sum.
#ifndef SUNCOORD_ARGUMENTS_SOLAR_ARGUMENTS_HPP
#define SUNCOORD_ARGUMENTS_SOLAR_ARGUMENTS_HPP

#include "suncoord/export.hpp"

namespace suncoord {

// L, the Sun's mean longitude (radians), with its small further quadratic.
SUNCOORD_API double sun_mean_longitude(double T);

// g, the Sun's mean anomaly (radians), with three long-period terms added in
// degrees before the reduction.
SUNCOORD_API double sun_mean_anomaly(double T);

}  // namespace suncoord

#endif
