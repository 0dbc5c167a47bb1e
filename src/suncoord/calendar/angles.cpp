#include "suncoord/calendar/angles.hpp"

#include <cmath>

namespace suncoord {

std::int16_t truncate_to_int16(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // fmod is exact: the remainder of the truncated value modulo 2^16, in
    // (-65536, 65536), then brought to 0..65535 and read as two's complement.
    double r = std::fmod(std::trunc(value), 65536.0);
    if (r < 0.0) {
        r += 65536.0;
    }
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(r));
}

double revolution_fraction(double revolutions) {
    // Below 2^52 in magnitude the fraction is exact as revolutions minus its
    // truncation, which is all fmod does; a zero keeps the argument's sign.
    // Larger and non-finite values go to fmod itself.
    if (!(std::fabs(revolutions) < 4503599627370496.0)) {
        return std::fmod(revolutions, 1.0);
    }
    const double fraction = revolutions - std::trunc(revolutions);
    return fraction == 0.0 ? std::copysign(0.0, revolutions) : fraction;
}

DegMinSec split_degrees(double angle) {
    double r = std::fmod(angle, 360.0);
    if (r < 0.0) {
        r = r + 360.0;
    }
    const std::int16_t degrees = truncate_to_int16(r);
    const double f = (r - static_cast<double>(degrees)) * 60.0;
    const std::int16_t minutes = truncate_to_int16(f);
    const double seconds = (f - static_cast<double>(minutes)) * 60.0;
    return DegMinSec{degrees, minutes, seconds};
}

}  // namespace suncoord
