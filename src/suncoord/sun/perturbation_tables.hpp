// SPDX-License-Identifier: MIT
// Coefficients of the planetary perturbations of the Sun.
//
// Two tables, each stored as parallel arrays indexed by term number. A term
// is amplitude * cos(phase * DEG_TO_RAD - n * g_p - m * g), where g_p is the
// mean anomaly of the perturbing planet, g that of the Sun, n and m the two
// multipliers. The terms of each table are grouped by planet, in the order
// Mercury (longitude and radius only), Venus, Mars, Jupiter, Saturn.
// Source: the planetary inequalities of Newcomb's Tables of the Sun (1895).
#ifndef SUNCOORD_SUN_PERTURBATION_TABLES_HPP
#define SUNCOORD_SUN_PERTURBATION_TABLES_HPP

#include <array>
#include <cstddef>
#include <cstdint>

namespace suncoord::detail {

// A planet's group of terms: first index and one past the last.
struct TermGroup {
    std::size_t first;
    std::size_t end;
};

namespace detail {

// One term of the longitude and radius table: multipliers n (planet) and m
// (Sun); longitude amplitude (arc-seconds) and phase (degrees); radius
// amplitude (1e-9 of log10 R) and phase (degrees).
struct LonRadTerm {
    std::int16_t planet_mult;
    std::int16_t sun_mult;
    double lon_amplitude;
    double lon_phase;
    std::int16_t rad_amplitude;
    double rad_phase;
};

// One term of the latitude table: multipliers n (planet) and m (Sun),
// amplitude (arc-seconds) and phase (degrees).
struct LatTerm {
    std::int16_t planet_mult;
    std::int16_t sun_mult;
    double amplitude;
    double phase;
};

// clang-format off
inline constexpr std::array<LonRadTerm, 120> lon_rad_terms{{
    //  n     m   lon ampl.  lon phase  rad ampl. rad phase      i planet
    {  -1,    1,     0.013,     243.0,    28,     335.0},  //   0 Mercury
    {  -1,    2,     0.005,     225.0,     6,     130.0},  //   1 Mercury
    {  -1,    3,     0.015,     357.0,    18,     267.0},  //   2 Mercury
    {  -1,    4,     0.023,     326.0,     5,     239.0},  //   3 Mercury
    {  -1,    0,     0.075,     296.6,    94,     205.0},  //   4 Venus
    {  -1,    1,    4.8328,  299.1017,  2356,    209.08},  //   5 Venus
    {  -1,    2,     0.074,     207.9,    69,     348.5},  //   6 Venus
    {  -1,    3,     0.009,     249.0,    16,     330.0},  //   7 Venus
    {  -2,    0,    0.0032,     162.0,     4,      90.0},  //   8 Venus
    {  -2,    1,     0.116,     148.9,   160,      58.4},  //   9 Venus
    {  -2,    2,    5.5188,  148.3133,  6833,   58.3183},  //  10 Venus
    {  -2,    3,     2.495,  315.9433,   867,     226.7},  //  11 Venus
    {  -2,    4,     0.044,     311.4,    52,      38.8},  //  12 Venus
    {  -3,    2,     0.013,     176.0,    21,      90.0},  //  13 Venus
    {  -3,    3,    0.6655,    177.71,  1044,     87.57},  //  14 Venus
    {  -3,    4,    1.5572,  345.2533,  1495,    255.25},  //  15 Venus
    {  -3,    5,    1.0233,    318.15,   194,      49.5},  //  16 Venus
    {  -3,    6,     0.017,     315.0,    19,      43.0},  //  17 Venus
    {  -4,    3,    0.0032,     198.0,     6,      90.0},  //  18 Venus
    {  -4,    4,      0.21,     206.2,   376,    116.28},  //  19 Venus
    {  -4,    5,     0.144,     195.4,   196,     105.2},  //  20 Venus
    {  -4,    6,     0.152,     343.8,    94,     254.8},  //  21 Venus
    {  -4,    7,     0.006,     322.0,     6,      59.0},  //  22 Venus
    {  -5,    5,     0.084,     235.6,   163,     145.4},  //  23 Venus
    {  -5,    6,     0.037,     221.8,    59,     132.2},  //  24 Venus
    {  -5,    7,     0.123,     195.3,   141,     105.4},  //  25 Venus
    {  -5,    8,     0.154,     359.6,    26,     270.0},  //  26 Venus
    {  -6,    6,     0.038,     264.1,    80,     174.3},  //  27 Venus
    {  -6,    7,     0.014,     253.0,    25,     164.0},  //  28 Venus
    {  -6,    8,      0.01,     230.0,    14,     135.0},  //  29 Venus
    {  -6,    9,     0.014,      12.0,    12,     284.0},  //  30 Venus
    {  -7,    7,      0.02,     294.0,    42,     203.5},  //  31 Venus
    {  -7,    8,     0.006,     279.0,    12,     194.0},  //  32 Venus
    {  -7,    9,     0.003,     288.0,     4,     166.0},  //  33 Venus
    {  -7,   10,       0.0,       0.0,     4,     135.0},  //  34 Venus
    {  -8,    8,     0.011,     322.0,    24,     234.0},  //  35 Venus
    {  -8,    9,       0.0,       0.0,     6,     218.0},  //  36 Venus
    {  -8,   12,     0.042,     259.2,    44,     169.7},  //  37 Venus
    {  -8,   13,       0.0,       0.0,    12,     222.0},  //  38 Venus
    {  -8,   14,     0.032,      48.8,    33,     138.7},  //  39 Venus
    {  -9,    9,     0.006,     351.0,    13,     261.0},  //  40 Venus
    {  -9,   10,       0.0,       0.0,     4,     256.0},  //  41 Venus
    { -10,   10,    0.0032,      18.0,     8,     293.0},  //  42 Venus
    {   1,   -2,     0.006,     218.0,     8,     130.0},  //  43 Mars
    {   1,   -1,     0.273,     217.7,   150,     127.7},  //  44 Mars
    {   1,    0,     0.048,     260.3,    28,     347.0},  //  45 Mars
    {   2,   -3,     0.041,     346.0,    52,     255.4},  //  46 Mars
    {   2,   -2,    2.0401,  343.8883,  2054,  253.8283},  //  47 Mars
    {   2,   -1,    1.7669,  200.4016,   151,     295.0},  //  48 Mars
    {   2,    0,     0.028,     148.0,    31,     234.3},  //  49 Mars
    {   3,   -4,     0.004,     284.0,     6,     180.0},  //  50 Mars
    {   3,   -3,     0.129,     294.2,   168,     203.5},  //  51 Mars
    {   3,   -2,    0.4236,    338.88,   215,     249.0},  //  52 Mars
    {   3,   -1,     0.008,       7.0,     6,      90.0},  //  53 Mars
    {   4,   -4,     0.034,      71.0,    49,     339.7},  //  54 Mars
    {   4,   -3,    0.4995,    105.18,   477,     15.17},  //  55 Mars
    {   4,   -2,    0.5841,    334.06,   105,      65.9},  //  56 Mars
    {   4,   -1,     0.009,     325.0,    10,      53.0},  //  57 Mars
    {   5,   -5,     0.007,     172.0,    12,      90.0},  //  58 Mars
    {   5,   -4,     0.085,      54.6,   107,     324.6},  //  59 Mars
    {   5,   -3,     0.204,     100.8,    89,      11.0},  //  60 Mars
    {   5,   -2,     0.003,      18.0,     3,     108.0},  //  61 Mars
    {   6,   -6,       0.0,       0.0,     5,     217.0},  //  62 Mars
    {   6,   -5,      0.02,     186.0,    30,      95.7},  //  63 Mars
    {   6,   -4,     0.154,     227.4,   139,     137.3},  //  64 Mars
    {   6,   -3,     0.101,      96.3,    27,     188.0},  //  65 Mars
    {   7,   -6,     0.006,     301.0,    10,     209.0},  //  66 Mars
    {   7,   -5,     0.049,     176.5,    60,      86.2},  //  67 Mars
    {   7,   -4,     0.106,     222.7,    38,     132.9},  //  68 Mars
    {   8,   -7,     0.003,      72.0,     5,     349.0},  //  69 Mars
    {   8,   -6,      0.01,     307.0,    15,     217.0},  //  70 Mars
    {   8,   -5,     0.052,     348.9,    45,     259.7},  //  71 Mars
    {   8,   -4,     0.021,     215.2,     8,     310.0},  //  72 Mars
    {   9,   -7,     0.004,      57.0,     6,     329.0},  //  73 Mars
    {   9,   -6,     0.028,     298.0,    34,     208.1},  //  74 Mars
    {   9,   -5,     0.062,     346.0,    17,     257.0},  //  75 Mars
    {  10,   -7,     0.005,      68.0,     8,     337.0},  //  76 Mars
    {  10,   -6,     0.019,     111.0,    15,      23.0},  //  77 Mars
    {  10,   -5,     0.005,     338.0,     0,       0.0},  //  78 Mars
    {  11,   -7,     0.017,      59.0,    20,     330.0},  //  79 Mars
    {  11,   -6,     0.044,     105.9,     9,      21.0},  //  80 Mars
    {  12,   -7,     0.006,     232.0,     5,     143.0},  //  81 Mars
    {  13,   -8,     0.013,     184.0,    15,      94.0},  //  82 Mars
    {  13,   -7,     0.045,     227.8,     5,     143.0},  //  83 Mars
    {  15,   -9,     0.021,     309.0,    22,     220.0},  //  84 Mars
    {  15,   -8,       0.0,       0.0,     6,     261.0},  //  85 Mars
    {  17,  -10,     0.004,     243.0,     4,     153.0},  //  86 Mars
    {  17,   -9,     0.026,     113.0,     0,       0.0},  //  87 Mars
    {   1,   -3,     0.003,     198.0,     5,     112.0},  //  88 Jupiter
    {   1,   -2,     0.163,     198.6,   208,     112.0},  //  89 Jupiter
    {   1,   -1,     7.208,  179.5317,  7067,    89.545},  //  90 Jupiter
    {   1,    0,       2.6,  263.2167,   244,     338.6},  //  91 Jupiter
    {   1,    1,     0.073,     276.3,    80,       6.5},  //  92 Jupiter
    {   2,   -3,     0.069,      80.8,   103,     350.5},  //  93 Jupiter
    {   2,   -2,     2.731,    87.145,  4026,  357.1083},  //  94 Jupiter
    {   2,   -1,      1.61,  109.4933,  1459,   19.4667},  //  95 Jupiter
    {   2,    0,     0.073,     252.6,     8,     263.0},  //  96 Jupiter
    {   3,   -4,     0.005,     158.0,     9,      69.0},  //  97 Jupiter
    {   3,   -3,     0.164,     170.5,   281,      81.2},  //  98 Jupiter
    {   3,   -2,     0.556,     82.65,   803,    352.56},  //  99 Jupiter
    {   3,   -1,      0.21,      98.5,   174,       8.6},  // 100 Jupiter
    {   4,   -4,     0.016,     259.0,    29,     170.0},  // 101 Jupiter
    {   4,   -3,     0.044,     168.2,    74,      79.9},  // 102 Jupiter
    {   4,   -2,      0.08,      77.7,   113,     347.7},  // 103 Jupiter
    {   4,   -1,     0.023,      93.0,    17,       3.0},  // 104 Jupiter
    {   5,   -5,       0.0,       0.0,     3,     252.0},  // 105 Jupiter
    {   5,   -4,     0.005,     259.0,    10,     169.0},  // 106 Jupiter
    {   5,   -3,     0.007,     164.0,    12,      76.0},  // 107 Jupiter
    {   5,   -2,     0.009,      71.0,    14,     343.0},  // 108 Jupiter
    {   1,   -2,     0.011,     105.0,    15,      11.0},  // 109 Saturn
    {   1,   -1,     0.419,    100.58,   429,      10.6},  // 110 Saturn
    {   1,    0,      0.32,    269.46,     8,     353.0},  // 111 Saturn
    {   1,    1,     0.008,     270.0,     8,       0.0},  // 112 Saturn
    {   2,   -3,       0.0,       0.0,     3,     198.0},  // 113 Saturn
    {   2,   -2,     0.108,     290.6,   162,     200.6},  // 114 Saturn
    {   2,   -1,     0.112,     293.6,   112,     203.1},  // 115 Saturn
    {   2,    0,     0.017,     277.0,     0,       0.0},  // 116 Saturn
    {   3,   -2,     0.021,     289.0,    32,     200.1},  // 117 Saturn
    {   3,   -1,     0.017,     291.0,    17,     201.0},  // 118 Saturn
    {   4,   -2,     0.003,     288.0,     4,     194.0},  // 119 Saturn
}};

inline constexpr std::array<LatTerm, 34> lat_terms{{
    //  n     m   ampl.   phase      i planet
    {  -1,    0,  0.029,  145.0},  //  0 Venus
    {  -1,    1,  0.005,  323.0},  //  1 Venus
    {  -1,    2,  0.092,   93.7},  //  2 Venus
    {  -1,    3,  0.007,  262.0},  //  3 Venus
    {  -2,    1,  0.023,  173.0},  //  4 Venus
    {  -2,    2,  0.012,  149.0},  //  5 Venus
    {  -2,    3,  0.067,  123.0},  //  6 Venus
    {  -2,    4,  0.014,  111.0},  //  7 Venus
    {  -3,    2,  0.014,  201.0},  //  8 Venus
    {  -3,    3,  0.008,  187.0},  //  9 Venus
    {  -3,    4,   0.21,  151.8},  // 10 Venus
    {  -3,    5,  0.007,  153.0},  // 11 Venus
    {  -3,    6,  0.004,  296.0},  // 12 Venus
    {  -4,    3,  0.006,  232.0},  // 13 Venus
    {  -4,    5,  0.031,    1.8},  // 14 Venus
    {  -4,    6,  0.012,  180.0},  // 15 Venus
    {  -5,    6,  0.009,   27.0},  // 16 Venus
    {  -5,    7,  0.019,   18.0},  // 17 Venus
    {  -6,    5,  0.006,  288.0},  // 18 Venus
    {  -6,    7,  0.004,   57.0},  // 19 Venus
    {  -6,    8,  0.004,   57.0},  // 20 Venus
    {  -8,   12,   0.01,   61.0},  // 21 Venus
    {   2,   -2,  0.008,   90.0},  // 22 Mars
    {   2,    0,  0.008,  346.0},  // 23 Mars
    {   4,   -3,  0.007,  188.0},  // 24 Mars
    {  -6,   -2,  0.007,  180.0},  // 25 Jupiter
    {   1,   -1,  0.017,  273.0},  // 26 Jupiter
    {   1,    0,  0.016,  180.0},  // 27 Jupiter
    {   1,    1,  0.023,  268.0},  // 28 Jupiter
    {   1,   -1,  0.166,  265.5},  // 29 Jupiter
    {   2,   -2,  0.006,  171.0},  // 30 Jupiter
    {   3,   -1,  0.018,  267.0},  // 31 Jupiter
    {   3,   -1,  0.006,  260.0},  // 32 Saturn
    {   1,    1,  0.006,  280.0},  // 33 Saturn
}};
// clang-format on

// One column of a table of rows, as an array of its own.
template <typename Value, typename Row, std::size_t N>
constexpr std::array<Value, N> column(const std::array<Row, N>& rows, Value Row::*field) {
    std::array<Value, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = rows[i].*field;
    }
    return values;
}

}  // namespace detail

// Longitude and radius table: 120 terms sharing the multipliers.
inline constexpr std::size_t LON_TERM_COUNT = 120;
// Planet multiplier n and Sun multiplier m.
inline constexpr std::array<std::int16_t, LON_TERM_COUNT> lon_planet_mult =
    detail::column(detail::lon_rad_terms, &detail::LonRadTerm::planet_mult);
inline constexpr std::array<std::int16_t, LON_TERM_COUNT> lon_sun_mult =
    detail::column(detail::lon_rad_terms, &detail::LonRadTerm::sun_mult);
// Longitude amplitude, arc-seconds, and phase, degrees.
inline constexpr std::array<double, LON_TERM_COUNT> lon_amplitude =
    detail::column(detail::lon_rad_terms, &detail::LonRadTerm::lon_amplitude);
inline constexpr std::array<double, LON_TERM_COUNT> lon_phase =
    detail::column(detail::lon_rad_terms, &detail::LonRadTerm::lon_phase);
// Radius amplitude, units of 1e-9 of log10 R (R in AU), and phase, degrees.
inline constexpr std::array<std::int16_t, LON_TERM_COUNT> rad_amplitude =
    detail::column(detail::lon_rad_terms, &detail::LonRadTerm::rad_amplitude);
inline constexpr std::array<double, LON_TERM_COUNT> rad_phase =
    detail::column(detail::lon_rad_terms, &detail::LonRadTerm::rad_phase);

inline constexpr TermGroup LON_MERCURY_TERMS{0, 4};
inline constexpr TermGroup LON_VENUS_TERMS{4, 43};
inline constexpr TermGroup LON_MARS_TERMS{43, 88};
inline constexpr TermGroup LON_JUPITER_TERMS{88, 109};
inline constexpr TermGroup LON_SATURN_TERMS{109, 120};

// Latitude table: 34 terms, none for Mercury.
inline constexpr std::size_t LAT_TERM_COUNT = 34;
inline constexpr std::array<std::int16_t, LAT_TERM_COUNT> lat_planet_mult =
    detail::column(detail::lat_terms, &detail::LatTerm::planet_mult);
inline constexpr std::array<std::int16_t, LAT_TERM_COUNT> lat_sun_mult =
    detail::column(detail::lat_terms, &detail::LatTerm::sun_mult);
// Amplitude, arc-seconds, and phase, degrees.
inline constexpr std::array<double, LAT_TERM_COUNT> lat_amplitude =
    detail::column(detail::lat_terms, &detail::LatTerm::amplitude);
inline constexpr std::array<double, LAT_TERM_COUNT> lat_phase =
    detail::column(detail::lat_terms, &detail::LatTerm::phase);

inline constexpr TermGroup LAT_VENUS_TERMS{0, 22};
inline constexpr TermGroup LAT_MARS_TERMS{22, 25};
inline constexpr TermGroup LAT_JUPITER_TERMS{25, 32};
inline constexpr TermGroup LAT_SATURN_TERMS{32, 34};

namespace detail {

// Groups are contiguous, in planet order, and cover the table exactly.
constexpr bool groups_tile(const TermGroup* groups, std::size_t count, std::size_t total) {
    std::size_t next = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (groups[k].first != next || groups[k].end <= groups[k].first) {
            return false;
        }
        next = groups[k].end;
    }
    return next == total;
}

// True when exactly the listed indices satisfy the predicate.
template <typename Predicate, std::size_t K>
constexpr bool exactly_at(std::size_t total, const std::size_t (&indices)[K], Predicate holds) {
    for (std::size_t i = 0; i < total; ++i) {
        bool listed = false;
        for (std::size_t index : indices) {
            listed = listed || index == i;
        }
        if (holds(i) != listed) {
            return false;
        }
    }
    return true;
}

template <typename Predicate>
constexpr bool none_of(std::size_t total, Predicate holds) {
    for (std::size_t i = 0; i < total; ++i) {
        if (holds(i)) {
            return false;
        }
    }
    return true;
}

inline constexpr TermGroup lon_groups[] = {LON_MERCURY_TERMS, LON_VENUS_TERMS, LON_MARS_TERMS,
                                           LON_JUPITER_TERMS, LON_SATURN_TERMS};
inline constexpr TermGroup lat_groups[] = {LAT_VENUS_TERMS, LAT_MARS_TERMS, LAT_JUPITER_TERMS,
                                           LAT_SATURN_TERMS};
static_assert(groups_tile(lon_groups, 5, LON_TERM_COUNT));
static_assert(groups_tile(lat_groups, 4, LAT_TERM_COUNT));
static_assert(LON_VENUS_TERMS.end - LON_VENUS_TERMS.first == 39);
static_assert(LON_MARS_TERMS.end - LON_MARS_TERMS.first == 45);
static_assert(LON_JUPITER_TERMS.end - LON_JUPITER_TERMS.first == 21);
static_assert(LAT_VENUS_TERMS.end - LAT_VENUS_TERMS.first == 22);
static_assert(LAT_JUPITER_TERMS.end - LAT_JUPITER_TERMS.first == 7);

// Terms of the radius alone (longitude amplitude and phase 0.0) and of the
// longitude alone (radius amplitude 0 and phase 0.0).
static_assert(exactly_at(LON_TERM_COUNT, {34, 36, 38, 41, 62, 85, 105, 113}, [](std::size_t i) {
    return lon_amplitude[i] == 0.0 && lon_phase[i] == 0.0;
}));
static_assert(exactly_at(LON_TERM_COUNT, {78, 87, 116}, [](std::size_t i) {
    return rad_amplitude[i] == 0 && rad_phase[i] == 0.0;
}));
static_assert(exactly_at(LON_TERM_COUNT, {34, 36, 38, 41, 62, 85, 105, 113},
                         [](std::size_t i) { return lon_amplitude[i] == 0.0; }));
static_assert(exactly_at(LON_TERM_COUNT, {78, 87, 116},
                         [](std::size_t i) { return rad_amplitude[i] == 0; }));
static_assert(none_of(LAT_TERM_COUNT, [](std::size_t i) { return lat_amplitude[i] == 0.0; }));

// Terms of the planet's anomaly alone (Sun multiplier 0); the planet
// multiplier is never 0.
static_assert(exactly_at(LON_TERM_COUNT, {4, 8, 45, 49, 91, 96, 111, 116},
                         [](std::size_t i) { return lon_sun_mult[i] == 0; }));
static_assert(exactly_at(LAT_TERM_COUNT, {0, 23, 27},
                         [](std::size_t i) { return lat_sun_mult[i] == 0; }));
static_assert(none_of(LON_TERM_COUNT, [](std::size_t i) { return lon_planet_mult[i] == 0; }));
static_assert(none_of(LAT_TERM_COUNT, [](std::size_t i) { return lat_planet_mult[i] == 0; }));

// Value ranges of the multipliers and of the radius amplitude.
constexpr bool within(const std::int16_t* values, std::size_t count, int low, int high) {
    int seen_low = values[0];
    int seen_high = values[0];
    for (std::size_t i = 0; i < count; ++i) {
        seen_low = values[i] < seen_low ? values[i] : seen_low;
        seen_high = values[i] > seen_high ? values[i] : seen_high;
    }
    return seen_low == low && seen_high == high;
}
static_assert(within(lon_planet_mult.data(), LON_TERM_COUNT, -10, 17));
static_assert(within(lon_sun_mult.data(), LON_TERM_COUNT, -10, 14));
static_assert(within(rad_amplitude.data(), LON_TERM_COUNT, 0, 7067));
static_assert(within(lat_planet_mult.data(), LAT_TERM_COUNT, -8, 4));
static_assert(within(lat_sun_mult.data(), LAT_TERM_COUNT, -3, 12));

}  // namespace detail

}  // namespace suncoord::detail

#endif
