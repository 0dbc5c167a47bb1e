// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/sun/latitude.hpp"

#include "suncoord/calendar/angles.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

// Builds the Sun's latitude from planetary terms, lunar terms and a part that follows the true
// longitude. sun_latitude gathers the perturbations and sines, and sun_latitude_of combines them
// in arc-seconds before converting to radians.
void moon_latitude_arguments(double g, double F, double l, double L_minus_Omega,
                             double argument[7]) {
    const double F_node = F - L_minus_Omega * 2.0;  // F - 2(L - Omega)
    argument[0] = F;
    argument[1] = F + l;
    argument[2] = F - l;
    argument[3] = F_node;
    argument[4] = F_node - l;
    argument[5] = F + g;
    argument[6] = F - g;
}

double moon_latitude_perturbation(double g, double F, double l, double L_minus_Omega) {
    double sine[7];
    moon_latitude_arguments(g, F, l, L_minus_Omega, sine);
    // The array holds the seven angles and is overwritten in place by their sines, so input and
    // output are the same memory.
    cr_sin_array(sine, sine, 7);
    return moon_latitude_sum(sine);
}

double moon_latitude_sum(const double sine[7]) {
    // Each coefficient belongs to the argument of the same index, so the two orders must change
    // together. The sum stays within 0.676 arc-seconds either way.
    double s = 0.577 * sine[0] + 0.016 * sine[1];
    s = s - 0.047 * sine[2];
    s = s + 0.021 * sine[3];
    s = s + 0.005 * sine[4];
    s = s + 0.005 * sine[5];
    s = s + 0.005 * sine[6];
    return s;
}

// At T = 1 this gives 0.03373 - 0.03903 = -0.0053.
double latitude_sin_coefficient(double T) { return T * (0.0345 - T * 0.00077) + (-0.03903); }

double latitude_cos_coefficient(double T) { return T * (T * 0.00286 + 0.01058) + 0.03363; }

double sun_latitude(double T, double g, PlanetAnomalies planets, double F, double l,
                    double L_minus_Omega, double lambda, double Omega) {
    const double pb = planet_latitude_perturbation(planets, g);
    const double mb = moon_latitude_perturbation(g, F, l, L_minus_Omega);
    double sin_lambda;
    double cos_lambda;
    cr_sincos(lambda, &sin_lambda, &cos_lambda);
    return sun_latitude_of(T, pb, mb, sin_lambda, cos_lambda, cr_sin(lambda - Omega));
}

double sun_latitude_of(double T, double planets, double moon, double sin_lambda,
                       double cos_lambda, double sin_lambda_minus_Omega) {
    // The planetary sum enters with a minus sign: moon 0.5 and planets 0.2 give 0.3.
    const double b1 = moon - planets;
    const double cs = latitude_sin_coefficient(T);
    const double cc = latitude_cos_coefficient(T);
    const double b2 = cs * sin_lambda + cc * cos_lambda;
    const double b3 = b2 + (-0.01914) * sin_lambda_minus_Omega;
    const double b = b1 + b3;  // arc-seconds
    return b * ARCSEC_TO_RAD;
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
