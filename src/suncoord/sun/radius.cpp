// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/sun/radius.hpp"

#include "suncoord/calendar/angles.hpp"
#include "suncoord/math/correctly_rounded.hpp"
#include "suncoord/sun/longitude.hpp"

namespace suncoord::detail {

namespace {

// The elliptic part of log10 R given cos g, which the pair of terms in
// sin g and cos g shares.
double elliptic_part(double T, double g, double cos_g) {
    // The multiples are plain products, as in theory_block, so the one-date route and the block
    // route hand the cosine the same arguments. g itself is left out because its cosine arrives as
    // cos_g.
    const double multiple[3] = {g * 2.0, g * 3.0, g * 4.0};
    double cos_multiple[3];
    cr_cos_array(multiple, cos_multiple, 3);
    return elliptic_log_radius_of(T, cos_g, cos_multiple[0], cos_multiple[1], cos_multiple[2]);
}

}  // namespace

double elliptic_log_radius_of(double T, double cos_g, double cos_2g, double cos_3g,
                              double cos_4g) {
    const double cos_multiple[3] = {cos_2g, cos_3g, cos_4g};
    const double a1 = T * (T * 2.2e-08 + 1.8182e-05) + (-0.007273841);
    double E = (3.0594e-05 - T * 1.52e-07) + a1 * cos_g;
    const double a2 = T * 4.57e-07 + (-9.1374e-05);
    E = E + a2 * cos_multiple[0];
    const double a3 = T * 1.1e-08 + (-1.446e-06);
    E = E + a3 * cos_multiple[1];
    E = E - cos_multiple[2] * 2.5e-08;
    return E;
}

double elliptic_log_radius(double T, double g) { return elliptic_part(T, g, cr_cos(g)); }

double moon_radius_perturbation(double g, double D, double l, double L_minus_Omega) {
    double c[9];
    moon_arguments(g, D, l, L_minus_Omega, c);
    // Works in place: c holds the nine arguments before the call and their cosines after it.
    cr_cos_array(c, c, 9);
    return moon_radius_sum(c);
}

double moon_radius_sum(const double c[9]) {
    // The terms are added one by one in a fixed order, since regrouping a floating-point sum can
    // change its last bits. With cosines within [-1, 1] the result stays within 15756 units, about
    // 1.6e-05 in log10 R.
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
    // One evaluation of sin g and cos g serves both the elliptic part and the small pair of terms.
    cr_sincos(g, &sin_g, &cos_g);
    return sun_log_radius_of(T, elliptic_part(T, g, cos_g), S, S_M, sin_g, cos_g);
}

double sun_log_radius_of(double T, double elliptic, double planets, double moon, double sin_g,
                         double cos_g) {
    // Both perturbations are still in units of 1e-9 here and are scaled once, after being added
    // together; a caller must not scale them beforehand.
    const double A = elliptic + (planets + moon) * 1e-09;
    const double c_s = radius_sin_coefficient(T);
    const double c_c = radius_cos_coefficient(T);
    // c_c is negative near T = 0, so the subtraction adds there: at T = 0 and g = 0 the pair is
    // +0.02652 arc-seconds, about 1.29e-07 in log10 R.
    return A + (c_s * sin_g - c_c * cos_g) * ARCSEC_TO_RAD;
}

double sun_radius_vector(double T, double g, PlanetAnomalies planets, double D, double l,
                         double L_minus_Omega) {
    return cr_exp10(sun_log_radius(T, g, planets, D, l, L_minus_Omega));
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
