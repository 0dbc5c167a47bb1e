// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/calendar/classic.hpp"

#include <cmath>

#include "suncoord/calendar/julian_day.hpp"

namespace suncoord::detail {

std::int16_t truncate_to_int16(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // fmod is exact: the remainder of the truncated value modulo 2^16, in
    // (-65536, 65536), then brought to 0..65535 and read as two's complement.
    double r = std::fmod(std::trunc(value), 65536.0);
    if (r < 0.0) {
        r += 65536.0;
    }
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(r));
}

DegMinSec split_degrees(double angle) {
    double r = std::fmod(angle, 360.0);
    if (r < 0.0) {
        r = r + 360.0;
    }
    const std::int16_t degrees = truncate_to_int16(r);
    const double f = (r - static_cast<double>(degrees)) * 60.0;
    const std::int16_t minutes = truncate_to_int16(f);
    const double seconds = (f - static_cast<double>(minutes)) * 60.0;
    return DegMinSec{degrees, minutes, seconds};
}

ClassicDate classic_date_from_julian_day(double jd) {
    const DateParts parts = date_parts_of(jd);
    const double Q = parts.Q;
    const double E = parts.E;
    const double day = parts.day;

    // Month and year keep the low 16 bits of their integer values.
    const auto wrap = [](int value) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xffff));
    };
    const int e = truncate_to_int16(E);
    const std::int16_t month = (E >= 13.5) ? wrap(e - 13) : wrap(e - 1);
    const std::int16_t year = (month > 2) ? truncate_to_int16(std::floor(Q + (-4716.0)))
                                          : truncate_to_int16(std::floor(Q + (-4715.0)));
    return ClassicDate{year, month, day};
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
