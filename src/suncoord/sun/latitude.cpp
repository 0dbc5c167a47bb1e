// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/sun/latitude.hpp"

#include "suncoord/calendar/angles.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

double moon_latitude_perturbation(double g, double F, double l, double L_minus_Omega) {
    const double F_node = F - L_minus_Omega * 2.0;  // F - 2(L - Omega)
    const double argument[7] = {F, F + l, F - l, F_node, F_node - l, F + g, F - g};
    double sine[7];
    cr_sin_array(argument, sine, 7);
    double s = 0.577 * sine[0] + 0.016 * sine[1];
    s = s - 0.047 * sine[2];
    s = s + 0.021 * sine[3];
    s = s + 0.005 * sine[4];
    s = s + 0.005 * sine[5];
    s = s + 0.005 * sine[6];
    return s;
}

double latitude_sin_coefficient(double T) { return T * (0.0345 - T * 0.00077) + (-0.03903); }

double latitude_cos_coefficient(double T) { return T * (T * 0.00286 + 0.01058) + 0.03363; }

double sun_latitude(double T, double g, PlanetAnomalies planets, double F, double l,
                    double L_minus_Omega, double lambda, double Omega) {
    const double pb = planet_latitude_perturbation(planets, g);
    const double mb = moon_latitude_perturbation(g, F, l, L_minus_Omega);
    const double b1 = mb - pb;
    const double cs = latitude_sin_coefficient(T);
    const double cc = latitude_cos_coefficient(T);
    double sin_lambda;
    double cos_lambda;
    cr_sincos(lambda, &sin_lambda, &cos_lambda);
    const double b2 = cs * sin_lambda + cc * cos_lambda;
    const double b3 = b2 + (-0.01914) * cr_sin(lambda - Omega);
    const double b = b1 + b3;  // arc-seconds
    return b * ARCSEC_TO_RAD;
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
