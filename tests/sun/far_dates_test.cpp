// SPDX-License-Identifier: MIT
// Far Julian Days: from FAR_CENTURIES on, where the fastest argument of the theory has no
// digit left, every frame gives NaN, with the rates; short of it, the values the formulas
// give. The threshold is where it says: the Moon's mean anomaly's polynomial, the largest
// of the arguments, reaches 2^60 degrees (a last bit of 256 degrees) there.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "suncoord/frames.hpp"
#include "suncoord/position.hpp"
#include "suncoord/suncoord.hpp"

namespace {

constexpr double EPOCH = 2415020.0;       // JD of T = 0
constexpr double CENTURY = 36525.0;       // days
const double FAR_DAYS = suncoord::FAR_CENTURIES * CENTURY;

bool all_nan(const suncoord::Vector3& v) {
    return std::isnan(v.x) && std::isnan(v.y) && std::isnan(v.z);
}

TEST(FarDates, NanFromTheThresholdOnInEveryFrame) {
    // The Julian Days of the report (one was the Sun at the Earth's centre), and the
    // threshold itself on both sides of the epoch.
    const double far[] = {9.3e18, 1.8e19, -9.2e18, 1e15, DBL_MAX, -DBL_MAX,
                          EPOCH + FAR_DAYS, EPOCH - FAR_DAYS, EPOCH + 2 * FAR_DAYS,
                          std::nextafter(EPOCH + FAR_DAYS, INFINITY)};
    for (const double jd : far) {
        for (std::size_t k = 0; k < suncoord::frame_count(); ++k) {
            const suncoord::Frame frame = suncoord::frame_at(k);
            SCOPED_TRACE(::testing::Message() << "JD " << jd << ", frame "
                                              << suncoord::frame_name(frame));
            EXPECT_TRUE(all_nan(suncoord::sun_coordinates(jd, frame)));
            EXPECT_TRUE(all_nan(suncoord::sun_velocity(jd, frame)));
        }
    }
}

TEST(FarDates, ShortOfTheThresholdTheFormulasGiveNumbers) {
    // Far from the theory's span but short of the threshold the result is what the
    // formulas give: numbers here (a radius of 1e-140 AU, and of 0 AU).
    for (const double jd : {4294967295.0, -7.9e11, EPOCH - 0.999 * FAR_DAYS * 1e-3}) {
        SCOPED_TRACE(jd);
        const suncoord::Vector3 p = suncoord::sun_coordinates(jd, suncoord::Frame::classic);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

TEST(FarDates, TheThresholdIsWhereTheMoonsAnomalyHasLostItsDigits) {
    // The polynomial of the Moon's mean anomaly (degrees, the revolutions taken out
    // apart): 296.104608333 + T (198.84910833 + T (0.0091916667 + T 1.43889e-05)),
    // written here from the theory's coefficients, not from the library.
    const auto degrees = [](double T) {
        return 296.104608333 + T * (198.84910833 + T * (0.0091916667 + T * 1.43889e-05));
    };
    const auto last_bit = [](double x) {
        return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
    };
    const double T = suncoord::FAR_CENTURIES;
    // At the threshold the angle's last bit is 256 degrees; a tenth further on it is a
    // full 512 degrees, more than a revolution.
    EXPECT_EQ(256.0, last_bit(degrees(T)));
    EXPECT_EQ(256.0, last_bit(degrees(-T)));
    EXPECT_EQ(512.0, last_bit(degrees(1.1 * T)));
    // Short of it, at half the threshold, it still has bits of a revolution.
    EXPECT_LE(last_bit(degrees(0.5 * T)), 32.0);
}

TEST(FarDates, NonFiniteJulianDaysStayNan) {
    for (const double jd : {INFINITY, -INFINITY, NAN}) {
        EXPECT_TRUE(all_nan(suncoord::sun_coordinates(jd, suncoord::Frame::classic)));
    }
}

}  // namespace
