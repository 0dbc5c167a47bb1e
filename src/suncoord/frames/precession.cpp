// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/frames/precession.hpp"

namespace suncoord::detail {

// Builds the nine matrix elements by Horner's scheme and applies them to v. At T1 = 0 the diagonal
// is 1 and the other elements vanish, so v comes back unchanged; earlier dates simply give a
// negative T1.
Vector3 precess_to_b1950(double jd, Vector3 v) {
    // Tropical centuries from B1950.0.
    const double T1 = (jd + (-2433282.423)) / 36524.22;
    // Elements factored by S have no term linear in T1, so their rates vanish at T1 = 0. For jd =
    // 2451545.0, T1 is about 0.500013 and S about 0.250013.
    const double S = T1 * T1;

    const double p11 = S * (T1 * (T1 * 1.46e-08 + (-1.311e-07)) + (-0.0002969571)) + 1.0;
    const double p12 =
        T1 * (T1 * (T1 * (T1 * (T1 * 1e-10 + (-1.7e-09)) + (-2.2082e-06)) + 6.7631e-06) +
              0.0223494065);
    const double p13 =
        T1 * (T1 * (T1 * (T1 * 1e-10 + (-9.613e-07)) + (-2.0653e-06)) + 0.0097169024);
    // Nearly the negative of p12, but some coefficients differ (6.7632e-06 against 6.7631e-06), so
    // it can't be replaced by -p12.
    const double p21 =
        T1 * (T1 * (T1 * (T1 * (T1 * (-1e-10) + 1.5e-09) + 2.2083e-06) + (-6.7632e-06)) +
              (-0.0223494065));
    const double p22 = S * (T1 * (T1 * 1.22e-08 + (-1.512e-07)) + (-0.000249748)) + 1.0;
    const double p23 = S * (T1 * (T1 * 5.4e-09 + 8.9e-09) + (-0.0001085835));
    const double p31 =
        T1 * (T1 * (T1 * (T1 * 3e-10 + 9.613e-07) + 2.0653e-06) + (-0.0097169024));
    const double p32 = S * (T1 * (T1 * 5.3e-09 + (-2.84e-08)) + (-0.0001085835));
    const double p33 = S * (T1 * (T1 * 2.3e-09 + 2.01e-08) + (-4.72091e-05)) + 1.0;

    return Vector3{(p11 * v.x + p12 * v.y) + p13 * v.z,
                   (p21 * v.x + p22 * v.y) + p23 * v.z,
                   (p31 * v.x + p32 * v.y) + p33 * v.z};
}

// Covers only the change of the matrix. For a vector that itself moves, the full rate also needs
// precess_to_b1950(jd, dv/dt).
Vector3 precession_rate(double jd, Vector3 v) {
    const double T1 = (jd + (-2433282.423)) / 36524.22;
    // Each coefficient of p11 is multiplied by its power of T1 (4, 3, 2) and the constant 1.0
    // drops out. A coefficient changed in precess_to_b1950 must be changed here too.
    const double d11 = T1 * (T1 * (T1 * (4.0 * 1.46e-08) + (-3.0 * 1.311e-07)) + (-2.0 * 0.0002969571));
    // The linear coefficient of p12 survives as the constant term, so this rate isn't zero at T1 =
    // 0.
    const double d12 =
        T1 * (T1 * (T1 * (T1 * (5.0 * 1e-10) + (-4.0 * 1.7e-09)) + (-3.0 * 2.2082e-06)) +
              2.0 * 6.7631e-06) +
        0.0223494065;
    const double d13 =
        T1 * (T1 * (T1 * (4.0 * 1e-10) + (-3.0 * 9.613e-07)) + (-2.0 * 2.0653e-06)) + 0.0097169024;
    const double d21 =
        T1 * (T1 * (T1 * (T1 * (-5.0 * 1e-10) + 4.0 * 1.5e-09) + 3.0 * 2.2083e-06) +
              (-2.0 * 6.7632e-06)) +
        (-0.0223494065);
    const double d22 = T1 * (T1 * (T1 * (4.0 * 1.22e-08) + (-3.0 * 1.512e-07)) + (-2.0 * 0.000249748));
    const double d23 = T1 * (T1 * (T1 * (4.0 * 5.4e-09) + 3.0 * 8.9e-09) + (-2.0 * 0.0001085835));
    const double d31 =
        T1 * (T1 * (T1 * (4.0 * 3e-10) + 3.0 * 9.613e-07) + 2.0 * 2.0653e-06) + (-0.0097169024);
    const double d32 = T1 * (T1 * (T1 * (4.0 * 5.3e-09) + (-3.0 * 2.84e-08)) + (-2.0 * 0.0001085835));
    const double d33 = T1 * (T1 * (T1 * (4.0 * 2.3e-09) + 3.0 * 2.01e-08) + (-2.0 * 4.72091e-05));
    // Chain rule factor dT1/dt, using the same 36524.22 days that define T1.
    const double per_day = 1.0 / 36524.22;
    return Vector3{((d11 * v.x + d12 * v.y) + d13 * v.z) * per_day,
                   ((d21 * v.x + d22 * v.y) + d23 * v.z) * per_day,
                   ((d31 * v.x + d32 * v.y) + d33 * v.z) * per_day};
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
