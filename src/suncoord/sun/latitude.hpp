// SPDX-License-Identifier: MIT
// Ecliptic latitude of the Sun: geometric, referred to the mean ecliptic of
// date.
//
// Arguments: T in Julian centuries of 36525 days from JD 2415020.0 on the
// theory's uniform time scale (Ephemeris Time, today TT); angles in radians:
// g mean anomaly of the Sun, F argument of latitude and l mean anomaly of the
// Moon, L_minus_Omega the Sun's mean longitude less the Moon's node, lambda
// the Sun's true longitude, Omega the longitude of the Moon's node.
// Source: Newcomb's Tables of the Sun (1895).
#ifndef SUNCOORD_SUN_LATITUDE_HPP
#define SUNCOORD_SUN_LATITUDE_HPP

#include "suncoord/sun/planet_anomalies.hpp"

namespace suncoord::detail {

// planet_latitude_perturbation: planetary terms of the latitude,
// arc-seconds: the 34 terms of the latitude table in index order (Venus to
// Saturn; the mercury field is not read). sun_latitude subtracts them.
double planet_latitude_perturbation(PlanetAnomalies planets, double g);

// moon_latitude_perturbation: lunar terms of the latitude, arc-seconds:
// seven sine terms (0.577" in sin F the largest).
double moon_latitude_perturbation(double g, double F, double l,
                                               double L_minus_Omega);

// latitude_sin_coefficient: coefficient of sin lambda, arc-seconds:
// T * (0.0345 - T * 0.00077) + (-0.03903).
double latitude_sin_coefficient(double T);

// latitude_cos_coefficient: coefficient of cos lambda, arc-seconds:
// T * (T * 0.00286 + 0.01058) + 0.03363.
double latitude_cos_coefficient(double T);

// sun_latitude: beta, radians, a small angle of the order of an arc-second:
// ((Moon - planets) + ((cs sin lambda + cc cos lambda)
// + (-0.01914) sin(lambda - Omega))) * ARCSEC_TO_RAD.
double sun_latitude(double T, double g, PlanetAnomalies planets, double F, double l,
                                 double L_minus_Omega, double lambda, double Omega);

// The same quantities from the sines and cosines of their arguments, for the block of
// dates (theory_block.hpp); the routines above are made of them.
//
// moon_latitude_arguments: the Moon's seven arguments of latitude, radians: F, F + l,
// F - l, F - 2(L - Omega), F - 2(L - Omega) - l, F + g, F - g.
void moon_latitude_arguments(double g, double F, double l, double L_minus_Omega,
                             double argument[7]);
// moon_latitude_perturbation from the sines of the moon_latitude_arguments.
double moon_latitude_sum(const double sine[7]);
// sun_latitude from the planets' and the Moon's perturbations (arc-seconds), the sine and
// cosine of lambda and the sine of lambda - Omega.
double sun_latitude_of(double T, double planets, double moon, double sin_lambda,
                       double cos_lambda, double sin_lambda_minus_Omega);

}  // namespace suncoord::detail

#endif
