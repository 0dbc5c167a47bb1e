// Angle conventions shared by the whole theory: coefficients are written in
// degrees or seconds of arc, every routine hands angles on in radians. The
// two conversion factors, the reduction of revolutions, and the split of an
// angle into degrees, minutes and seconds.
#ifndef SUNCOORD_CALENDAR_ANGLES_HPP
#define SUNCOORD_CALENDAR_ANGLES_HPP

#include <cstdint>

#include "suncoord/export.hpp"

namespace suncoord {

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
SUNCOORD_API double revolution_fraction(double revolutions);

// An angle split into whole degrees, whole minutes and seconds of arc.
struct DegMinSec {
    std::int16_t degrees;  // 0 ... 360
    std::int16_t minutes;  // 0 ... 59
    double seconds;        // seconds of arc with fraction, [0, 60)
};

// split_degrees: an angle as degrees, minutes and seconds.
//   angle    degrees, any value
//   returns  the angle reduced to [0, 360] degrees (fmod(angle, 360.0), plus
//            360.0 when that is below zero), split by truncation into whole
//            degrees and minutes; the seconds keep the fraction, unrounded.
//            A negative angle so small that adding 360.0 rounds to 360.0
//            gives 360 degrees. A non-finite angle gives 0 degrees,
//            0 minutes and NaN seconds.
SUNCOORD_API DegMinSec split_degrees(double angle);

// truncate_to_int16: a double as a 16-bit integer.
//   value    any double
//   returns  the low 16 bits, as a signed value, of value truncated towards
//            zero; NaN and the infinities give 0
SUNCOORD_API std::int16_t truncate_to_int16(double value);

}  // namespace suncoord

#endif
