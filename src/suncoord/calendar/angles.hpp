// Angle conventions shared by the whole theory: the degree and arc-second
// conversion factors, and the split of an angle into degrees, minutes and
// seconds.
#ifndef SUNCOORD_CALENDAR_ANGLES_HPP
#define SUNCOORD_CALENDAR_ANGLES_HPP

#include <cstdint>

#include "suncoord/export.hpp"

namespace suncoord {

// Radians per degree: the stored decimal 0.0174532925199433, one unit in the
// last place above the double nearest to pi/180. Never computed from pi.
inline constexpr double DEG_TO_RAD = 0.0174532925199433;

// Radians per second of arc: DEG_TO_RAD / 3600.0, the quotient rounded once.
// It multiplies the finished arc-second sums of longitude and latitude and
// one pair of radius-vector terms. It is a constant, so every routine that
// reads it gives the same result whatever was called before.
inline constexpr double ARCSEC_TO_RAD = DEG_TO_RAD / 3600.0;

// The fraction of a revolution in a number of revolutions: fmod(revolutions,
// 1.0), the same double in every case (sign of the argument kept, zero
// included). The mean arguments apply their whole revolutions per century as
// revolution_fraction(N * T) * 360.0.
SUNCOORD_API double revolution_fraction(double revolutions);

// An angle split into whole degrees, whole minutes and seconds of arc.
struct DegMinSec {
    std::int16_t degrees;
    std::int16_t minutes;
    double seconds;
};

// split_degrees: angle (degrees, any value) -> the angle reduced to
// 0..360 degrees by fmod(angle, 360.0) plus 360.0 when the remainder is
// below zero, then split by truncation into degrees and minutes; the seconds
// keep the fraction and are not rounded. 16-bit fields keep the low 16 bits
// of the truncated value (a non-finite value gives 0).
SUNCOORD_API DegMinSec split_degrees(double angle);

// The low 16 bits of a double truncated towards zero, as a signed 16-bit
// value: defined for every double; NaN and the infinities give 0.
SUNCOORD_API std::int16_t truncate_to_int16(double value);

}  // namespace suncoord

#endif
