// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/sun/frame_positions.hpp"

#include <cmath>
#include <limits>

#include "suncoord/arguments/lunar_arguments.hpp"
#include "suncoord/arguments/obliquity.hpp"
#include "suncoord/arguments/planet_arguments.hpp"
#include "suncoord/arguments/solar_arguments.hpp"
#include "suncoord/frames/frame_table.hpp"
#include "suncoord/frames/of_date.hpp"
#include "suncoord/math/correctly_rounded.hpp"
#include "suncoord/sun/latitude.hpp"
#include "suncoord/sun/longitude.hpp"
#include "suncoord/sun/planet_anomalies.hpp"
#include "suncoord/sun/radius.hpp"

namespace suncoord::detail {

// Computes the Sun's rectangular position for a Julian Day in a chosen frame. The routine for each
// frame and the public sun_coordinates only pick a row of the frame table and hand it to
// frame_position. That returns the far-date vector or evaluates the theory once, packs the result
// as a SunEcliptic and lets the row turn it. No state is kept between calls.
bool is_far_date(double jd) {
    // Julian centuries from JD 2415020.0, as the theory counts them.
    const double T = (jd - 2415020.0) / 36525.0;
    // A NaN or infinite jd gives false here, so frame_position sends it through the theory. The
    // limit itself counts as far, on both sides of the epoch.
    return std::isfinite(T) && std::fabs(T) >= FAR_CENTURIES;
}

Vector3 far_date_vector() {
    // The unary minus flips the sign bit of the quiet NaN. NaN compares unequal even to itself, so
    // callers must detect it with isnan, not with ==.
    const double none = -std::numeric_limits<double>::quiet_NaN();
    return Vector3{none, none, none};
}

SunOfDate sun_theory_of_date(double jd) {
    SunOfDate s{};
    // Julian centuries from JD 2415020.0.
    const double T = (jd - 2415020.0) / 36525.0;
    // For example, jd 2451545.0 is 36525 days after the epoch and gives exactly T = 1.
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
    // The latitude takes sines of lambda and of lambda - Omega, so both angles must be known
    // before it.
    const double Omega = moon_node_longitude(T);
    const double beta = sun_latitude(T, g, planets, F, l, L_minus_Omega, lambda, Omega);
    const double log10_R = sun_log_radius(T, g, planets, D, l, L_minus_Omega);
    const double R = cr_exp10(log10_R);
    s.lambda = lambda;
    s.Omega = Omega;
    s.R = R;

    // The sines and cosines of the latitude, the longitude and the mean obliquity.
    cr_sincos(beta, &s.sin_beta, &s.cos_beta);
    cr_sincos(lambda, &s.sin_lambda, &s.cos_lambda);
    cr_sincos(epsilon, &s.sin_epsilon, &s.cos_epsilon);
    // beta and epsilon leave only as sines and cosines; SunOfDate has no field for either angle.
    return s;
}

SunEcliptic sun_ecliptic(double jd, const SunOfDate& s) {
    // These doubles are matched by position, so a swapped pair would still compile.
    return SunEcliptic{jd,           s.R,          s.sin_lambda,  s.cos_lambda,
                       s.sin_beta,   s.cos_beta,   s.sin_epsilon, s.cos_epsilon};
}

Vector3 frame_position(double jd, const FrameRow& row) {
    // Only the chosen branch is evaluated, so a far date never reaches the theory.
    return is_far_date(jd) ? far_date_vector() : row.position(sun_ecliptic(jd, sun_theory_of_date(jd)));
}

Vector3 sun_coordinates_of_date(double jd) { return frame_position(jd, frame_row(Frame::date)); }

Vector3 sun_coordinates_b1950(double jd) { return frame_position(jd, frame_row(Frame::b1950)); }

Vector3 sun_coordinates_classic(double jd) {
    return frame_position(jd, frame_row(Frame::classic));
}

Vector3 sun_coordinates_ecliptic_j2000(double jd) {
    return frame_position(jd, frame_row(Frame::ecliptic_j2000));
}

}  // namespace suncoord::detail

namespace suncoord {

Vector3 sun_coordinates(double jd, Frame frame) {
    return detail::frame_position(jd, detail::frame_row(frame));
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
