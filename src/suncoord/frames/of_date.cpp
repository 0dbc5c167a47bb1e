// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/frames/of_date.hpp"

namespace suncoord::detail {

namespace {

// Julian centuries per day.
constexpr double CENTURIES_PER_DAY = 1.0 / 36525.0;

// The rate of the ecliptic vector R (cos b cos l, cos b sin l, sin b), AU per century.
Vector3 ecliptic_rate_per_century(const SunEcliptic& s, const SunEclipticRates& e) {
    const double R = s.R;
    const double dR = e.R;
    // Product rule on each component: one part from the changing distance, the rest from the
    // turning angles. With lambda = beta = 0 and R = 1 the result is (e.R, e.lambda, e.beta),
    // which only holds with angle rates in radians.
    const double dex = dR * (s.cos_lambda * s.cos_beta) -
                       R * (s.sin_beta * s.cos_lambda * e.beta + s.cos_beta * s.sin_lambda * e.lambda);
    const double dey = dR * (s.cos_beta * s.sin_lambda) +
                       R * (s.cos_beta * s.cos_lambda * e.lambda - s.sin_beta * s.sin_lambda * e.beta);
    const double dez = dR * s.sin_beta + R * (s.cos_beta * e.beta);
    return Vector3{dex, dey, dez};
}

}  // namespace

Vector3 ecliptic_of_date(const SunEcliptic& s) {
    const double R = s.R;
    // The factors are grouped differently in x and y; floating-point products are not associative,
    // so regrouping can change the last bits.
    return Vector3{(R * s.cos_lambda) * s.cos_beta, R * (s.cos_beta * s.sin_lambda),
                   R * s.sin_beta};
}

Vector3 ecliptic_of_date_rate(const SunEcliptic& s, const SunEclipticRates& r) {
    const Vector3 d = ecliptic_rate_per_century(s, r);
    return Vector3{d.x * CENTURIES_PER_DAY, d.y * CENTURIES_PER_DAY, d.z * CENTURIES_PER_DAY};
}

Vector3 equator_of_date(const SunEcliptic& s) {
    const double R = s.R;
    const double x0 = (R * s.cos_lambda) * s.cos_beta;
    const double q = s.cos_beta * s.sin_lambda;
    // This is the ecliptic y and z turned about x by epsilon, with R factored out; x needs no
    // epsilon.
    const double y0 = R * ((q * s.cos_epsilon) - (s.sin_beta * s.sin_epsilon));
    const double z0 = R * ((s.sin_beta * s.cos_epsilon) + (q * s.sin_epsilon));
    return Vector3{x0, y0, z0};
}

Vector3 equator_of_date_rate(const SunEcliptic& s, const SunEclipticRates& r) {
    const Vector3 d = ecliptic_rate_per_century(s, r);
    const double R = s.R;
    // The position itself, not just its rate, is needed for the term in r.epsilon below.
    const double ey = R * (s.cos_beta * s.sin_lambda);
    const double ez = R * s.sin_beta;
    // Turned about x by the obliquity, which turns at r.epsilon.
    const double ce = s.cos_epsilon;
    const double se = s.sin_epsilon;
    // Derivative of ey ce - ez se. For ey = 1, ez = 0 and d = 0, dy is -r.epsilon se and dz is
    // +r.epsilon ce.
    const double dy = (d.y * ce - d.z * se) - r.epsilon * (ey * se + ez * ce);
    const double dz = (d.z * ce + d.y * se) + r.epsilon * (ey * ce - ez * se);
    // Conversion to days comes last, since d and r.epsilon are both per century.
    return Vector3{d.x * CENTURIES_PER_DAY, dy * CENTURIES_PER_DAY, dz * CENTURIES_PER_DAY};
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
