// SPDX-License-Identifier: MIT
#include "trig_calls.hpp"

#include "suncoord/internal.hpp"

namespace suncoord::bench {

using namespace detail;

namespace {

struct CallList {
    std::vector<TrigCall> calls;

    void sin(double x) { calls.push_back({TrigFunction::sin, x}); }
    void cos(double x) { calls.push_back({TrigFunction::cos, x}); }
    void sincos(double x) { calls.push_back({TrigFunction::sincos, x}); }
    void pow10(double x) { calls.push_back({TrigFunction::pow10, x}); }
};

// Arguments of the table terms of one column: (phase * DEG_TO_RAD - n * g_p) - m * g.
template <std::size_t N>
void table_cosines(CallList& list, const std::array<double, N>& phase,
                   const std::array<std::int16_t, N>& planet_mult,
                   const std::array<std::int16_t, N>& sun_mult, TermGroup group,
                   double planet_anomaly, double g) {
    for (std::size_t i = group.first; i < group.end; ++i) {
        list.cos((phase[i] * DEG_TO_RAD - static_cast<double>(planet_mult[i]) * planet_anomaly) -
                 static_cast<double>(sun_mult[i]) * g);
    }
}

template <std::size_t N>
void longitude_radius_cosines(CallList& list, const std::array<double, N>& phase,
                              PlanetAnomalies planets, double g) {
    table_cosines(list, phase, lon_planet_mult, lon_sun_mult, LON_MERCURY_TERMS, planets.mercury, g);
    table_cosines(list, phase, lon_planet_mult, lon_sun_mult, LON_VENUS_TERMS, planets.venus, g);
    table_cosines(list, phase, lon_planet_mult, lon_sun_mult, LON_MARS_TERMS, planets.mars, g);
    table_cosines(list, phase, lon_planet_mult, lon_sun_mult, LON_JUPITER_TERMS, planets.jupiter, g);
    table_cosines(list, phase, lon_planet_mult, lon_sun_mult, LON_SATURN_TERMS, planets.saturn, g);
}

// The nine lunar arguments of the longitude (sines) and of the radius
// vector (cosines), in the order of their terms: D, 3D, D + l, D - l,
// 3D - l, D + g, D - g, (D - l) - g, 2(L - Omega).
void lunar_calls(CallList& list, void (CallList::*call)(double), double D, double l, double g,
                 double L_minus_Omega) {
    const double D3 = D * 3.0;
    const double D_minus_l = D - l;
    for (const double argument : {D, D3, D + l, D_minus_l, D3 - l, D + g, D - g, D_minus_l - g,
                                  L_minus_Omega * 2.0}) {
        (list.*call)(argument);
    }
}

}  // namespace

std::array<double, BENCH_DATE_COUNT> bench_dates() {
    std::array<double, BENCH_DATE_COUNT> dates{};
    for (std::size_t k = 0; k < BENCH_DATE_COUNT; ++k) {
        const double offset = static_cast<double>(k) - static_cast<double>(BENCH_DATE_COUNT / 2);
        dates[k] = 2451545.0 + offset * 4567.89;
    }
    return dates;
}

std::vector<TrigCall> position_trig_calls(double jd) {
    CallList list;
    list.calls.reserve(330);

    const double T = (jd - 2415020.0) / 36525.0;

    // Mean arguments: three long-period terms inside g, one periodic term
    // inside Jupiter's anomaly.
    const double L = sun_mean_longitude(T);
    const double g = sun_mean_anomaly(T);
    list.sin((T * 150.27 + 57.24) * DEG_TO_RAD);
    list.sin((T * 20.2 + 231.19) * DEG_TO_RAD);
    list.sin((T * 119.0 + 31.8) * DEG_TO_RAD);
    const PlanetAnomalies planets{mercury_mean_anomaly(T), venus_mean_anomaly(T),
                                  mars_mean_anomaly(T), jupiter_mean_anomaly(T),
                                  saturn_mean_anomaly(T)};
    list.sin((T * 38.394 + 133.91) * DEG_TO_RAD);
    const double D = moon_mean_elongation(T);
    const double l = moon_mean_anomaly(T);
    const double F = moon_argument_of_latitude(T);
    const double L_minus_Omega = sun_minus_node(T);
    const double epsilon = mean_obliquity(T);

    // Longitude: planetary terms, lunar terms, equation of the centre,
    // long-period terms.
    longitude_radius_cosines(list, lon_phase, planets, g);
    lunar_calls(list, &CallList::sin, D, l, g, L_minus_Omega);
    list.sin(g);
    list.sin(g * 2.0);
    list.sin(g * 3.0);
    list.sin(g * 4.0);
    list.sin((T * 119.0 + 31.8) * DEG_TO_RAD);
    list.sin((T * 20.2 + 231.19) * DEG_TO_RAD);
    list.sin((T * 150.27 + 57.24) * DEG_TO_RAD);
    list.sin((T * 893.3 + 315.6) * DEG_TO_RAD);
    const double lambda = sun_true_longitude(T, L, g, planets, D, l, L_minus_Omega);
    const double Omega = moon_node_longitude(T);

    // Latitude: planetary terms, lunar terms, terms in the true longitude.
    table_cosines(list, lat_phase, lat_planet_mult, lat_sun_mult, LAT_VENUS_TERMS, planets.venus, g);
    table_cosines(list, lat_phase, lat_planet_mult, lat_sun_mult, LAT_MARS_TERMS, planets.mars, g);
    table_cosines(list, lat_phase, lat_planet_mult, lat_sun_mult, LAT_JUPITER_TERMS, planets.jupiter, g);
    table_cosines(list, lat_phase, lat_planet_mult, lat_sun_mult, LAT_SATURN_TERMS, planets.saturn, g);
    const double F2 = F - L_minus_Omega * 2.0;
    list.sin(F);
    list.sin(F + l);
    list.sin(F - l);
    list.sin(F2);
    list.sin(F2 - l);
    list.sin(F + g);
    list.sin(F - g);
    list.sincos(lambda);
    list.sin(lambda - Omega);
    const double beta = sun_latitude(T, g, planets, F, l, L_minus_Omega, lambda, Omega);

    // Radius vector: planetary terms, lunar terms, sin g and cos g together,
    // the elliptic part, then the power of ten.
    longitude_radius_cosines(list, rad_phase, planets, g);
    lunar_calls(list, &CallList::cos, D, l, g, L_minus_Omega);
    list.sincos(g);
    list.cos(g * 2.0);
    list.cos(g * 3.0);
    list.cos(g * 4.0);
    list.pow10(sun_log_radius(T, g, planets, D, l, L_minus_Omega));

    // Ecliptic to equator of date.
    for (const double angle : {beta, lambda, epsilon}) {
        list.sincos(angle);
    }
    return list.calls;
}

const char* trig_function_name(TrigFunction function) {
    switch (function) {
        case TrigFunction::sin:
            return "sin";
        case TrigFunction::cos:
            return "cos";
        case TrigFunction::sincos:
            return "sincos";
        case TrigFunction::pow10:
            return "exp10";
    }
    return "?";
}

}  // namespace suncoord::bench
