// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/arguments/lunar_arguments.hpp"

#include <cmath>

#include "suncoord/calendar/angles.hpp"

namespace suncoord::detail {

// The rate is split: 1236 whole revolutions per century go through revolution_fraction, and only
// the remainder is multiplied out in degrees. Together they make 1236 * 360 + 307.11421667 =
// 445267.11421667 degrees per century.
double moon_mean_elongation(double T) {
    const double rate = 307.11421667 - T * (0.00143611111111 - T * 1.88888888889e-06);
    // fmod keeps the sign of its dividend, so a T well before the epoch can give a negative angle.
    return std::fmod((revolution_fraction(1236.0 * T) * 360.0 + 350.7374861) + T * rate, 360.0) *
           DEG_TO_RAD;
}

double moon_mean_anomaly(double T) {
    // Both higher terms add to the rate here, where the elongation's quadratic term is subtracted.
    const double rate = T * (T * 1.43889e-05 + 0.0091916667) + 198.84910833;
    return std::fmod((revolution_fraction(1325.0 * T) * 360.0 + 296.104608333) + T * rate, 360.0) *
           DEG_TO_RAD;
}

double moon_argument_of_latitude(double T) {
    const double rate = 82.02515 - T * (T * 3.333333333e-07 + 0.003211111111);
    return std::fmod((revolution_fraction(1342.0 * T) * 360.0 + 11.2508888889) + T * rate, 360.0) *
           DEG_TO_RAD;
}

double sun_minus_node(double T) {
    const double rate = 134.9109333333 - T * (T * 2.222222222e-06 + 0.001775277778);
    return std::fmod((revolution_fraction(105.0 * T) * 360.0 + 20.5134027777) + T * rate, 360.0) *
           DEG_TO_RAD;
}

double moon_node_longitude(double T) {
    // The node regresses: 5 revolutions plus 134.142008333 degrees per
    // century, subtracted from the base.
    const double u = revolution_fraction(5.0 * T) * 360.0 + T * 134.142008333;
    const double v = 259.183275 - u;
    // Added after the subtraction, so for positive T this slightly offsets the regression:
    // 0.002080002 degrees at T = 1.
    const double w = (T * T) * (T * 2.222e-06 + 0.00207778);
    return std::fmod(v + w, 360.0) * DEG_TO_RAD;
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
