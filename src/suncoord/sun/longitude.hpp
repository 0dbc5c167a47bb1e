// True longitude of the Sun, referred to the mean ecliptic and equinox of
// date (no aberration, no nutation).
//
// Arguments: T in Julian centuries from JD 2415020.0; angles in radians as
// the argument routines return them: L mean longitude, g mean anomaly of the
// Sun, D mean elongation and l mean anomaly of the Moon, L_minus_Omega the
// Sun's mean longitude less the Moon's node.
#ifndef SUNCOORD_SUN_LONGITUDE_HPP
#define SUNCOORD_SUN_LONGITUDE_HPP

#include "suncoord/export.hpp"
#include "suncoord/sun/planet_anomalies.hpp"

namespace suncoord {

// Equation of the centre, arc-seconds: terms in sin g ... sin 4g.
SUNCOORD_API double equation_of_center(double T, double g);

// Planetary perturbations of the longitude, arc-seconds: the 120 terms of the
// longitude columns, summed in index order.
SUNCOORD_API double planet_longitude_perturbation(PlanetAnomalies planets, double g);

// Lunar perturbations of the longitude, arc-seconds: nine terms.
SUNCOORD_API double moon_longitude_perturbation(double g, double D, double l,
                                   double L_minus_Omega);

// lambda, radians, unreduced: L + (((centre + planets) + Moon)
// + long_period_terms(T)) * ARCSEC_TO_RAD.
SUNCOORD_API double sun_true_longitude(double T, double L, double g, PlanetAnomalies planets,
                          double D, double l, double L_minus_Omega);

}  // namespace suncoord

#endif
