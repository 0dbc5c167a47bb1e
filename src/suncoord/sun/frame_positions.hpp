// SPDX-License-Identifier: MIT
// The Sun's position in each frame (internal: the public routines are those of
// suncoord/position.hpp): the theory gives the common frame of frames/of_date.hpp, and the
// frame's row of frames/frame_table.hpp turns it.
//
// Every routine takes jd, a Julian Day in TT, and returns the Sun's geometric geocentric
// X, Y, Z in AU. Short of the far dates the frames compose exactly:
//   sun_coordinates_classic(jd)
//     == final_rotation(sun_coordinates_b1950(jd))
//     == final_rotation(precess_to_b1950(jd, sun_coordinates_of_date(jd))),
// bit for bit; for a far date (is_far_date) every frame gives far_date_vector().
//
// Accuracy, measured by `make accuracy` (docs/accuracy.md) against ERFA's eraEpv00 turned
// into each frame, over 1900-2100 and 1800-2200:
// - classic, against J2000.0: 0.46" (RMS 0.19") and 0.62" (RMS 0.21");
// - B1950.0, against J2000.0 precessed by IAU 1976: 0.57" and 0.77", mostly a constant
//   0.3" turn;
// - date, against the IAU 2006 precession: 1.34" and 2.31": Newcomb's precession drifts
//   from the IAU ones by about 1" per century;
// - ecliptic of date, against the IAU 2006 ecliptic of date (eraEcm06): 2.29" over
//   1800-2200, the same drift of the equinox.
#ifndef SUNCOORD_SUN_FRAME_POSITIONS_HPP
#define SUNCOORD_SUN_FRAME_POSITIONS_HPP

#include "suncoord/frames/frame_table.hpp"
#include "suncoord/frames/of_date.hpp"
#include "suncoord/position.hpp"
#include "suncoord/sun/planet_anomalies.hpp"

namespace suncoord::detail {

// True for a finite jd FAR_CENTURIES or more Julian centuries from JD 2415020.0
// (position.hpp), where the theory gives no position.
bool is_far_date(double jd);

// The position and the rates of a far date: three NaNs with the sign bit set
// (0xfff8000000000000, the NaN that x86-64's invalid operations give), which the classic
// line prints as -nan.
Vector3 far_date_vector();

// The quantities of one date that the position of date is made of, and that its rates
// are made of: T in Julian centuries from JD 2415020.0; the arguments g, planets, D, l, F,
// L_minus_Omega and Omega, the true longitude lambda, in radians; R in AU; the sines and
// cosines of lambda, of the latitude beta and of the mean obliquity epsilon.
struct SunOfDate {
    double T;
    double g;
    PlanetAnomalies planets;
    double D;
    double l;
    double F;
    double L_minus_Omega;
    double Omega;
    double lambda;
    double R;
    double sin_lambda;
    double cos_lambda;
    double sin_beta;
    double cos_beta;
    double sin_epsilon;
    double cos_epsilon;
};

// The theory at any jd, far dates included.
SunOfDate sun_theory_of_date(double jd);

// The common frame's record of s, the theory at jd.
SunEcliptic sun_ecliptic(double jd, const SunOfDate& s);

// The position in the frame of row at jd: far_date_vector() for a far date, else the
// row's turn of the theory at jd.
Vector3 frame_position(double jd, const FrameRow& row);

// Mean equator and equinox of date: the ecliptic vector from the true longitude, the
// latitude and the radius vector turned about x by the mean obliquity of date.
Vector3 sun_coordinates_of_date(double jd);

// Mean equator and equinox of B1950.0 (JD 2433282.423):
// precess_to_b1950(jd, sun_coordinates_of_date(jd)).
Vector3 sun_coordinates_b1950(double jd);

// The classic frame: final_rotation(sun_coordinates_b1950(jd)) (frames.hpp, Frame::classic
// and Frame::j2000).
Vector3 sun_coordinates_classic(double jd);

// Mean ecliptic and equinox of J2000.0: ecliptic_j2000_from_classic of the classic
// position.
Vector3 sun_coordinates_ecliptic_j2000(double jd);

}  // namespace suncoord::detail

#endif
