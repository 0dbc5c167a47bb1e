// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/sun/radius.hpp"

#include "suncoord/calendar/angles.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

namespace {

// The elliptic part of log10 R given cos g, which the pair of terms in
// sin g and cos g shares.
double elliptic_part(double T, double g, double cos_g) {
    const double multiple[3] = {g * 2.0, g * 3.0, g * 4.0};
    double cos_multiple[3];
    cr_cos_array(multiple, cos_multiple, 3);
    const double a1 = T * (T * 2.2e-08 + 1.8182e-05) + (-0.007273841);
    double E = (3.0594e-05 - T * 1.52e-07) + a1 * cos_g;
    const double a2 = T * 4.57e-07 + (-9.1374e-05);
    E = E + a2 * cos_multiple[0];
    const double a3 = T * 1.1e-08 + (-1.446e-06);
    E = E + a3 * cos_multiple[1];
    E = E - cos_multiple[2] * 2.5e-08;
    return E;
}

}  // namespace

double elliptic_log_radius(double T, double g) { return elliptic_part(T, g, cr_cos(g)); }

double moon_radius_perturbation(double g, double D, double l, double L_minus_Omega) {
    const double D3 = D * 3.0;
    const double D_minus_l = D - l;
    const double argument[9] = {D,     D3,    D + l,         D_minus_l,          D3 - l,
                                D + g, D - g, D_minus_l - g, L_minus_Omega * 2.0};
    double c[9];
    cr_cos_array(argument, c, 9);
    double s = c[0] * 13384.0 + c[1] * 30.0;
    s = s + c[2] * 370.0;
    s = s - c[3] * 1332.0;
    s = s + c[4] * 80.0;
    s = s - c[5] * 140.0;
    s = s + c[6] * 360.0;
    s = s - c[7] * 30.0;
    s = s + c[8] * 30.0;
    return s;
}

double radius_sin_coefficient(double T) { return T * (T * 0.00023 + 0.00035) + 0.01015; }

double radius_cos_coefficient(double T) { return T * (T * 0.00054 + (-2e-05)) + (-0.02652); }

double sun_log_radius(double T, double g, PlanetAnomalies planets, double D, double l,
                      double L_minus_Omega) {
    const double S = planet_radius_perturbation(planets, g);
    const double S_M = moon_radius_perturbation(g, D, l, L_minus_Omega);
    double sin_g;
    double cos_g;
    cr_sincos(g, &sin_g, &cos_g);
    const double E = elliptic_part(T, g, cos_g);
    const double A = E + (S + S_M) * 1e-09;
    const double c_s = radius_sin_coefficient(T);
    const double c_c = radius_cos_coefficient(T);
    return A + (c_s * sin_g - c_c * cos_g) * ARCSEC_TO_RAD;
}

double sun_radius_vector(double T, double g, PlanetAnomalies planets, double D, double l,
                         double L_minus_Omega) {
    return cr_exp10(sun_log_radius(T, g, planets, D, l, L_minus_Omega));
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
