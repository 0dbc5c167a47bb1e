// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/sun/velocity.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

#include "suncoord/calendar/angles.hpp"
#include "suncoord/frames/frame_table.hpp"
#include "suncoord/frames/of_date.hpp"
#include "suncoord/math/correctly_rounded.hpp"
#include "suncoord/sun/frame_positions.hpp"
#include "suncoord/sun/latitude.hpp"
#include "suncoord/sun/radius.hpp"
#include "suncoord/sun/perturbation_tables.hpp"
#include "suncoord/sun/theory_block.hpp"

namespace suncoord::detail {

namespace {

// ln 10: d(10^u)/du = ln 10 * 10^u.
constexpr double LN10 = 2.302585092994045684;

// Rates of the arguments, radians per Julian century.
struct ArgumentRates {
    double L;
    double g;
    PlanetAnomalies planets;
    double D;
    double l;
    double F;
    double L_minus_Omega;
    double Omega;
    double epsilon;
    double long_period;  // d/dT of long_period_terms, arc-seconds per century
};

// Differentiates each argument's polynomial in T by hand, with the power left visible as a factor:
// a term c T^2 appears as T * (2.0 * c), a term c T^3 as T * T * (3.0 * c). T is in Julian
// centuries, so a changed coefficient in an argument's formula needs the same change here.
ArgumentRates argument_rates(double T) {
    // The three long-period arguments of g and of the longitude, and the fourth of the
    // longitude, radians; their rates are the degrees per century times DEG_TO_RAD.
    const double a[4] = {(T * 150.27 + 57.24) * DEG_TO_RAD, (T * 20.2 + 231.19) * DEG_TO_RAD,
                         (T * 119.0 + 31.8) * DEG_TO_RAD, (T * 893.3 + 315.6) * DEG_TO_RAD};
    double s[4];
    double c[4];
    cr_sin_array(a, s, 4);
    cr_cos_array(a, c, 4);
    // Arc-seconds per century.
    const double dp1 = -0.016 * s[0] + (1.882 - T * 0.016) * (c[0] * (150.27 * DEG_TO_RAD));
    // The amplitudes of dp2, dp3 and dp4 are constant, so only the cosine part remains. The
    // amplitude of dp1, 1.882 - 0.016 T, changes with T too, and the product rule adds its -0.016
    // * s[0].
    const double dp2 = 6.4 * (c[1] * (20.2 * DEG_TO_RAD));
    const double dp3 = 0.266 * (c[2] * (119.0 * DEG_TO_RAD));
    const double dp4 = 0.202 * (c[3] * (893.3 * DEG_TO_RAD));

    // Jupiter's periodic term, degrees per century.
    const double aj = (T * 38.394 + 133.91) * DEG_TO_RAD;
    double sj;
    double cj;
    cr_sincos(aj, &sj, &cj);
    const double dq = -0.00155 * sj + (0.3315 - T * 0.00155) * (cj * (38.394 * DEG_TO_RAD));

    ArgumentRates r{};
    // Degrees per century, then radians.
    r.L = (((36000.0 + 0.768925) + T * (2.0 * 0.0003025)) +
           (-1.47194e-05 + T * (2.0 * 1.09972e-05))) *
          DEG_TO_RAD;
    // The sum dp1 + dp2 + dp3 is in arc-seconds, hence the division by 3600 before it joins the
    // degrees. dp4 stays out: it belongs to the longitude alone.
    r.g = ((99.0 * 360.0 + 359.04975) - T * (T * (3.0 * 3.333333333e-06) + 2.0 * 0.00015) +
           (T * (2.0 * 0.000143333333) + 0.0015963889) + ((dp1 + dp2) + dp3) / 3600.0) *
          DEG_TO_RAD;
    // Whole turns must stay in a rate, although an angle may drop them: the first entry is 415 *
    // 360 + 72.35 = 149472.35 degrees per century, not 72.35. The initializer is positional,
    // Mercury to Saturn, and only Jupiter's entry takes the periodic dq.
    r.planets = PlanetAnomalies{(415.0 * 360.0 + 72.35) * DEG_TO_RAD,
                                (162.0 * 360.0 + 197.493) * DEG_TO_RAD,
                                (53.0 * 360.0 + 59.977) * DEG_TO_RAD,
                                ((8.0 * 360.0 + 154.583) + dq) * DEG_TO_RAD,
                                (3.0 * 360.0 + 141.794) * DEG_TO_RAD};
    r.D = ((1236.0 * 360.0 + 307.11421667) -
           T * (2.0 * 0.00143611111111 - T * (3.0 * 1.88888888889e-06))) *
          DEG_TO_RAD;
    r.l = ((1325.0 * 360.0 + 198.84910833) + T * (T * (3.0 * 1.43889e-05) + 2.0 * 0.0091916667)) *
          DEG_TO_RAD;
    r.F = ((1342.0 * 360.0 + 82.02515) - T * (T * (3.0 * 3.333333333e-07) + 2.0 * 0.003211111111)) *
          DEG_TO_RAD;
    r.L_minus_Omega =
        ((105.0 * 360.0 + 134.9109333333) - T * (T * (3.0 * 2.222222222e-06) + 2.0 * 0.001775277778)) *
        DEG_TO_RAD;
    // Negative near T = 0, about -1934.142 degrees per century: the node moves backwards, so
    // subtracting this rate from that of the longitude makes the difference run faster.
    r.Omega = (T * (T * (3.0 * 2.222e-06) + 2.0 * 0.00207778) - (5.0 * 360.0 + 134.142008333)) *
              DEG_TO_RAD;
    // Arc-seconds per century, then degrees, then radians.
    r.epsilon = (-(T * (T * (-3.0 * 0.008) + 2.0 * 0.0059) + 46.845) / 3600.0) * DEG_TO_RAD;
    // Left in arc-seconds, unlike the other fields, because ecliptic_rates_of adds it to the other
    // longitude terms before one common conversion to radians.
    r.long_period = ((dp3 + dp2) + dp1) + dp4;
    return r;
}

// Size of the stack arrays in add_group_rate, which does not check its count: no group of the
// tables may have more terms than this.
constexpr std::size_t LARGEST_GROUP = 45;

// The rate of one planet's group of terms amplitude * cos(phase * DEG_TO_RAD - n g_p - m g):
// the sum of amplitude * sin(argument) * (n dg_p + m dg), in the unit of the amplitude
// per century.
template <typename Amplitude>
double add_group_rate(double sum, TermGroup group, std::span<const std::int16_t> planet_mult,
                      std::span<const std::int16_t> sun_mult, std::span<const Amplitude> amplitude,
                      std::span<const double> phase, double g_p, double g, double dg_p,
                      double dg) {
    double argument[LARGEST_GROUP] = {};
    double rate[LARGEST_GROUP] = {};
    const std::size_t count = group.end - group.first;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = group.first + k;
        const double u = phase[i] * DEG_TO_RAD;
        const double n = static_cast<double>(planet_mult[i]);
        const double m = static_cast<double>(sun_mult[i]);
        argument[k] = (u - n * g_p) - m * g;
        // This is the argument's rate with its sign reversed. The derivative of the cosine brings
        // a second minus, the two cancel, and the sum below adds sine * amplitude * rate. For n =
        // 2 and m = -1 the rate is 2 dg_p - dg.
        rate[k] = n * dg_p + m * dg;
    }
    double sine[LARGEST_GROUP];
    cr_sin_array(argument, sine, count);
    for (std::size_t k = 0; k < count; ++k) {
        // Adds onto the sum passed in, not onto a subtotal of the group, so the rounding follows
        // one running sum through all groups. table_rates adds in the same order and grouping,
        // which its bit-for-bit agreement depends on.
        sum = sum + (sine[k] * static_cast<double>(amplitude[group.first + k])) * rate[k];
    }
    return sum;
}

// Serves longitude and radius alike: both use the multiples lon_planet_mult and lon_sun_mult, and
// differ only in amplitude and phase. The result has the amplitude's unit per century.
template <typename Amplitude>
double longitude_radius_table_rate(std::span<const Amplitude> amplitude,
                                   std::span<const double> phase, const SunOfDate& s,
                                   const ArgumentRates& r) {
    const auto add = [&](double sum, TermGroup group, double g_p, double dg_p) {
        return add_group_rate<Amplitude>(sum, group, lon_planet_mult, lon_sun_mult, amplitude,
                                         phase, g_p, s.g, dg_p, r.g);
    };
    double sum = 0.0;
    // The order of the groups is part of the result, since floating-point addition is not
    // associative. It must stay that of lon_groups, which table_rates walks with Mercury as planet
    // 0.
    sum = add(sum, LON_MERCURY_TERMS, s.planets.mercury, r.planets.mercury);
    sum = add(sum, LON_VENUS_TERMS, s.planets.venus, r.planets.venus);
    sum = add(sum, LON_MARS_TERMS, s.planets.mars, r.planets.mars);
    sum = add(sum, LON_JUPITER_TERMS, s.planets.jupiter, r.planets.jupiter);
    sum = add(sum, LON_SATURN_TERMS, s.planets.saturn, r.planets.saturn);
    return sum;
}

// The latitude has no Mercury group, so the sum starts at Venus; the block path expresses the same
// by passing 1 as table_rates' first planet.
double latitude_table_rate(const SunOfDate& s, const ArgumentRates& r) {
    const auto add = [&](double sum, TermGroup group, double g_p, double dg_p) {
        return add_group_rate<double>(sum, group, lat_planet_mult, lat_sun_mult, lat_amplitude,
                                      lat_phase, g_p, s.g, dg_p, r.g);
    };
    double sum = 0.0;
    sum = add(sum, LAT_VENUS_TERMS, s.planets.venus, r.planets.venus);
    sum = add(sum, LAT_MARS_TERMS, s.planets.mars, r.planets.mars);
    sum = add(sum, LAT_JUPITER_TERMS, s.planets.jupiter, r.planets.jupiter);
    sum = add(sum, LAT_SATURN_TERMS, s.planets.saturn, r.planets.saturn);
    return sum;
}

// Rates of the true longitude lambda, the latitude beta (radians per century) and
// log10 R (per century).
struct EclipticRates {
    double lambda;
    double beta;
    double log10_R;
};

// The rates of the planetary sums: of longitude (arc-seconds per century), of radius
// (1e-9 of log10 R per century) and of latitude (arc-seconds per century).
struct PlanetRates {
    double longitude;
    double radius;
    double latitude;
};

// Takes the planetary sums ready-made, so that the one-date path and the block path share all the
// remaining arithmetic and can differ only in how those sums were gathered.
EclipticRates ecliptic_rates_of(const SunOfDate& s, const ArgumentRates& r,
                                const PlanetRates& planet_rates) {
    const double T = s.T;
    const double g = s.g;

    // Multiples of g: sines and cosines of g, 2g, 3g, 4g.
    const double multiple[4] = {g, g * 2.0, g * 3.0, g * 4.0};
    double sg[4];
    double cg[4];
    cr_sin_array(multiple, sg, 4);
    cr_cos_array(multiple, cg, 4);

    // The Moon's nine arguments of longitude and radius, and their rates.
    const double D3 = s.D * 3.0;
    const double D_minus_l = s.D - s.l;
    const double moon[9] = {s.D,       D3,        s.D + s.l,         D_minus_l,
                            D3 - s.l,  s.D + g,   s.D - g,           D_minus_l - g,
                            s.L_minus_Omega * 2.0};
    // Entry k is the derivative of moon[k], and lon_coefficient and rad_coefficient below use the
    // same index: the four arrays must be reordered together.
    const double moon_rate[9] = {r.D,       r.D * 3.0, r.D + r.l,         r.D - r.l,
                                 r.D * 3.0 - r.l,      r.D + r.g,         r.D - r.g,
                                 (r.D - r.l) - r.g,    r.L_minus_Omega * 2.0};
    double sm[9];
    double cm[9];
    cr_sin_array(moon, sm, 9);
    cr_cos_array(moon, cm, 9);

    // The Moon's seven arguments of latitude, and their rates.
    const double F_node = s.F - s.L_minus_Omega * 2.0;
    const double dF_node = r.F - r.L_minus_Omega * 2.0;
    const double lat[7] = {s.F, s.F + s.l, s.F - s.l, F_node, F_node - s.l, s.F + g, s.F - g};
    const double lat_rate[7] = {r.F,     r.F + r.l, r.F - r.l, dF_node,
                                dF_node - r.l, r.F + r.g, r.F - r.g};
    double cb[7];
    // Cosines suffice here because the Moon's latitude terms are sines; its radius terms are
    // cosines and need the sines sm, its longitude terms the cosines cm.
    cr_cos_array(lat, cb, 7);

    // Longitude, arc-seconds per century.
    const double e1 = 6909.794 - T * (T * 0.021 + 17.274);
    const double e2 = 72.334 - T * 0.362;
    const double e3 = 1.05 - T * 0.008;
    const double de1 = -(T * (2.0 * 0.021) + 17.274);
    // Product rule on e1 sin g + e2 sin 2g + e3 sin 3g + 0.017 sin 4g: each of the first three
    // gives the slope of its coefficient times the sine, plus the coefficient times the cosine and
    // the multiple of dg. The last coefficient is constant and gives one part only.
    const double d_centre =
        (((de1 * sg[0] + e1 * (cg[0] * r.g)) + (-0.362 * sg[1] + e2 * (cg[1] * (2.0 * r.g)))) +
         (-0.008 * sg[2] + e3 * (cg[2] * (3.0 * r.g)))) +
        0.017 * (cg[3] * (4.0 * r.g));
    const double lon_coefficient[9] = {6.466, 0.013, 0.177, -0.425, 0.039,
                                       -0.064, 0.172, -0.013, -0.013};
    double d_moon = 0.0;
    for (std::size_t k = 0; k < 9; ++k) d_moon = d_moon + lon_coefficient[k] * (cm[k] * moon_rate[k]);
    const double d_planets = planet_rates.longitude;
    const double d_s = ((d_centre + d_planets) + d_moon) + r.long_period;
    const double d_lambda = r.L + d_s * ARCSEC_TO_RAD;

    // Latitude, arc-seconds per century.
    const double lat_coefficient[7] = {0.577, 0.016, -0.047, 0.021, 0.005, 0.005, 0.005};
    double d_mb = 0.0;
    for (std::size_t k = 0; k < 7; ++k) d_mb = d_mb + lat_coefficient[k] * (cb[k] * lat_rate[k]);
    const double d_pb = planet_rates.latitude;
    const double cs = latitude_sin_coefficient(T);
    const double cc = latitude_cos_coefficient(T);
    const double d_cs = 0.0345 - T * (2.0 * 0.00077);
    const double d_cc = T * (2.0 * 0.00286) + 0.01058;
    double s_lo;
    double c_lo;
    cr_sincos(s.lambda - s.Omega, &s_lo, &c_lo);
    // Needs the finished d_lambda, so the longitude comes first. The planetary sum enters with a
    // minus; the rest differentiates cs sin(lambda) + cc cos(lambda) - 0.01914 sin(lambda -
    // Omega), where the last angle moves at d_lambda - r.Omega.
    const double d_b = (d_mb - d_pb) + (((d_cs * s.sin_lambda + cs * (s.cos_lambda * d_lambda)) +
                                         (d_cc * s.cos_lambda - cc * (s.sin_lambda * d_lambda))) +
                                        (-0.01914) * (c_lo * (d_lambda - r.Omega)));

    // log10 R per century.
    const double a1 = T * (T * 2.2e-08 + 1.8182e-05) + (-0.007273841);
    const double a2 = T * 4.57e-07 + (-9.1374e-05);
    const double a3 = T * 1.1e-08 + (-1.446e-06);
    // The series has cosines of the multiples of g, so the sine parts are subtracted. The 4g term
    // is added instead because its coefficient, -2.5e-08, is itself negative. The leading
    // -1.52e-07 is the slope of a term linear in T.
    const double d_E = (((-1.52e-07 + ((T * (2.0 * 2.2e-08) + 1.8182e-05) * cg[0] -
                                       a1 * (sg[0] * r.g))) +
                         (4.57e-07 * cg[1] - a2 * (sg[1] * (2.0 * r.g)))) +
                        (1.1e-08 * cg[2] - a3 * (sg[2] * (3.0 * r.g)))) +
                       (sg[3] * (4.0 * r.g)) * 2.5e-08;
    const double rad_coefficient[9] = {13384.0, 30.0, 370.0, -1332.0, 80.0,
                                       -140.0,  360.0, -30.0, 30.0};
    double d_SM = 0.0;
    for (std::size_t k = 0; k < 9; ++k) d_SM = d_SM - rad_coefficient[k] * (sm[k] * moon_rate[k]);
    const double d_S = planet_rates.radius;
    // The table and the Moon's coefficients count in units of 1e-09 of log10 R: 13384 stands for
    // 1.3384e-05.
    const double d_A = d_E + (d_S + d_SM) * 1e-09;
    const double c_s = radius_sin_coefficient(T);
    const double c_c = radius_cos_coefficient(T);
    const double d_c_s = T * (2.0 * 0.00023) + 0.00035;
    const double d_c_c = T * (2.0 * 0.00054) + (-2e-05);
    const double d_log10_R = d_A + ((d_c_s * sg[0] + c_s * (cg[0] * r.g)) -
                                    (d_c_c * cg[0] - c_c * (sg[0] * r.g))) *
                                       ARCSEC_TO_RAD;

    // Only beta is converted here: d_lambda is already in radians and log10 R has no angular unit.
    return EclipticRates{d_lambda, d_b * ARCSEC_TO_RAD, d_log10_R};
}

EclipticRates ecliptic_rates(const SunOfDate& s, const ArgumentRates& r) {
    const PlanetRates planet_rates{
        longitude_radius_table_rate<double>(lon_amplitude, lon_phase, s, r),
        longitude_radius_table_rate<std::int16_t>(rad_amplitude, rad_phase, s, r),
        latitude_table_rate(s, r)};
    return ecliptic_rates_of(s, r, planet_rates);
}

// The common frame's rates from those of the theory: R = 10^log10 R, AU per century.
SunEclipticRates common_rates(const SunOfDate& s, const ArgumentRates& r, const EclipticRates& e) {
    return SunEclipticRates{(LN10 * s.R) * e.log10_R, e.lambda, e.beta, r.epsilon};
}

// The rates of one table's sums for n dates, term by term as add_group_rate adds them:
// sum[d] over the terms of (sine * amplitude) * (n dg_p + m dg), in index order from 0.
template <typename Amplitude>
void table_rates(std::span<const TermGroup> groups, int first_planet,
                 std::span<const std::int16_t> planet_mult, std::span<const std::int16_t> sun_mult,
                 std::span<const Amplitude> amplitude, const ArgumentRates* r,
                 const double* sine, std::size_t n, double* sum) {
    double dg_p[THEORY_BLOCK];
    for (std::size_t d = 0; d < n; ++d) sum[d] = 0.0;
    int planet = first_planet;
    for (const TermGroup group : groups) {
        for (std::size_t d = 0; d < n; ++d) {
            const PlanetAnomalies& p = r[d].planets;
            // Indexed by planet, which rises by one per group, so this order must match that of
            // the groups from first_planet on.
            const double rates[5] = {p.mercury, p.venus, p.mars, p.jupiter, p.saturn};
            dg_p[d] = rates[planet];
        }
        for (std::size_t i = group.first; i < group.end; ++i) {
            const double n_i = static_cast<double>(planet_mult[i]);
            const double m_i = static_cast<double>(sun_mult[i]);
            const double a = static_cast<double>(amplitude[i]);
            // The n sines of term i lie side by side: with n = 8, term 2 occupies elements 16 to
            // 23. The dates can therefore run in the inner loop while each sum[d] still receives
            // its terms in index order.
            const double* const s = sine + i * n;
            for (std::size_t d = 0; d < n; ++d) {
                const double rate = n_i * dg_p[d] + m_i * r[d].g;
                sum[d] = sum[d] + (s[d] * a) * rate;
            }
        }
        ++planet;
    }
}

}  // namespace

// Has no far-date test of its own; frame_state makes that test before calling it.
void sun_ecliptic_state(double jd, SunEcliptic* ecliptic, SunEclipticRates* rates) {
    const SunOfDate s = sun_theory_of_date(jd);
    const ArgumentRates r = argument_rates(s.T);
    *ecliptic = sun_ecliptic(jd, s);
    *rates = common_rates(s, r, ecliptic_rates(s, r));
}

void sun_ecliptic_states_block(const double* jd, const SunOfDate* s, const double* planet_sine,
                               std::size_t n, SunEcliptic* ecliptic, SunEclipticRates* rates) {
    n = n < THEORY_BLOCK ? n : THEORY_BLOCK;
    ArgumentRates r[THEORY_BLOCK]{};
    for (std::size_t d = 0; d < n; ++d) r[d] = argument_rates(s[d].T);
    double lon[THEORY_BLOCK];
    double rad[THEORY_BLOCK];
    double lat[THEORY_BLOCK];
    table_rates<double>(detail::lon_groups, 0, lon_planet_mult, lon_sun_mult, lon_amplitude, r,
                        planet_sine, n, lon);
    // The radius sines follow the longitude's and the latitude's follow both: with n = 8 and 120
    // terms in each of the first two tables, they start at elements 960 and 1920.
    table_rates<std::int16_t>(detail::lon_groups, 0, lon_planet_mult, lon_sun_mult,
                              rad_amplitude, r, planet_sine + LON_TERM_COUNT * n, n, rad);
    table_rates<double>(detail::lat_groups, 1, lat_planet_mult, lat_sun_mult, lat_amplitude, r,
                        planet_sine + 2 * LON_TERM_COUNT * n, n, lat);
    for (std::size_t d = 0; d < n; ++d) {
        const EclipticRates e = ecliptic_rates_of(s[d], r[d], PlanetRates{lon[d], rad[d], lat[d]});
        ecliptic[d] = sun_ecliptic(jd[d], s[d]);
        rates[d] = common_rates(s[d], r[d], e);
    }
}

void frame_state(double jd, const FrameRow& row, Vector3* position, Vector3* velocity) {
    // Tested before the theory is evaluated, so a far date costs no series and both outputs are
    // still written.
    if (is_far_date(jd)) {
        *position = far_date_vector();
        *velocity = far_date_vector();
        return;
    }
    SunEcliptic s{};
    SunEclipticRates r{};
    sun_ecliptic_state(jd, &s, &r);
    // The rates in r are still per Julian century at this point.
    row.state(s, r, position, velocity);
}

// Computes the position as well and drops it, so the velocity is exactly the one frame_state
// gives.
Vector3 frame_velocity(double jd, const FrameRow& row) {
    Vector3 position{};
    Vector3 velocity{};
    frame_state(jd, row, &position, &velocity);
    return velocity;
}

}  // namespace suncoord::detail

namespace suncoord {

Vector3 sun_velocity(double jd, Frame frame) {
    return detail::frame_velocity(jd, detail::frame_row(frame));
}

}  // namespace suncoord

namespace suncoord::detail {

Vector3 sun_velocity_of_date(double jd) { return frame_velocity(jd, frame_row(Frame::date)); }

Vector3 sun_velocity_b1950(double jd) { return frame_velocity(jd, frame_row(Frame::b1950)); }

Vector3 sun_rectangular_velocity(double jd) {
    return frame_velocity(jd, frame_row(Frame::classic));
}

Vector3 sun_velocity_ecliptic_j2000(double jd) {
    return frame_velocity(jd, frame_row(Frame::ecliptic_j2000));
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
