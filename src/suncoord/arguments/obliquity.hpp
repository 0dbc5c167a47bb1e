// SPDX-License-Identifier: MIT
// Mean obliquity of the ecliptic, Newcomb's.
#ifndef SUNCOORD_ARGUMENTS_OBLIQUITY_HPP
#define SUNCOORD_ARGUMENTS_OBLIQUITY_HPP


namespace suncoord::detail {

// mean_obliquity: epsilon, the angle between the mean equator and the
// ecliptic of date.
//   T        Julian centuries of 36525 days from JD 2415020.0, uniform time
//            (Ephemeris Time, today TT)
//   returns  radians, not reduced: 84428.26 arc-seconds (23 deg 27' 8.26")
//            - 46.845 T - 0.0059 T^2 + 0.008 T^3, divided by 3600.0, then
//            times DEG_TO_RAD
// Source: Newcomb's obliquity of epoch 1900 (Tables of the Sun, 1895).
double mean_obliquity(double T);

}  // namespace suncoord::detail

#endif
