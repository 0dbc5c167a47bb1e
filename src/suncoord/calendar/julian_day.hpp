// SPDX-License-Identifier: MIT
// Calendar dates and Julian Days: the public routines, and the classic form.
#ifndef SUNCOORD_CALENDAR_JULIAN_DAY_HPP
#define SUNCOORD_CALENDAR_JULIAN_DAY_HPP

#include "suncoord/calendar.hpp"
#include "suncoord/calendar/classic.hpp"

#endif
