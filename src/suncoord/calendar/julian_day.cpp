// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/calendar/julian_day.hpp"

#include <cmath>
#include <limits>

#include "suncoord/calendar/angles.hpp"

namespace suncoord::detail {

DateParts date_parts_of(double jd) {
    const double J = jd + 0.5;
    const double Z = std::floor(J);
    const double F = std::fabs(J - Z);  // fraction of the day
    double A = Z;
    if (Z >= 2299161.0) {
        const double alpha = std::floor((Z + (-1867216.25)) / 36524.25);
        A = ((Z + 1.0) + alpha) - std::floor(alpha * 0.25);
    }
    const double B = A + 1524.0;
    const double Q = std::floor((B + (-122.1)) / 365.25);
    const double E0 = B - std::floor(Q * 365.25);
    const double E = std::floor(E0 / 30.6001);
    const double day = (E0 - std::floor(E * 30.6001)) + F;
    return DateParts{Q, E, day};
}

}  // namespace suncoord::detail

namespace suncoord {

using namespace detail;

double julian_day_from_date(CalendarDate date) {
    // January and February count as months 13 and 14 of the previous year.
    // 64-bit integers, so that no year or month of an int overflows.
    long long y = date.year;
    long long m = date.month;
    if (date.month <= 2) {
        y = static_cast<long long>(date.year) - 1;
        m = static_cast<long long>(date.month) + 12;
    }
    const double Y = static_cast<double>(y);
    const double N1 = std::floor(Y * 365.25);
    const double N2 = std::floor(static_cast<double>(m + 1) * 30.6001);
    double jd = ((N1 + N2) + date.day) + 1720994.5;

    // Gregorian from 1582 October 15.0 on, tested on the date as given.
    const double S = (static_cast<double>(date.year) +
                      static_cast<double>(date.month) / 100.0) +
                     date.day / 10000.0;
    if (S >= 1582.1015) {
        const double a = std::floor(Y / 100.0);
        const double B = (2.0 - a) + std::floor(a * 0.25);
        jd = jd + B;
    }
    return jd;
}

CalendarDate date_from_julian_day(double jd) {
    const DateParts parts = date_parts_of(jd);
    const double month = (parts.E >= 13.5) ? parts.E - 13.0 : parts.E - 1.0;
    const double year =
        (month > 2.0) ? std::floor(parts.Q + (-4716.0)) : std::floor(parts.Q + (-4715.0));
    // Only a year that an int holds, and a finite day, make a date.
    if (!(year >= -2147483648.0 && year <= 2147483647.0) || !(month >= 1.0 && month <= 12.0) ||
        !std::isfinite(parts.day)) {
        return CalendarDate{0, 0, std::numeric_limits<double>::quiet_NaN()};
    }
    return CalendarDate{static_cast<int>(year), static_cast<int>(month), parts.day};
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
