// SPDX-License-Identifier: MIT
// Radius vector of the Sun, the geometric Earth-Sun distance, carried as its
// common logarithm.
//
// Arguments: T in Julian centuries of 36525 days from JD 2415020.0 on the
// theory's uniform time scale (Ephemeris Time, today TT); angles in radians:
// g mean anomaly of the Sun, D mean elongation and l mean anomaly of the
// Moon, L_minus_Omega the Sun's mean longitude less the Moon's node.
// Source: Newcomb's Tables of the Sun (1895).
#ifndef SUNCOORD_SUN_RADIUS_HPP
#define SUNCOORD_SUN_RADIUS_HPP

#include "suncoord/sun/planet_anomalies.hpp"

namespace suncoord::detail {

// elliptic_log_radius: elliptic part of log10 R (R in AU), plain log10
// units: cosines of g ... 4g with coefficients polynomial in T.
double elliptic_log_radius(double T, double g);

// planet_radius_perturbation: planetary terms of log10 R, in units of 1e-9
// of log10 R, unscaled: the 120 terms of the radius columns, summed in index
// order.
double planet_radius_perturbation(PlanetAnomalies planets, double g);

// moon_radius_perturbation: lunar terms of log10 R, in units of 1e-9 of
// log10 R, unscaled: nine cosine terms.
double moon_radius_perturbation(double g, double D, double l,
                                             double L_minus_Omega);

// radius_sin_coefficient: coefficient of sin g in the small pair of terms of
// log10 R, tabulated in arc-seconds: T * (T * 0.00023 + 0.00035) + 0.01015.
// sun_log_radius scales the pair by ARCSEC_TO_RAD into log10 units.
double radius_sin_coefficient(double T);

// radius_cos_coefficient: coefficient of cos g in the same pair, in
// arc-seconds: T * (T * 0.00054 + (-2e-05)) + (-0.02652).
double radius_cos_coefficient(double T);

// sun_log_radius: log10 R (R in AU), near 0 (R from 0.983 to 1.017):
// E + (S + S_M) * 1e-09 + (cs sin g - cc cos g) * ARCSEC_TO_RAD, where
// ARCSEC_TO_RAD is only a scale factor on the pair: the sum is a logarithm,
// no angle.
double sun_log_radius(double T, double g, PlanetAnomalies planets, double D,
                                   double l, double L_minus_Omega);

// sun_radius_vector: R, the geometric distance of the Sun from the Earth's
// centre, astronomical units: 10^sun_log_radius(...), correctly rounded (cr_exp10).
double sun_radius_vector(double T, double g, PlanetAnomalies planets, double D,
                                      double l, double L_minus_Omega);

// The same quantities from the cosines of their arguments, for the block of dates
// (theory_block.hpp); the routines above are made of them.
//
// elliptic_log_radius from the cosines of g, 2g, 3g, 4g (the multiples g * 2.0 ...).
double elliptic_log_radius_of(double T, double cos_g, double cos_2g, double cos_3g,
                              double cos_4g);
// moon_radius_perturbation from the cosines of the moon_arguments (longitude.hpp).
double moon_radius_sum(const double cosine[9]);
// sun_log_radius from the elliptic part, the planets' and the Moon's perturbations
// (units of 1e-9) and the sine and cosine of g.
double sun_log_radius_of(double T, double elliptic, double planets, double moon, double sin_g,
                         double cos_g);

}  // namespace suncoord::detail

#endif
