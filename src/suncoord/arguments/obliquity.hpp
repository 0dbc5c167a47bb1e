// Mean obliquity of the ecliptic.
#ifndef SUNCOORD_ARGUMENTS_OBLIQUITY_HPP
#define SUNCOORD_ARGUMENTS_OBLIQUITY_HPP

#include "suncoord/export.hpp"

namespace suncoord {

// epsilon, radians, not reduced: a polynomial in T (Julian centuries from
// JD 2415020.0) in arc-seconds, divided by 3600.0, then times DEG_TO_RAD.
SUNCOORD_API double mean_obliquity(double T);

}  // namespace suncoord

#endif
