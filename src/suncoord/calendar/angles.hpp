// SPDX-License-Identifier: MIT
// Angle conventions shared by the whole theory: coefficients are written in
// degrees or seconds of arc, every routine hands angles on in radians. The
// two conversion factors and the reduction of revolutions.
#ifndef SUNCOORD_CALENDAR_ANGLES_HPP
#define SUNCOORD_CALENDAR_ANGLES_HPP


namespace suncoord::detail {

// DEG_TO_RAD: radians per degree, the stored decimal 0.0174532925199433 (one
// unit in the last place above the double nearest to pi/180). Never computed
// from pi. Converts every degree value of the theory.
inline constexpr double DEG_TO_RAD = 0.0174532925199433;

// ARCSEC_TO_RAD: radians per second of arc, DEG_TO_RAD / 3600.0 rounded once.
// It turns the finished arc-second sums of the longitude and the latitude
// into radians. In log10 R it is a plain scale factor (about 4.85e-6) on a
// pair of terms whose coefficients are tabulated in arc-seconds: the product
// is a part of a logarithm, not an angle. A constant, so no call depends on
// an earlier one.
inline constexpr double ARCSEC_TO_RAD = DEG_TO_RAD / 3600.0;

// revolution_fraction: the fraction of a revolution left in a number of
// revolutions.
//   revolutions  any number of revolutions (N * T for a mean argument moving
//                N whole revolutions per Julian century)
//   returns      fmod(revolutions, 1.0): revolutions, in (-1, 1), with the
//                sign of the argument (zero included)
// The mean arguments apply their whole revolutions as
// revolution_fraction(N * T) * 360.0 degrees.
double revolution_fraction(double revolutions);

}  // namespace suncoord::detail

#endif
