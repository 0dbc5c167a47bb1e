// Mean anomalies of the five perturbing planets.
//
// T is the time in Julian centuries of 36525 days from JD 2415020.0. Each
// returns radians, fmod(((fmod(N * T, 1.0) * 360.0 + base) + T * r) [+ q],
// 360.0) * DEG_TO_RAD, keeping the sign of the degree sum.
#ifndef SUNCOORD_ARGUMENTS_PLANET_ARGUMENTS_HPP
#define SUNCOORD_ARGUMENTS_PLANET_ARGUMENTS_HPP

#include "suncoord/export.hpp"

namespace suncoord {

SUNCOORD_API double mercury_mean_anomaly(double T);  // radians
SUNCOORD_API double venus_mean_anomaly(double T);    // radians
SUNCOORD_API double mars_mean_anomaly(double T);     // radians
SUNCOORD_API double jupiter_mean_anomaly(double T);  // radians, with one periodic term q
SUNCOORD_API double saturn_mean_anomaly(double T);   // radians

}  // namespace suncoord

#endif
