// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/arguments/planet_arguments.hpp"

#include <cmath>

#include "suncoord/calendar/angles.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

namespace {

// Degrees: N whole revolutions per century as a fraction of a revolution,
// plus the base, plus the remaining rate r (degrees per century) times T.
double linear_degrees(double T, double N, double base, double r) {
    return (revolution_fraction(N * T) * 360.0 + base) + T * r;
}

}  // namespace

double mercury_mean_anomaly(double T) {
    return std::fmod(linear_degrees(T, 415.0, 102.2, 72.35), 360.0) * DEG_TO_RAD;
}

double venus_mean_anomaly(double T) {
    return std::fmod(linear_degrees(T, 162.0, 212.45, 197.493), 360.0) * DEG_TO_RAD;
}

double mars_mean_anomaly(double T) {
    return std::fmod(linear_degrees(T, 53.0, 319.58, 59.977), 360.0) * DEG_TO_RAD;
}

double jupiter_periodic_argument(double T) { return (T * 38.394 + 133.91) * DEG_TO_RAD; }

double jupiter_mean_anomaly(double T) {
    return jupiter_mean_anomaly_of(T, cr_sin(jupiter_periodic_argument(T)));
}

double jupiter_mean_anomaly_of(double T, double sin_periodic) {
    // Periodic term, degrees.
    const double q = (0.3315 - T * 0.00155) * sin_periodic;
    return std::fmod(linear_degrees(T, 8.0, 225.28, 154.583) + q, 360.0) * DEG_TO_RAD;
}

double saturn_mean_anomaly(double T) {
    return std::fmod(linear_degrees(T, 3.0, 175.6, 141.794), 360.0) * DEG_TO_RAD;
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
