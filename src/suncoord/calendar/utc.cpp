// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include <cmath>

#include "suncoord/calendar/leap_seconds.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord {

using namespace detail;

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;
constexpr double MJD_ZERO = 2400000.5;  // Julian Day of MJD 0 (days)

// The row in force at the Julian Day jd0 of 0 h UTC of a day, jd0 >= the first row's.
const TaiUtcRow& row_at(double jd0) {
    std::size_t k = TAI_UTC_COUNT - 1;
    while (k > 0 && TAI_UTC_TABLE[k].jd > jd0) {
        --k;
    }
    return TAI_UTC_TABLE[k];
}

// TAI - UTC at 0 h UTC of the day whose 0 h is jd0 (s).
double tai_minus_utc_at_day(double jd0) {
    const TaiUtcRow& row = row_at(jd0);
    return row.offset + ((jd0 - MJD_ZERO) - row.mjd_ref) * row.rate;
}

// One UTC day: its 0 h, the fraction of it, TAI - UTC at its start (s), the change of
// TAI - UTC over the day by the rate (s) and the jump at its end (s).
struct UtcDay {
    double jd0;
    double fraction;
    double tai_utc0;
    double drift;
    double jump;
};

UtcDay utc_day(double jd_utc) {
    const double jd0 = std::floor(jd_utc - 0.5) + 0.5;
    const double tai_utc0 = tai_minus_utc_at_day(jd0);
    const double drift = row_at(jd0).rate;
    const double jump = tai_minus_utc_at_day(jd0 + 1.0) - (tai_utc0 + drift);
    return UtcDay{jd0, jd_utc - jd0, tai_utc0, drift, jump};
}

}  // namespace

double utc_start_julian_day() { return TAI_UTC_TABLE[0].jd; }

double tt_minus_utc(double jd_utc) {
    if (!(jd_utc >= TAI_UTC_TABLE[0].jd)) {
        return std::isnan(jd_utc) ? jd_utc : delta_t(jd_utc);
    }
    const TaiUtcRow& last = TAI_UTC_TABLE[TAI_UTC_COUNT - 1];
    if (jd_utc >= last.jd) {
        return last.offset + TT_MINUS_TAI;
    }
    // A day of UTC lasts 86400 s + jump of its own seconds, each (86400 + drift) / 86400
    // SI seconds; the Julian Day's fraction counts its own seconds over the day.
    const UtcDay day = utc_day(jd_utc);
    const double elapsed = day.fraction * (SECONDS_PER_DAY + day.jump) *
                           ((SECONDS_PER_DAY + day.drift) / SECONDS_PER_DAY);
    return (elapsed - day.fraction * SECONDS_PER_DAY) + (day.tai_utc0 + TT_MINUS_TAI);
}

double julian_day_tt_from_utc(double jd_utc) {
    return jd_utc + tt_minus_utc(jd_utc) / SECONDS_PER_DAY;
}

double utc_day_length(double jd_utc) {
    if (!(jd_utc >= TAI_UTC_TABLE[0].jd) || !std::isfinite(jd_utc) ||
        jd_utc >= TAI_UTC_TABLE[TAI_UTC_COUNT - 1].jd) {
        return SECONDS_PER_DAY;
    }
    return SECONDS_PER_DAY + utc_day(jd_utc).jump;
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
