// The planetary sums over the perturbation tables: every term counted, and
// each group reading its own planet's anomaly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include "support/exact.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using suncoord_test::same_double;

TEST(PlanetarySums, ZeroAnomaliesSumTheColumnsInIndexOrder) {
    // With every anomaly zero a term is amplitude * cos(phase), whatever its
    // multipliers; the zero-amplitude entries add nothing.
    const PlanetAnomalies zero{0.0, 0.0, 0.0, 0.0, 0.0};
    double lon = 0.0;
    double rad = 0.0;
    for (std::size_t i = 0; i < LON_TERM_COUNT; ++i) {
        lon = lon + std::cos(lon_phase[i] * DEG_TO_RAD) * lon_amplitude[i];
        rad = rad + std::cos(rad_phase[i] * DEG_TO_RAD) * static_cast<double>(rad_amplitude[i]);
    }
    double lat = 0.0;
    for (std::size_t i = 0; i < LAT_TERM_COUNT; ++i) {
        lat = lat + std::cos(lat_phase[i] * DEG_TO_RAD) * lat_amplitude[i];
    }
    EXPECT_TRUE(same_double(lon, planet_longitude_perturbation(zero, 0.0)));
    EXPECT_TRUE(same_double(rad, planet_radius_perturbation(zero, 0.0)));
    EXPECT_TRUE(same_double(lat, planet_latitude_perturbation(zero, 0.0)));
}

TEST(PlanetarySums, EachPlanetIsRead) {
    // A NaN anomaly reaches every sum that has terms of that planet; the
    // latitude has none of Mercury.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* planet;
        double PlanetAnomalies::*field;
        bool in_latitude;
    };
    const Case cases[] = {
        {"mercury", &PlanetAnomalies::mercury, false},
        {"venus", &PlanetAnomalies::venus, true},
        {"mars", &PlanetAnomalies::mars, true},
        {"jupiter", &PlanetAnomalies::jupiter, true},
        {"saturn", &PlanetAnomalies::saturn, true},
    };
    const double g = 6.1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planet);
        PlanetAnomalies planets{1.78, 3.71, -0.71, 3.94, 3.06};
        const double lat_before = planet_latitude_perturbation(planets, g);
        planets.*c.field = nan;
        EXPECT_TRUE(std::isnan(planet_longitude_perturbation(planets, g)));
        EXPECT_TRUE(std::isnan(planet_radius_perturbation(planets, g)));
        if (c.in_latitude) {
            EXPECT_TRUE(std::isnan(planet_latitude_perturbation(planets, g)));
        } else {
            EXPECT_TRUE(same_double(lat_before, planet_latitude_perturbation(planets, g)));
            EXPECT_TRUE(same_double(sun_latitude(0.5, g, PlanetAnomalies{1.78, 3.71, -0.71, 3.94, 3.06},
                                                 0.9, 3.7, 4.7, 4.9, 0.2),
                                    sun_latitude(0.5, g, planets, 0.9, 3.7, 4.7, 4.9, 0.2)));
        }
    }
}

}  // namespace
