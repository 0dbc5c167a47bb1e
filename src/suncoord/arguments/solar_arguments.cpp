// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/arguments/solar_arguments.hpp"

#include <cmath>

#include "suncoord/arguments/long_period.hpp"
#include "suncoord/calendar/angles.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

double sun_mean_longitude(double T) {
    // 100 revolutions plus 0.768925 degrees per century.
    const double u = revolution_fraction(100.0 * T) * 360.0 + 279.696677778;
    const double v = T * (T * 0.0003025 + 0.768925);
    // Further small quadratic, degrees.
    const double w = 9.22528e-05 - T * (1.47194e-05 - T * 1.09972e-05);
    return std::fmod((u + v) + w, 360.0) * DEG_TO_RAD;
}

double sun_mean_anomaly(double T) {
    const LongPeriodArguments a = long_period_arguments(T);
    // The sines in the order of their terms.
    const double sin_a150 = cr_sin(a.a150);
    const double sin_a20 = cr_sin(a.a20);
    const double sin_a119 = cr_sin(a.a119);
    return sun_mean_anomaly_of(T, sin_a150, sin_a20, sin_a119);
}

double sun_mean_anomaly_of(double T, double sin_a150, double sin_a20, double sin_a119) {
    // Long-period terms, arc-seconds, then degrees.
    const double p1 = (1.882 - T * 0.016) * sin_a150;
    const double p2 = 6.4 * sin_a20;
    const double p3 = 0.266 * sin_a119;
    const double p = ((p1 + p2) + p3) / 3600.0;
    // 99 revolutions plus 359.04975 degrees per century.
    const double u = (revolution_fraction(99.0 * T) * 360.0 + 358.475833333) +
                     T * (359.04975 - T * (T * 3.333333333e-06 + 0.00015));
    // Further quadratic, degrees.
    const double w = T * (T * 0.000143333333 + 0.0015963889) + 0.00148833;
    return std::fmod((p + u) + w, 360.0) * DEG_TO_RAD;
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
