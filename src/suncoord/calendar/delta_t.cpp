// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/calendar/delta_t.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "suncoord/calendar/delta_t_table.hpp"
#include "suncoord/calendar/julian_day.hpp"

namespace suncoord {

using namespace detail;

namespace {

// Julian Day of January 1.0 of year (the calendar of julian_day_from_date).
double january_first(int year) {
    return julian_day_from_date(CalendarDate{static_cast<std::int16_t>(year), 1, 1.0});
}

// Years for which the calendar record holds the year and the next one.
constexpr int CALENDAR_FIRST_YEAR = -30000;
constexpr int CALENDAR_LAST_YEAR = 30000;

// The year and its fraction at jd: y + (jd - Jan 1.0 of y) / (length of y).
// Outside the calendar record's years, a mean Gregorian year from 2000.0
// (only the long-term parabola is used there).
double decimal_year(double jd) {
    if (!(jd >= january_first(CALENDAR_FIRST_YEAR) && jd < january_first(CALENDAR_LAST_YEAR))) {
        return 2000.0 + (jd - 2451544.5) / 365.2425;
    }
    int year = date_from_julian_day(jd).year;
    double start = january_first(year);
    if (jd < start) {  // not expected; keeps the fraction in [0, 1)
        --year;
        start = january_first(year);
    }
    const double end = january_first(year + 1);
    return static_cast<double>(year) + (jd - start) / (end - start);
}

// Morrison & Stephenson (2004): -20 + 32 u^2 s, u = (y - 1820) / 100.
double long_term_parabola(double y) {
    const double u = (y - 1820.0) / 100.0;
    return -20.0 + 32.0 * (u * u);
}

// Espenak & Meeus, -500 to 500, u = y / 100.
double polynomial_before_500(double y) {
    const double u = y / 100.0;
    const double u2 = u * u;
    const double u3 = u2 * u;
    const double u4 = u3 * u;
    const double u5 = u4 * u;
    const double u6 = u5 * u;
    return 10583.6 - 1014.41 * u + 33.78311 * u2 - 5.952053 * u3 - 0.1798452 * u4 +
           0.022174192 * u5 + 0.0090316521 * u6;
}

// Espenak & Meeus, 500 to 1600, u = (y - 1000) / 100.
double polynomial_500_to_1600(double y) {
    const double u = (y - 1000.0) / 100.0;
    const double u2 = u * u;
    const double u3 = u2 * u;
    const double u4 = u3 * u;
    const double u5 = u4 * u;
    const double u6 = u5 * u;
    return 1574.2 - 556.01 * u + 71.23472 * u2 + 0.319781 * u3 - 0.8503463 * u4 -
           0.005050998 * u5 + 0.0083572073 * u6;
}

// Espenak & Meeus forecast from 2005 to 2050, t = y - 2000.
double forecast_to_2050(double y) {
    const double t = y - 2000.0;
    return 62.92 + 0.32217 * t + 0.005589 * (t * t);
}

// Espenak & Meeus, 2050 to 2150: the parabola joined to the forecast.
double join_to_2150(double y) { return long_term_parabola(y) - 0.5628 * (2150.0 - y); }

// The table at year y, DELTA_T_FIRST_YEAR <= y <= DELTA_T_LAST_YEAR.
double from_table(double y) {
    const double whole = std::floor(y);
    const auto i = static_cast<std::size_t>(static_cast<int>(whole) - DELTA_T_FIRST_YEAR);
    if (i + 1 >= DELTA_T_YEARS.size()) {
        return DELTA_T_YEARS.back().seconds;
    }
    const double a = DELTA_T_YEARS[i].seconds;
    const double b = DELTA_T_YEARS[i + 1].seconds;
    return a + (y - whole) * (b - a);
}

}  // namespace

double delta_t(double jd_ut) {
    const double y = decimal_year(jd_ut);
    const double first = static_cast<double>(DELTA_T_FIRST_YEAR);
    const double last = static_cast<double>(DELTA_T_LAST_YEAR);
    if (!(y >= -500.0)) {  // also NaN and -infinity
        return long_term_parabola(y);
    }
    if (y < 500.0) {
        return polynomial_before_500(y);
    }
    if (y < 1600.0) {
        return polynomial_500_to_1600(y);
    }
    if (y < first) {
        const double start = polynomial_500_to_1600(1600.0);
        const double end = DELTA_T_YEARS.front().seconds;
        return start + ((y - 1600.0) / (first - 1600.0)) * (end - start);
    }
    if (y <= last) {
        return from_table(y);
    }
    if (y < 2050.0) {
        const double offset = DELTA_T_YEARS.back().seconds - forecast_to_2050(last);
        return forecast_to_2050(y) + offset * ((2050.0 - y) / (2050.0 - last));
    }
    if (y < 2150.0) {
        return join_to_2150(y);
    }
    return long_term_parabola(y);
}

double julian_day_tt_from_ut(double jd_ut) { return jd_ut + delta_t(jd_ut) / 86400.0; }

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
