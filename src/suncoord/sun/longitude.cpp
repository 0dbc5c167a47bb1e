// SPDX-License-Identifier: MIT
#include "suncoord/sun/longitude.hpp"

#include "suncoord/arguments/long_period.hpp"
#include "suncoord/calendar/angles.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord {

double equation_of_center(double T, double g) {
    const double e1 = 6909.794 - T * (T * 0.021 + 17.274);
    const double e2 = 72.334 - T * 0.362;
    const double e3 = 1.05 - T * 0.008;
    return ((e1 * cr_sin(g) + e2 * cr_sin(g * 2.0)) + e3 * cr_sin(g * 3.0)) +
           cr_sin(g * 4.0) * 0.017;
}

double moon_longitude_perturbation(double g, double D, double l, double L_minus_Omega) {
    const double D3 = D * 3.0;
    const double D_minus_l = D - l;
    double s = 6.466 * cr_sin(D) + 0.013 * cr_sin(D3);
    s = s + 0.177 * cr_sin(D + l);
    s = s - 0.425 * cr_sin(D_minus_l);
    s = s + 0.039 * cr_sin(D3 - l);
    s = s - 0.064 * cr_sin(D + g);
    s = s + 0.172 * cr_sin(D - g);
    s = s - 0.013 * cr_sin(D_minus_l - g);
    s = s - 0.013 * cr_sin(L_minus_Omega * 2.0);
    return s;
}

double sun_true_longitude(double T, double L, double g, PlanetAnomalies planets, double D,
                          double l, double L_minus_Omega) {
    const double p = planet_longitude_perturbation(planets, g);
    const double m = moon_longitude_perturbation(g, D, l, L_minus_Omega);
    const double ec = equation_of_center(T, g);
    double s = (ec + p) + m;  // arc-seconds
    s = s + long_period_terms(T);
    return L + s * ARCSEC_TO_RAD;
}

}  // namespace suncoord
