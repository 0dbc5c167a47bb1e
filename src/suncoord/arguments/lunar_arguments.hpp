// SPDX-License-Identifier: MIT
// Arguments of the Moon and of its node that enter the lunar perturbations
// of the Sun.
//
// T is the time in Julian centuries of 36525 days from JD 2415020.0, on the
// theory's uniform time scale (Ephemeris Time, today TT). Each returns
// radians, fmod(degree sum, 360.0) * DEG_TO_RAD, with the sign of the degree
// sum, from the mean equinox of date where the quantity is a longitude.
// Source: the classical mean lunar arguments of epoch 1900 as used with
// Newcomb's Tables of the Sun (1895).
#ifndef SUNCOORD_ARGUMENTS_LUNAR_ARGUMENTS_HPP
#define SUNCOORD_ARGUMENTS_LUNAR_ARGUMENTS_HPP


namespace suncoord::detail {

// D, the Moon's mean elongation from the Sun, radians.
double moon_mean_elongation(double T);
// l, the Moon's mean anomaly, radians.
double moon_mean_anomaly(double T);
// F, the Moon's argument of latitude (mean longitude less the node), radians.
double moon_argument_of_latitude(double T);
// L - Omega, the Sun's mean longitude less the longitude of the Moon's node,
// radians; from its own polynomial, not the difference of sun_mean_longitude
// and moon_node_longitude.
double sun_minus_node(double T);
// Omega, the longitude of the Moon's mean ascending node on the ecliptic,
// radians from the mean equinox of date; it regresses.
double moon_node_longitude(double T);

}  // namespace suncoord::detail

#endif
