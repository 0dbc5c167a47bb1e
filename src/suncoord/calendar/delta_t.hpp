// SPDX-License-Identifier: MIT
// Delta T and the change of time scale: the public routines (time_scales.hpp). The
// published yearly values are in calendar/delta_t_table.hpp.
#ifndef SUNCOORD_CALENDAR_DELTA_T_HPP
#define SUNCOORD_CALENDAR_DELTA_T_HPP

#include "suncoord/time_scales.hpp"

#endif
