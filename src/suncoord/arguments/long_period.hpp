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

// The four long-period arguments, radians: (T 150.27 + 57.24), (T 20.2 + 231.19),
// (T 119.0 + 31.8) and (T 893.3 + 315.6) degrees. The first three are those of the Sun's
// mean anomaly too.
struct LongPeriodArguments {
    double a150;
    double a20;
    double a119;
    double a893;
};
LongPeriodArguments long_period_arguments(double T);

// long_period_terms(T) from the sines of its arguments.
double long_period_terms_of(double T, double sin_a150, double sin_a20, double sin_a119,
                            double sin_a893);

}  // namespace suncoord::detail

#endif
