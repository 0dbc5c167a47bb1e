// SPDX-License-Identifier: MIT
// suncoord: the Sun's geocentric rectangular equatorial coordinates from the classical
// analytical theory of Newcomb. The whole public interface. C++17.
//
//   calendar.hpp     calendar dates and Julian Days
//   time_scales.hpp  TT and UT, Delta T
//   frames.hpp       the frames and Vector3
//   position.hpp     the Sun's position and velocity for one Julian Day
//   positions.hpp    the same for many Julian Days, on threads
//   format.hpp       the table line, CSV rows and JSON records
//   accuracy.hpp     the span of known accuracy and each frame's error over it
//   version.hpp      the version
#ifndef SUNCOORD_SUNCOORD_HPP
#define SUNCOORD_SUNCOORD_HPP

#include "suncoord/export.hpp"
#include "suncoord/version.hpp"
#include "suncoord/calendar.hpp"
#include "suncoord/time_scales.hpp"
#include "suncoord/frames.hpp"
#include "suncoord/position.hpp"
#include "suncoord/positions.hpp"
#include "suncoord/format.hpp"
#include "suncoord/accuracy.hpp"

#endif
