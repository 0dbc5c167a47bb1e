// Long-period terms of the Sun's longitude.
#ifndef SUNCOORD_ARGUMENTS_LONG_PERIOD_HPP
#define SUNCOORD_ARGUMENTS_LONG_PERIOD_HPP

#include "suncoord/export.hpp"

namespace suncoord {

// Sum of four periodic terms, arc-seconds (not radians), at T in Julian
// centuries from JD 2415020.0; summed in the order of rates 119.0, 20.2,
// 150.27, 893.3 degrees per century.
SUNCOORD_API double long_period_terms(double T);

}  // namespace suncoord

#endif
