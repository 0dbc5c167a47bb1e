// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/arguments/long_period.hpp"

#include "suncoord/calendar/angles.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

double long_period_terms(double T) {
    double s = 0.266 * cr_sin((T * 119.0 + 31.8) * DEG_TO_RAD);
    s = s + 6.4 * cr_sin((T * 20.2 + 231.19) * DEG_TO_RAD);
    s = s + (1.882 - T * 0.016) * cr_sin((T * 150.27 + 57.24) * DEG_TO_RAD);
    s = s + 0.202 * cr_sin((T * 893.3 + 315.6) * DEG_TO_RAD);
    return s;
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
