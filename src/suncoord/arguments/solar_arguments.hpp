// SPDX-License-Identifier: MIT
// Mean longitude and mean anomaly of the Sun, Newcomb's.
//
// T is the time in Julian centuries of 36525 days from JD 2415020.0
// (1900 January 0.5), on the theory's uniform time scale (Ephemeris Time,
// today TT): T = (jd - 2415020.0) / 36525.0.
// Each angle is accumulated in degrees, its whole revolutions per century
// applied as fmod(N * T, 1.0) * 360.0, and returned as
// fmod(sum, 360.0) * DEG_TO_RAD: radians strictly between -2 pi and 2 pi,
// with the sign of the degree sum, referred to the mean equinox of date.
// Source: S. Newcomb, Tables of the Sun (Astronomical Papers of the American
// Ephemeris, vol. VI, part I, 1895), in the form of this theory.
#ifndef SUNCOORD_ARGUMENTS_SOLAR_ARGUMENTS_HPP
#define SUNCOORD_ARGUMENTS_SOLAR_ARGUMENTS_HPP


namespace suncoord::detail {

// sun_mean_longitude: L, the Sun's mean longitude, radians, from the mean
// equinox of date: 279.696677778 degrees + 100 revolutions and 0.768925
// degrees per century, 0.0003025 degrees per century squared, and a further
// small quadratic.
double sun_mean_longitude(double T);

// sun_mean_anomaly: g, the Sun's mean anomaly, radians: 358.475833333
// degrees + 99 revolutions and 359.04975 degrees per century, with terms in
// T squared and cubed, a further quadratic, and three long-period terms
// (arc-seconds, rates 150.27, 20.2 and 119.0 degrees per century) added in
// degrees before the reduction.
double sun_mean_anomaly(double T);

// sun_mean_anomaly(T) from the sines of the first three long-period arguments
// (long_period.hpp: a150, a20, a119).
double sun_mean_anomaly_of(double T, double sin_a150, double sin_a20, double sin_a119);

}  // namespace suncoord::detail

#endif
