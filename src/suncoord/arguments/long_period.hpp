// SPDX-License-Identifier: MIT
// Long-period terms of the Sun's longitude.
#ifndef SUNCOORD_ARGUMENTS_LONG_PERIOD_HPP
#define SUNCOORD_ARGUMENTS_LONG_PERIOD_HPP


namespace suncoord::detail {

// long_period_terms: the long-period correction to the Sun's longitude.
//   T        Julian centuries of 36525 days from JD 2415020.0, uniform time
//            (Ephemeris Time, today TT)
//   returns  arc-seconds (not radians): four sine terms of rates 119.0,
//            20.2, 150.27 and 893.3 degrees per century, summed in that
//            order; the first three also enter sun_mean_anomaly
// Source: Newcomb's Tables of the Sun (1895).
double long_period_terms(double T);

}  // namespace suncoord::detail

#endif
