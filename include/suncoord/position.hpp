// SPDX-License-Identifier: MIT
// suncoord: the Sun's geocentric rectangular coordinates and their rates, one instant.
#ifndef SUNCOORD_POSITION_HPP
#define SUNCOORD_POSITION_HPP

#include "suncoord/export.hpp"
#include "suncoord/frames.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord {

// sun_coordinates: the Sun's geocentric rectangular coordinates.
//
// Given:
//   jd       Julian Day in TT (days); for another time scale, the form below
//   frame    the frame of the result (frames.hpp)
// Returned:
//   X, Y, Z in AU, geometric (no aberration, no light time, no nutation)
// Notes:
//   Newcomb's theory: the true longitude from the mean longitude, the equation of the
//   centre, 120 planetary, 9 lunar and 4 long-period terms; the latitude from 7 lunar,
//   34 planetary and 3 small terms; log10 of the radius vector from the elliptic series,
//   120 planetary, 9 lunar terms and one pair. Precessed to B1950.0 with Newcomb's
//   precession, then the classic rotation. Non-finite jd gives NaN, and so does a jd
//   FAR_CENTURIES or more Julian centuries from JD 2415020.0 (3.65e9 days), in every
//   frame, for the position and the rates alike (NaN with the sign bit set). There the
//   terms of log10 R that grow as T^2 can add up to 259, and from 1.09e5 centuries on
//   to 307.6, where 10^log10 R can leave the doubles (0 or infinity): the formulas give
//   their first 0 and infinity from JD 4.49e9 and -4.51e9. Short of the threshold the
//   radius stays within 1e+-260 AU and every frame's vector is finite and not zero,
//   and so are the rates, whose neighbours reach 0.25 d past it.
//   Accuracy, against ERFA's eraEpv00 (make accuracy, docs/accuracy.md), classic frame
//   against J2000.0: at most 0.46" (RMS 0.19") over 1900-2100, 0.62" (RMS 0.21") over
//   1800-2200, 1.9" over 1600-2400; the distance within 6e-7, 9.5e-7 and 2.45e-6 AU.
//   Outside 1600-2400 the error is not known and grows.
// Source: S. Newcomb, Tables of the Sun (Astronomical Papers of the American
//   Ephemeris, vol. VI, 1895).
SUNCOORD_API Vector3 sun_coordinates(double jd, Frame frame);

// Julian centuries from JD 2415020.0 from which sun_coordinates and sun_velocity give
// NaN: ten million years.
inline constexpr double FAR_CENTURIES = 1.0e5;

// sun_coordinates: the same for a Julian Day in the time scale `scale` (time_scales.hpp).
//
// Given:
//   jd       Julian Day (days) in scale
//   frame    the frame of the result
//   scale    the time scale of jd
// Returned:
//   sun_coordinates(tt, frame), X, Y, Z in AU, where tt is the Julian Day in TT of that
//   instant: jd itself for TT, julian_day_tt_from_ut(jd) for UT, julian_day_tt_from_utc(jd)
//   for UTC
SUNCOORD_API Vector3 sun_coordinates(double jd, Frame frame, TimeScale scale);

// sun_rectangular_coordinates: sun_coordinates(jd, Frame::classic), the classic table's
// X, Y, Z (AU) for a Julian Day in TT. Goes in the next major version.
SUNCOORD_DEPRECATED("sun_coordinates(jd, Frame::classic)")
SUNCOORD_API Vector3 sun_rectangular_coordinates(double jd);

// sun_velocity: the rates of sun_coordinates.
//
// Given:
//   jd       Julian Day in TT (days)
//   frame    the frame (for date, the turning of the equator and equinox of date is in it)
// Returned:
//   dX/dt, dY/dt, dZ/dt in AU per day (TT)
// Notes:
//   The time derivative of the theory's own series and rotations: each term
//   A cos(a + b T) gives -A b sin(a + b T), R = 10^log R gives ln 10 R d(log R)/dT, the
//   obliquity and the precession their own rates. It differs from the four-point
//   difference of the positions at jd +- 0.125 d and +- 0.25 d by at most 2.9e-12 AU/day
//   over 1800-2200, the rounding of those positions divided by the step.
SUNCOORD_API Vector3 sun_velocity(double jd, Frame frame);

// sun_velocity: the same for a Julian Day in the time scale `scale`: sun_velocity(tt,
// frame) at the instant's Julian Day in TT, as sun_coordinates above; AU per day (TT).
SUNCOORD_API Vector3 sun_velocity(double jd, Frame frame, TimeScale scale);

}  // namespace suncoord

#endif
