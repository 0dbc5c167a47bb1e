// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/sun/longitude.hpp"

#include "suncoord/arguments/long_period.hpp"
#include "suncoord/calendar/angles.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

// Adds the equation of the centre and the planetary, lunar and long-period terms to the mean
// longitude. Each perturbation is summed in arc-seconds, and sun_true_longitude_of converts the
// total once to radians.
double equation_of_center(double T, double g) {
    const double multiple[4] = {g, g * 2.0, g * 3.0, g * 4.0};
    double sine[4];
    cr_sin_array(multiple, sine, 4);
    return equation_of_center_of(T, sine[0], sine[1], sine[2], sine[3]);
}

double equation_of_center_of(double T, double sin_g, double sin_2g, double sin_3g,
                             double sin_4g) {
    const double sine[4] = {sin_g, sin_2g, sin_3g, sin_4g};
    // At T = 1 the three coefficients are 6892.499, 71.972 and 1.042.
    const double e1 = 6909.794 - T * (T * 0.021 + 17.274);
    const double e2 = 72.334 - T * 0.362;
    const double e3 = 1.05 - T * 0.008;
    // At T = 0 and g = 90 degrees the sines are about 1, 0, -1 and 0, giving 6909.794 - 1.05 =
    // 6908.744 arc-seconds, about 1.92 degrees.
    return ((e1 * sine[0] + e2 * sine[1]) + e3 * sine[2]) + sine[3] * 0.017;
}

void moon_arguments(double g, double D, double l, double L_minus_Omega, double argument[9]) {
    const double D3 = D * 3.0;
    const double D_minus_l = D - l;
    argument[0] = D;
    argument[1] = D3;
    argument[2] = D + l;
    argument[3] = D_minus_l;
    argument[4] = D3 - l;
    argument[5] = D + g;
    argument[6] = D - g;
    argument[7] = D_minus_l - g;
    argument[8] = L_minus_Omega * 2.0;
}

double moon_longitude_perturbation(double g, double D, double l, double L_minus_Omega) {
    double sine[9];
    moon_arguments(g, D, l, L_minus_Omega, sine);
    // The nine angles are replaced in place by their sines, in the same order.
    cr_sin_array(sine, sine, 9);
    return moon_longitude_sum(sine);
}

double moon_longitude_sum(const double sine[9]) {
    // The index ties each coefficient to its slot in moon_arguments, and the terms at 3, 5, 7 and
    // 8 are subtracted. The total stays within 7.382 arc-seconds.
    double s = 6.466 * sine[0] + 0.013 * sine[1];
    s = s + 0.177 * sine[2];
    s = s - 0.425 * sine[3];
    s = s + 0.039 * sine[4];
    s = s - 0.064 * sine[5];
    s = s + 0.172 * sine[6];
    s = s - 0.013 * sine[7];
    s = s - 0.013 * sine[8];
    return s;
}

double sun_true_longitude(double T, double L, double g, PlanetAnomalies planets, double D,
                          double l, double L_minus_Omega) {
    const double p = planet_longitude_perturbation(planets, g);
    const double m = moon_longitude_perturbation(g, D, l, L_minus_Omega);
    const double ec = equation_of_center(T, g);
    return sun_true_longitude_of(L, ec, p, m, long_period_terms(T));
}

double sun_true_longitude_of(double L, double centre, double planets, double moon,
                             double long_period) {
    double s = (centre + planets) + moon;  // arc-seconds
    s = s + long_period;
    // L is already in radians, so only the correction is scaled: s = 3600 adds one degree, about
    // 0.01745.
    return L + s * ARCSEC_TO_RAD;
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
