// SPDX-License-Identifier: MIT
// True longitude of the Sun: geometric, referred to the mean ecliptic and
// equinox of date (no aberration, no nutation).
//
// Arguments: T in Julian centuries of 36525 days from JD 2415020.0 on the
// theory's uniform time scale (Ephemeris Time, today TT); angles in radians
// as the argument routines return them: L mean longitude, g mean anomaly of
// the Sun, D mean elongation and l mean anomaly of the Moon, L_minus_Omega
// the Sun's mean longitude less the Moon's node.
// Source: Newcomb's Tables of the Sun (1895): equation of the centre,
// planetary and lunar perturbations.
#ifndef SUNCOORD_SUN_LONGITUDE_HPP
#define SUNCOORD_SUN_LONGITUDE_HPP

#include "suncoord/sun/planet_anomalies.hpp"

namespace suncoord::detail {

// equation_of_center: true less mean longitude of the elliptic motion,
// arc-seconds: terms in sin g ... sin 4g, the first three with coefficients
// polynomial in T (6909.794" in sin g at T = 0).
double equation_of_center(double T, double g);

// planet_longitude_perturbation: perturbations of the longitude by Mercury,
// Venus, Mars, Jupiter and Saturn, arc-seconds: the 120 terms of the
// longitude columns of the perturbation tables, summed in index order.
double planet_longitude_perturbation(PlanetAnomalies planets, double g);

// moon_longitude_perturbation: perturbations of the longitude by the Moon,
// arc-seconds: nine sine terms (6.466" in sin D the largest).
double moon_longitude_perturbation(double g, double D, double l,
                                                double L_minus_Omega);

// sun_true_longitude: lambda, radians from the mean equinox of date, not
// reduced: L + (((centre + planets) + Moon) + long_period_terms(T))
// * ARCSEC_TO_RAD.
double sun_true_longitude(double T, double L, double g, PlanetAnomalies planets,
                                       double D, double l, double L_minus_Omega);

// The same quantities from the sines and cosines of their arguments, for the block of
// dates (theory_block.hpp); the routines above are made of them.
//
// moon_arguments: the Moon's nine arguments of longitude and radius, radians: D, 3D,
// D + l, D - l, 3D - l, D + g, D - g, D - l - g, 2 (L - Omega).
void moon_arguments(double g, double D, double l, double L_minus_Omega, double argument[9]);
// equation_of_center from the sines of g, 2g, 3g, 4g (the multiples g * 2.0 ...).
double equation_of_center_of(double T, double sin_g, double sin_2g, double sin_3g,
                             double sin_4g);
// moon_longitude_perturbation from the sines of the moon_arguments.
double moon_longitude_sum(const double sine[9]);
// sun_true_longitude from its parts, arc-seconds: the equation of the centre, the
// planets' and the Moon's perturbations and the long-period terms.
double sun_true_longitude_of(double L, double centre, double planets, double moon,
                             double long_period);

}  // namespace suncoord::detail

#endif
