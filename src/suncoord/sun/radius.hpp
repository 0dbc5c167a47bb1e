// Radius vector of the Sun, carried as its common logarithm.
//
// Arguments: T in Julian centuries from JD 2415020.0; angles in radians:
// g mean anomaly of the Sun, D mean elongation and l mean anomaly of the
// Moon, L_minus_Omega the Sun's mean longitude less the Moon's node.
#ifndef SUNCOORD_SUN_RADIUS_HPP
#define SUNCOORD_SUN_RADIUS_HPP

#include "suncoord/export.hpp"
#include "suncoord/sun/planet_anomalies.hpp"

namespace suncoord {

// Elliptic part of log10 R, plain log10 units: cosines of g ... 4g with
// coefficients polynomial in T.
SUNCOORD_API double elliptic_log_radius(double T, double g);

// Planetary terms of log10 R, units of 1e-9 of log10 R, unscaled: the 120
// terms of the radius columns, summed in index order.
SUNCOORD_API double planet_radius_perturbation(PlanetAnomalies planets, double g);

// Lunar terms of log10 R, units of 1e-9 of log10 R, unscaled: nine terms.
SUNCOORD_API double moon_radius_perturbation(double g, double D, double l,
                                double L_minus_Omega);

// Coefficient of sin g in the small arc-second pair, arc-seconds.
SUNCOORD_API double radius_sin_coefficient(double T);

// Coefficient of cos g in the small arc-second pair, arc-seconds.
SUNCOORD_API double radius_cos_coefficient(double T);

// log10 R (R in astronomical units): E + (S + S_M) * 1e-09
// + (cs sin g - cc cos g) * ARCSEC_TO_RAD.
SUNCOORD_API double sun_log_radius(double T, double g, PlanetAnomalies planets, double D,
                      double l, double L_minus_Omega);

// R, astronomical units: pow(10.0, sun_log_radius(...)).
SUNCOORD_API double sun_radius_vector(double T, double g, PlanetAnomalies planets, double D,
                         double l, double L_minus_Omega);

}  // namespace suncoord

#endif
