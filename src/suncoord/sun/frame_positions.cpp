// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/sun/frame_positions.hpp"

#include <cmath>
#include <limits>

#include "suncoord/arguments/lunar_arguments.hpp"
#include "suncoord/arguments/obliquity.hpp"
#include "suncoord/arguments/planet_arguments.hpp"
#include "suncoord/arguments/solar_arguments.hpp"
#include "suncoord/frames/ecliptic.hpp"
#include "suncoord/frames/final_rotation.hpp"
#include "suncoord/frames/frame_table.hpp"
#include "suncoord/frames/precession.hpp"
#include "suncoord/math/correctly_rounded.hpp"
#include "suncoord/sun/latitude.hpp"
#include "suncoord/sun/longitude.hpp"
#include "suncoord/sun/planet_anomalies.hpp"
#include "suncoord/sun/radius.hpp"

namespace suncoord {

bool is_far_date(double jd) {
    // Julian centuries from JD 2415020.0, as the theory counts them.
    const double T = (jd - 2415020.0) / 36525.0;
    return std::isfinite(T) && std::fabs(T) >= FAR_CENTURIES;
}

Vector3 far_date_vector() {
    const double none = -std::numeric_limits<double>::quiet_NaN();
    return Vector3{none, none, none};
}

SunOfDate sun_theory_of_date(double jd) {
    SunOfDate s{};
    // Julian centuries from JD 2415020.0.
    const double T = (jd - 2415020.0) / 36525.0;
    s.T = T;

    // Fundamental arguments, radians.
    const double L = sun_mean_longitude(T);
    const double g = sun_mean_anomaly(T);
    const PlanetAnomalies planets{mercury_mean_anomaly(T), venus_mean_anomaly(T),
                                  mars_mean_anomaly(T), jupiter_mean_anomaly(T),
                                  saturn_mean_anomaly(T)};
    const double D = moon_mean_elongation(T);
    const double l = moon_mean_anomaly(T);
    const double F = moon_argument_of_latitude(T);
    const double L_minus_Omega = sun_minus_node(T);
    const double epsilon = mean_obliquity(T);
    s.g = g;
    s.planets = planets;
    s.D = D;
    s.l = l;
    s.F = F;
    s.L_minus_Omega = L_minus_Omega;

    // Ecliptic longitude and latitude of date, radians; R in AU.
    const double lambda = sun_true_longitude(T, L, g, planets, D, l, L_minus_Omega);
    const double Omega = moon_node_longitude(T);
    const double beta = sun_latitude(T, g, planets, F, l, L_minus_Omega, lambda, Omega);
    const double log10_R = sun_log_radius(T, g, planets, D, l, L_minus_Omega);
    const double R = cr_exp10(log10_R);
    s.lambda = lambda;
    s.Omega = Omega;
    s.R = R;

    // Mean equator and equinox of date: the ecliptic vector turned about x
    // by the mean obliquity.
    double cos_beta;
    double sin_beta;
    double cos_lambda;
    double sin_lambda;
    double cos_epsilon;
    double sin_epsilon;
    cr_sincos(beta, &sin_beta, &cos_beta);
    cr_sincos(lambda, &sin_lambda, &cos_lambda);
    cr_sincos(epsilon, &sin_epsilon, &cos_epsilon);
    const double x0 = (R * cos_lambda) * cos_beta;
    const double q = cos_beta * sin_lambda;
    const double y0 = R * ((q * cos_epsilon) - (sin_beta * sin_epsilon));
    const double z0 = R * ((sin_beta * cos_epsilon) + (q * sin_epsilon));
    s.sin_lambda = sin_lambda;
    s.cos_lambda = cos_lambda;
    s.sin_beta = sin_beta;
    s.cos_beta = cos_beta;
    s.sin_epsilon = sin_epsilon;
    s.cos_epsilon = cos_epsilon;
    s.position = Vector3{x0, y0, z0};
    return s;
}

namespace {

// The classic frame's vector without the far-date rule.
Vector3 classic_formulas(double jd) {
    return final_rotation(precess_to_b1950(jd, sun_theory_of_date(jd).position));
}

}  // namespace

Vector3 sun_coordinates_of_date(double jd) {
    return is_far_date(jd) ? far_date_vector() : sun_theory_of_date(jd).position;
}

Vector3 sun_coordinates_b1950(double jd) {
    return is_far_date(jd) ? far_date_vector()
                           : precess_to_b1950(jd, sun_theory_of_date(jd).position);
}

Vector3 sun_coordinates_classic(double jd) {
    return is_far_date(jd) ? far_date_vector() : classic_formulas(jd);
}

Vector3 sun_coordinates_ecliptic_j2000(double jd) {
    return is_far_date(jd) ? far_date_vector() : ecliptic_j2000_from_classic(classic_formulas(jd));
}

Vector3 sun_coordinates(double jd, Frame frame) { return frame_row(frame).position(jd); }

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
