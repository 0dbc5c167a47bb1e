// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/arguments/long_period.hpp"

#include "suncoord/calendar/angles.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

LongPeriodArguments long_period_arguments(double T) {
    // The angles are not reduced to one turn: at T = 1, a150 is 207.51 degrees and a893 is 1208.9,
    // converted as they stand.
    return LongPeriodArguments{(T * 150.27 + 57.24) * DEG_TO_RAD, (T * 20.2 + 231.19) * DEG_TO_RAD,
                               (T * 119.0 + 31.8) * DEG_TO_RAD, (T * 893.3 + 315.6) * DEG_TO_RAD};
}

double long_period_terms_of(double T, double sin_a150, double sin_a20, double sin_a119,
                            double sin_a893) {
    // One term is added per statement because floating-point addition is not associative:
    // regrouping can change the last bits.
    double s = 0.266 * sin_a119;
    s = s + 6.4 * sin_a20;
    // The one amplitude that varies with T: 1.882 at T = 0, 1.866 at T = 1.
    s = s + (1.882 - T * 0.016) * sin_a150;
    s = s + 0.202 * sin_a893;
    return s;
}

double long_period_terms(double T) {
    const LongPeriodArguments a = long_period_arguments(T);
    // The sines in the order of their terms.
    const double sin_a119 = cr_sin(a.a119);
    const double sin_a20 = cr_sin(a.a20);
    const double sin_a150 = cr_sin(a.a150);
    const double sin_a893 = cr_sin(a.a893);
    // The sines are passed in the parameters' order, not the order they were taken in; all are
    // doubles, so a swap would still compile.
    return long_period_terms_of(T, sin_a150, sin_a20, sin_a119, sin_a893);
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
