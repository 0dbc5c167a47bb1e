// SPDX-License-Identifier: MIT
// The planetary sums of longitude, latitude and radius vector: the terms of
// the perturbation tables added one by one, in index order, to one sum.
#include "suncoord/unfused.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

#include "suncoord/calendar/angles.hpp"
#include "suncoord/sun/latitude.hpp"
#include "suncoord/sun/longitude.hpp"
#include "suncoord/sun/perturbation_tables.hpp"
#include "suncoord/sun/radius.hpp"
#include "suncoord/sun/theory_block.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

namespace {

// The largest group of terms of either table: Mars in the longitude and
// radius table.
constexpr std::size_t LARGEST_GROUP = 45;
static_assert(LON_MARS_TERMS.end - LON_MARS_TERMS.first == LARGEST_GROUP);
static_assert([] {
    for (const TermGroup group : detail::lon_groups) {
        if (group.end - group.first > LARGEST_GROUP) return false;
    }
    for (const TermGroup group : detail::lat_groups) {
        if (group.end - group.first > LARGEST_GROUP) return false;
    }
    return true;
}());

// sum plus the terms of one planet's group, in index order: each
// amplitude * cos((phase * DEG_TO_RAD - n * g_p) - m * g). g_p is the
// planet's mean anomaly, g the Sun's, both radians. The group's arguments
// are formed first, then their cosines all at once (cr_cos_array, faster than
// one by one); the terms are then added one by one in index order.
template <typename Amplitude>
double add_group(double sum, TermGroup group, std::span<const std::int16_t> planet_mult,
                 std::span<const std::int16_t> sun_mult, std::span<const Amplitude> amplitude,
                 std::span<const double> phase, double g_p, double g) {
    double argument[LARGEST_GROUP] = {};
    const std::size_t count = group.end - group.first;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = group.first + k;
        const double u = phase[i] * DEG_TO_RAD;
        const double v = u - static_cast<double>(planet_mult[i]) * g_p;
        argument[k] = v - static_cast<double>(sun_mult[i]) * g;
    }
    double cosine[LARGEST_GROUP];
    cr_cos_array(argument, cosine, count);
    for (std::size_t k = 0; k < count; ++k) {
        sum = sum + cosine[k] * static_cast<double>(amplitude[group.first + k]);
    }
    return sum;
}

// The longitude and radius table summed for one pair of amplitude and phase
// columns: Mercury, Venus, Mars, Jupiter, Saturn, each with its anomaly.
template <typename Amplitude>
double sum_longitude_radius_table(std::span<const Amplitude> amplitude,
                                  std::span<const double> phase, PlanetAnomalies planets,
                                  double g) {
    const auto add = [&](double sum, TermGroup group, double g_p) {
        return add_group<Amplitude>(sum, group, lon_planet_mult, lon_sun_mult, amplitude, phase,
                                    g_p, g);
    };
    double s = 0.0;
    s = add(s, LON_MERCURY_TERMS, planets.mercury);
    s = add(s, LON_VENUS_TERMS, planets.venus);
    s = add(s, LON_MARS_TERMS, planets.mars);
    s = add(s, LON_JUPITER_TERMS, planets.jupiter);
    s = add(s, LON_SATURN_TERMS, planets.saturn);
    return s;
}

}  // namespace

double planet_longitude_perturbation(PlanetAnomalies planets, double g) {
    return sum_longitude_radius_table<double>(lon_amplitude, lon_phase, planets, g);
}

double planet_radius_perturbation(PlanetAnomalies planets, double g) {
    return sum_longitude_radius_table<std::int16_t>(rad_amplitude, rad_phase, planets, g);
}

double planet_latitude_perturbation(PlanetAnomalies planets, double g) {
    const auto add = [g](double sum, TermGroup group, double g_p) {
        return add_group<double>(sum, group, lat_planet_mult, lat_sun_mult, lat_amplitude,
                                 lat_phase, g_p, g);
    };
    double s = 0.0;  // Mercury has no latitude terms
    s = add(s, LAT_VENUS_TERMS, planets.venus);
    s = add(s, LAT_MARS_TERMS, planets.mars);
    s = add(s, LAT_JUPITER_TERMS, planets.jupiter);
    s = add(s, LAT_SATURN_TERMS, planets.saturn);
    return s;
}

namespace {

// The anomaly of the planet of each group, by the group's place in the table.
double anomaly_of(const PlanetAnomalies& planets, int planet) {
    switch (planet) {
        case 0: return planets.mercury;
        case 1: return planets.venus;
        case 2: return planets.mars;
        case 3: return planets.jupiter;
        default: return planets.saturn;
    }
}

// The arguments of one table's terms for n dates, as add_group forms them.
void table_arguments(std::span<const TermGroup> groups, int first_planet,
                     std::span<const std::int16_t> planet_mult,
                     std::span<const std::int16_t> sun_mult, std::span<const double> phase,
                     const double* g, const PlanetAnomalies* planets, std::size_t n,
                     double* argument) {
    double g_p[THEORY_BLOCK];
    int planet = first_planet;
    for (const TermGroup group : groups) {
        for (std::size_t d = 0; d < n; ++d) g_p[d] = anomaly_of(planets[d], planet);
        for (std::size_t i = group.first; i < group.end; ++i) {
            const double u = phase[i] * DEG_TO_RAD;
            const double n_i = static_cast<double>(planet_mult[i]);
            const double m_i = static_cast<double>(sun_mult[i]);
            double* const out = argument + i * n;
            for (std::size_t d = 0; d < n; ++d) {
                const double v = u - n_i * g_p[d];
                out[d] = v - m_i * g[d];
            }
        }
        ++planet;
    }
}

// sum[d] = the terms of one table for date d, added one by one in index order from 0.
template <typename Amplitude>
void table_sums(std::span<const Amplitude> amplitude, const double* cosine, std::size_t n,
                double* sum) {
    for (std::size_t d = 0; d < n; ++d) sum[d] = 0.0;
    for (std::size_t i = 0; i < amplitude.size(); ++i) {
        const double a = static_cast<double>(amplitude[i]);
        const double* const c = cosine + i * n;
        for (std::size_t d = 0; d < n; ++d) sum[d] = sum[d] + c[d] * a;
    }
}

}  // namespace

static_assert(PLANET_TERMS == LON_TERM_COUNT + LON_TERM_COUNT + LAT_TERM_COUNT);

void planet_term_arguments(const double* g, const PlanetAnomalies* planets, std::size_t n,
                           double* argument) {
    table_arguments(detail::lon_groups, 0, lon_planet_mult, lon_sun_mult, lon_phase, g, planets,
                    n, argument);
    table_arguments(detail::lon_groups, 0, lon_planet_mult, lon_sun_mult, rad_phase, g, planets,
                    n, argument + LON_TERM_COUNT * n);
    table_arguments(detail::lat_groups, 1, lat_planet_mult, lat_sun_mult, lat_phase, g, planets,
                    n, argument + 2 * LON_TERM_COUNT * n);
}

void planet_term_sums(const double* cosine, std::size_t n, double* longitude, double* radius,
                      double* latitude) {
    table_sums<double>(lon_amplitude, cosine, n, longitude);
    table_sums<std::int16_t>(rad_amplitude, cosine + LON_TERM_COUNT * n, n, radius);
    table_sums<double>(lat_amplitude, cosine + 2 * LON_TERM_COUNT * n, n, latitude);
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
