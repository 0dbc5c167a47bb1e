// SPDX-License-Identifier: MIT
// Mean anomalies of the five planets whose perturbations of the Sun the
// theory includes.
//
// T is the time in Julian centuries of 36525 days from JD 2415020.0, on the
// theory's uniform time scale (Ephemeris Time, today TT). Each returns
// radians, fmod(((fmod(N * T, 1.0) * 360.0 + base) + T * r) [+ q], 360.0)
// * DEG_TO_RAD, with the sign of the degree sum: N whole revolutions per
// century, base in degrees at T = 0, r degrees per century; no terms in T
// squared or higher.
// Source: the arguments of Newcomb's Tables of the Sun (1895).
#ifndef SUNCOORD_ARGUMENTS_PLANET_ARGUMENTS_HPP
#define SUNCOORD_ARGUMENTS_PLANET_ARGUMENTS_HPP


namespace suncoord::detail {

double mercury_mean_anomaly(double T);  // radians; 415 rev., 102.2 deg
double venus_mean_anomaly(double T);    // radians; 162 rev., 212.45 deg
double mars_mean_anomaly(double T);     // radians; 53 rev., 319.58 deg
// radians; 8 rev., 225.28 deg, and one periodic term q in degrees
// (0.3315 - 0.00155 T) sin(133.91 deg + 38.394 deg T) before the reduction
double jupiter_mean_anomaly(double T);
// The argument of Jupiter's periodic term, radians: (T 38.394 + 133.91) degrees; and
// jupiter_mean_anomaly(T) from its sine.
double jupiter_periodic_argument(double T);
double jupiter_mean_anomaly_of(double T, double sin_periodic);
double saturn_mean_anomaly(double T);   // radians; 3 rev., 175.6 deg

}  // namespace suncoord::detail

#endif
