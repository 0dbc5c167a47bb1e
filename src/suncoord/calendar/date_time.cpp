// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include <cmath>
#include <cstdint>

#include "suncoord/calendar.hpp"
#include "suncoord/math/double_double.hpp"
#include "suncoord/time_scales.hpp"

namespace suncoord {

using namespace detail;

namespace {

constexpr double MS_PER_DAY = 86400000.0;
constexpr std::int64_t WHOLE_MS_PER_DAY = 86400000;
constexpr std::int64_t MS_PER_HALF_DAY = 43200000;
constexpr std::int64_t MARCH_1_YEAR_0 = 1721120;  // Julian Day Number of 0000 March 1
                                                   // (proleptic Gregorian)
// Beyond this |jd| (days) every year is outside the range; below it days fit an int64.
constexpr double JD_LIMIT = 1e12;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The integer nearest hi + lo, the later one at a tie; lo at most half an ulp of hi,
// as the error of a product is.
double nearest_later(double hi, double lo) {
    if (hi >= 0.0) {
        const double whole = std::floor(hi);
        const double part = hi - whole;
        return whole + (part > 0.5 || (part == 0.5 && lo >= 0.0) ? 1.0 : 0.0);
    }
    const double whole = std::floor(-hi);
    const double part = -hi - whole;
    return -(whole + (part > 0.5 || (part == 0.5 && lo < 0.0) ? 1.0 : 0.0));
}

// The proleptic Gregorian date of a Julian Day Number.
void gregorian_date(std::int64_t jdn, DateTime& out) {
    const std::int64_t z = jdn - MARCH_1_YEAR_0;  // days from 0000 March 1
    const std::int64_t era = floor_div(z, 146097);  // 400-year cycles
    const std::int64_t doe = z - era * 146097;       // 0 .. 146096
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0 .. 399
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);  // 0 .. 365, from March 1
    const std::int64_t mp = (5 * doy + 2) / 153;                       // 0 = March
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = yoe + era * 400 + (out.month <= 2 ? 1 : 0);
}

}  // namespace

bool date_time_from_julian_day(double jd, TimeScale scale, DateTime* out) {
    if (!(std::fabs(jd) < JD_LIMIT)) {
        return false;
    }
    // jd = whole + part exactly, |part| < 1; line up the milliseconds from noon of whole.
    const double whole = std::trunc(jd);
    const double part = jd - whole;
    const dd::DoubleDouble product = dd::two_prod(part, MS_PER_DAY);
    std::int64_t jdn = static_cast<std::int64_t>(whole);
    std::int64_t ms = static_cast<std::int64_t>(nearest_later(product.hi, product.lo)) +
                      MS_PER_HALF_DAY;  // from 0 h of the day of Julian Day Number jdn
    if (ms < 0) {
        jdn -= 1;
        ms += WHOLE_MS_PER_DAY;
    } else if (ms >= WHOLE_MS_PER_DAY) {
        jdn += 1;
        ms -= WHOLE_MS_PER_DAY;
    }
    if (scale == TimeScale::utc) {
        // A day of UTC that is not 86400 s long (1960-2016, where jd is about 2.4e6 and
        // its 0 h and fraction are exact): the fraction counts that day's seconds.
        const double length = utc_day_length(jd);
        if (length != 86400.0) {
            const double day_start = std::floor(jd - 0.5) + 0.5;
            const double fraction = jd - day_start;
            const dd::DoubleDouble day_ms = dd::two_prod(length, 1000.0);
            // fraction x (hi + lo) as a sum of doubles, renormalised so that its second
            // part is at most half an ulp of the first.
            const dd::DoubleDouble stretched = dd::two_prod(fraction, day_ms.hi);
            const dd::DoubleDouble elapsed =
                dd::two_sum(stretched.hi, stretched.lo + fraction * day_ms.lo);
            ms = static_cast<std::int64_t>(nearest_later(elapsed.hi, elapsed.lo));
            jdn = static_cast<std::int64_t>(day_start + 0.5);
            const std::int64_t day_end = static_cast<std::int64_t>(std::nearbyint(day_ms.hi));
            if (ms >= day_end) {
                jdn += 1;
                ms -= day_end;
            }
        }
    }
    DateTime result{};
    gregorian_date(jdn, result);
    if (result.year < DATE_TIME_MIN_YEAR || result.year > DATE_TIME_MAX_YEAR) {
        return false;
    }
    // Past 24 h: inside the leap second at the end of the day.
    const std::int64_t in_day = ms < WHOLE_MS_PER_DAY ? ms : WHOLE_MS_PER_DAY - 1000;
    result.hour = static_cast<int>(in_day / 3600000);
    result.minute = static_cast<int>(in_day / 60000 % 60);
    result.second = static_cast<int>(in_day / 1000 % 60 + (ms - in_day) / 1000);
    result.millisecond = static_cast<int>(ms % 1000);
    *out = result;
    return true;
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
