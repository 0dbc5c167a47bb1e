// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/arguments/obliquity.hpp"

#include "suncoord/calendar/angles.hpp"

namespace suncoord::detail {

double mean_obliquity(double T) {
    // Arc-seconds, then degrees, then radians.
    return ((84428.26 - T * (T * (0.0059 - T * 0.008) + 46.845)) / 3600.0) * DEG_TO_RAD;
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
