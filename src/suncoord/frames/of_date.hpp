// SPDX-License-Identifier: MIT
// The common frame of every frame: the Sun on the mean ecliptic and equinox of date as the
// theory gives it, and its first steps, to the ecliptic's axes and to the equator of date.
#ifndef SUNCOORD_FRAMES_OF_DATE_HPP
#define SUNCOORD_FRAMES_OF_DATE_HPP

#include "suncoord/frames.hpp"

namespace suncoord::detail {

// The Sun at one date: its radius vector R, the sines and cosines of its true longitude
// lambda and latitude beta on the mean ecliptic and equinox of date, and those of the
// mean obliquity epsilon that turns the ecliptic of date to the equator of date.
struct SunEcliptic {
    double jd;  // Julian Day in TT (days)
    double R;   // AU
    double sin_lambda;
    double cos_lambda;
    double sin_beta;
    double cos_beta;
    double sin_epsilon;
    double cos_epsilon;
};

// The rates of R (AU per Julian century), lambda, beta and epsilon (radians per Julian
// century) at the same date.
struct SunEclipticRates {
    double R;
    double lambda;
    double beta;
    double epsilon;
};

// Mean ecliptic and equinox of date: ((R cos lambda) cos beta, R (cos beta sin lambda),
// R sin beta), AU.
Vector3 ecliptic_of_date(const SunEcliptic& s);

// Its rate, AU per day.
Vector3 ecliptic_of_date_rate(const SunEcliptic& s, const SunEclipticRates& r);

// Mean equator and equinox of date, AU: x = (R cos lambda) cos beta; with
// q = cos beta sin lambda, y = R ((q cos epsilon) - (sin beta sin epsilon)) and
// z = R ((sin beta cos epsilon) + (q sin epsilon)).
Vector3 equator_of_date(const SunEcliptic& s);

// Its rate, AU per day: the ecliptic vector's rate turned by epsilon, plus the turning
// of epsilon itself.
Vector3 equator_of_date_rate(const SunEcliptic& s, const SunEclipticRates& r);

}  // namespace suncoord::detail

#endif
