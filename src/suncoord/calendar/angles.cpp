// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/calendar/angles.hpp"

#include <cmath>

namespace suncoord::detail {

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

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
