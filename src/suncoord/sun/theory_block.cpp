// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/sun/theory_block.hpp"

#include "suncoord/arguments/long_period.hpp"
#include "suncoord/arguments/lunar_arguments.hpp"
#include "suncoord/arguments/obliquity.hpp"
#include "suncoord/arguments/planet_arguments.hpp"
#include "suncoord/arguments/solar_arguments.hpp"
#include "suncoord/frames/frame_table.hpp"
#include "suncoord/frames/of_date.hpp"
#include "suncoord/math/correctly_rounded.hpp"
#include "suncoord/sun/latitude.hpp"
#include "suncoord/sun/longitude.hpp"
#include "suncoord/sun/radius.hpp"
#include "suncoord/sun/velocity.hpp"

namespace suncoord::detail {

namespace {

// Capacity of every working array below. A block may hold fewer dates, never more.
constexpr std::size_t N = THEORY_BLOCK;

// The rows of the block's cosine array: the planetary terms, cos g ... cos 4g, the Moon's
// nine arguments, the obliquity.
constexpr std::size_t COS_G = PLANET_TERMS;
// The offsets build on one another, so a group inserted here moves all later ones. The planetary
// rows must stay first: theory_block passes the start of the array to planet_term_arguments and
// planet_term_sums, and splits it at PLANET_TERMS * n.
constexpr std::size_t COS_MOON = COS_G + 4;
constexpr std::size_t COS_EPSILON = COS_MOON + 9;
constexpr std::size_t COS_ROWS = COS_EPSILON + 1;
// The rows of the block's sine array: sin g ... sin 4g, the Moon's nine arguments of
// longitude and seven of latitude, the obliquity.
constexpr std::size_t SIN_G = 0;
// Counted out, the sine rows start at 0, 4, 13 and 20, which makes 21 rows in all.
constexpr std::size_t SIN_MOON = SIN_G + 4;
constexpr std::size_t SIN_MOON_LATITUDE = SIN_MOON + 9;
constexpr std::size_t SIN_EPSILON = SIN_MOON_LATITUDE + 7;
constexpr std::size_t SIN_ROWS = SIN_EPSILON + 1;

// The block's working arrays, row by row: row r of date d at [r * n + d].
struct Work {
    // Julian centuries: JD 2451545.0 gives (2451545.0 - 2415020.0) / 36525.0 = 1.
    double T[N];
    double L[N];
    double g[N];
    PlanetAnomalies planets[N];
    double D[N];
    double l[N];
    double F[N];
    double L_minus_Omega[N];
    double Omega[N];
    double epsilon[N];
    double long_period[N];            // long_period_terms, arc-seconds
    // Holds the arguments first, then their sines in the same places. The stride is the current n,
    // not N, so the rows of a short block lie without gaps and one array call covers them: with n
    // = 3, row 2 of date 1 is at 7.
    double early_sine[5 * N];         // the long-period arguments' and Jupiter's
    double cosine[COS_ROWS * N];
    double sine[SIN_ROWS * N];
    double lon_sum[N];
    double rad_sum[N];
    double lat_sum[N];
    double lambda_sine[2 * N];        // lambda, lambda - Omega
    double lambda_cosine[N];
    double beta[2 * N];               // sine, cosine
};

// The theory of n dates into out; with planet_sine, the sines of the planetary terms'
// arguments there too, laid out as planet_term_arguments lays them out.
void theory_block(const double* jd, std::size_t n, Work& w, SunOfDate* out,
                  double* planet_sine = nullptr) {
    // Julian centuries from JD 2415020.0, and the long-period and Jupiter's arguments.
    for (std::size_t d = 0; d < n; ++d) w.T[d] = (jd[d] - 2415020.0) / 36525.0;
    // These five sines come before everything else because the Sun's mean anomaly, Jupiter's mean
    // anomaly and the long-period terms below are computed from them.
    for (std::size_t d = 0; d < n; ++d) {
        const LongPeriodArguments a = long_period_arguments(w.T[d]);
        w.early_sine[0 * n + d] = a.a150;
        w.early_sine[1 * n + d] = a.a20;
        w.early_sine[2 * n + d] = a.a119;
        w.early_sine[3 * n + d] = a.a893;
        w.early_sine[4 * n + d] = jupiter_periodic_argument(w.T[d]);
    }
    cr_sin_array(w.early_sine, w.early_sine, 5 * n);

    // Fundamental arguments, radians.
    for (std::size_t d = 0; d < n; ++d) {
        const double T = w.T[d];
        const double s150 = w.early_sine[0 * n + d];
        const double s20 = w.early_sine[1 * n + d];
        const double s119 = w.early_sine[2 * n + d];
        w.L[d] = sun_mean_longitude(T);
        // The sines s150, s20 and s119 are used again for long_period, so the anomaly and the
        // longitude rest on the same values.
        w.g[d] = sun_mean_anomaly_of(T, s150, s20, s119);
        w.planets[d] = PlanetAnomalies{mercury_mean_anomaly(T), venus_mean_anomaly(T),
                                       mars_mean_anomaly(T),
                                       jupiter_mean_anomaly_of(T, w.early_sine[4 * n + d]),
                                       saturn_mean_anomaly(T)};
        w.D[d] = moon_mean_elongation(T);
        w.l[d] = moon_mean_anomaly(T);
        w.F[d] = moon_argument_of_latitude(T);
        w.L_minus_Omega[d] = sun_minus_node(T);
        w.Omega[d] = moon_node_longitude(T);
        w.epsilon[d] = mean_obliquity(T);
        w.long_period[d] = long_period_terms_of(T, s150, s20, s119, w.early_sine[3 * n + d]);
    }

    // Every argument of the series, then their cosines and sines.
    planet_term_arguments(w.g, w.planets, n, w.cosine);
    // Fills the rows after the planetary ones. Arguments needed for both functions are stored
    // twice, since each array is later overwritten by its own results; the Moon's latitude
    // arguments go to the sine array only.
    for (std::size_t d = 0; d < n; ++d) {
        const double g = w.g[d];
        const double multiple[4] = {g, g * 2.0, g * 3.0, g * 4.0};
        double moon[9];
        moon_arguments(g, w.D[d], w.l[d], w.L_minus_Omega[d], moon);
        double moon_latitude[7];
        moon_latitude_arguments(g, w.F[d], w.l[d], w.L_minus_Omega[d], moon_latitude);
        for (std::size_t k = 0; k < 4; ++k) {
            w.cosine[(COS_G + k) * n + d] = multiple[k];
            w.sine[(SIN_G + k) * n + d] = multiple[k];
        }
        for (std::size_t k = 0; k < 9; ++k) {
            w.cosine[(COS_MOON + k) * n + d] = moon[k];
            w.sine[(SIN_MOON + k) * n + d] = moon[k];
        }
        for (std::size_t k = 0; k < 7; ++k) w.sine[(SIN_MOON_LATITUDE + k) * n + d] = moon_latitude[k];
        w.cosine[COS_EPSILON * n + d] = w.epsilon[d];
        w.sine[SIN_EPSILON * n + d] = w.epsilon[d];
    }
    // The planetary arguments exist only in w.cosine and are lost once the cosines replace them,
    // so their sines have to be taken in this same call. The remaining rows need cosines alone
    // here, as their sines come from w.sine.
    if (planet_sine != nullptr) {
        cr_sincos_array(w.cosine, planet_sine, w.cosine, PLANET_TERMS * n);
        cr_cos_array(w.cosine + PLANET_TERMS * n, w.cosine + PLANET_TERMS * n,
                     (COS_ROWS - PLANET_TERMS) * n);
    } else {
        cr_cos_array(w.cosine, w.cosine, COS_ROWS * n);
    }
    cr_sin_array(w.sine, w.sine, SIN_ROWS * n);
    // Needs the finished cosines, with the same stride n, and leaves one longitude, radius and
    // latitude sum for each date.
    planet_term_sums(w.cosine, n, w.lon_sum, w.rad_sum, w.lat_sum);

    // The true longitude, then its sine and cosine and that of lambda - Omega.
    for (std::size_t d = 0; d < n; ++d) {
        const auto sine = [&](std::size_t row) { return w.sine[row * n + d]; };
        const auto cosine = [&](std::size_t row) { return w.cosine[row * n + d]; };
        double moon_sine[9];
        double moon_cosine[9];
        for (std::size_t k = 0; k < 9; ++k) {
            moon_sine[k] = sine(SIN_MOON + k);
            moon_cosine[k] = cosine(COS_MOON + k);
        }
        const double centre =
            equation_of_center_of(w.T[d], sine(SIN_G), sine(SIN_G + 1), sine(SIN_G + 2),
                                  sine(SIN_G + 3));
        const double lambda = sun_true_longitude_of(w.L[d], centre, w.lon_sum[d],
                                                    moon_longitude_sum(moon_sine),
                                                    w.long_period[d]);
        SunOfDate& s = out[d];
        // Clears what an earlier block left in this element. The sines and cosines of lambda and
        // beta are filled in by the last loop, so the element is complete only when theory_block
        // returns.
        s = SunOfDate{};
        s.T = w.T[d];
        s.g = w.g[d];
        s.planets = w.planets[d];
        s.D = w.D[d];
        s.l = w.l[d];
        s.F = w.F[d];
        s.L_minus_Omega = w.L_minus_Omega[d];
        s.Omega = w.Omega[d];
        s.lambda = lambda;
        // Log10 R, then R in AU.
        const double elliptic =
            elliptic_log_radius_of(w.T[d], cosine(COS_G), cosine(COS_G + 1), cosine(COS_G + 2),
                                   cosine(COS_G + 3));
        // rad_sum and the Moon's sum go in unscaled, in units of 1e-9; sun_log_radius_of applies
        // the factor.
        const double log10_R = sun_log_radius_of(w.T[d], elliptic, w.rad_sum[d],
                                                 moon_radius_sum(moon_cosine), sine(SIN_G),
                                                 cosine(COS_G));
        s.R = cr_exp10(log10_R);
        s.sin_epsilon = sine(SIN_EPSILON);
        s.cos_epsilon = cosine(COS_EPSILON);
        // Arguments again, turned into sines and cosines in place after the loop. The latitude
        // needs all three results, which is why it waits for a second pass over the dates.
        w.lambda_sine[d] = lambda;
        w.lambda_sine[n + d] = lambda - w.Omega[d];
        w.lambda_cosine[d] = lambda;
    }
    cr_sin_array(w.lambda_sine, w.lambda_sine, 2 * n);
    cr_cos_array(w.lambda_cosine, w.lambda_cosine, n);

    // The latitude, then its sine and cosine.
    for (std::size_t d = 0; d < n; ++d) {
        double moon_latitude_sine[7];
        for (std::size_t k = 0; k < 7; ++k) {
            moon_latitude_sine[k] = w.sine[(SIN_MOON_LATITUDE + k) * n + d];
        }
        const double beta = sun_latitude_of(w.T[d], w.lat_sum[d],
                                            moon_latitude_sum(moon_latitude_sine),
                                            w.lambda_sine[d], w.lambda_cosine[d],
                                            w.lambda_sine[n + d]);
        // Stored twice, because one half is overwritten by its sine and the other by its cosine.
        w.beta[d] = beta;
        w.beta[n + d] = beta;
    }
    cr_sin_array(w.beta, w.beta, n);
    cr_cos_array(w.beta + n, w.beta + n, n);
    for (std::size_t d = 0; d < n; ++d) {
        SunOfDate& s = out[d];
        s.sin_lambda = w.lambda_sine[d];
        s.cos_lambda = w.lambda_cosine[d];
        s.sin_beta = w.beta[d];
        s.cos_beta = w.beta[n + d];
    }
}

}  // namespace

// Handles one block at most: with n above N only the first N elements of out are written, so a
// longer list must be split by the caller. Far dates are not singled out here, unlike in the two
// functions below.
void sun_theory_block(const double* jd, std::size_t n, SunOfDate* out) {
    Work w;
    theory_block(jd, n < N ? n : N, w, out);
}

void sun_coordinates_blocks(const double* jd, Vector3* positions, std::size_t count,
                            Frame frame) {
    const FrameRow& row = frame_row(frame);
    Work w;
    SunOfDate theory[N];
    for (std::size_t first = 0; first < count; first += N) {
        // The last block takes the remainder: a count of 2 * N + 3 runs as N, N and 3. A count of
        // zero never enters the loop.
        const std::size_t n = count - first < N ? count - first : N;
        theory_block(jd + first, n, w, theory);
        for (std::size_t d = 0; d < n; ++d) {
            const double t = jd[first + d];
            // The theory has already run for the whole block, far dates included, which keeps
            // index d the same in all arrays; for a far date its result is dropped and the fixed
            // vector stored instead.
            positions[first + d] =
                is_far_date(t) ? far_date_vector() : row.position(sun_ecliptic(t, theory[d]));
        }
    }
}

void sun_states_blocks(const double* jd, Vector3* positions, Vector3* velocities,
                       std::size_t count, Frame frame) {
    const FrameRow& row = frame_row(frame);
    Work w;
    SunOfDate theory[N];
    // Sized for the planetary rows alone and refilled for each block with the stride n of that
    // block.
    double planet_sine[PLANET_TERMS * N];
    SunEcliptic ecliptic[N];
    SunEclipticRates rates[N];
    for (std::size_t first = 0; first < count; first += N) {
        const std::size_t n = count - first < N ? count - first : N;
        theory_block(jd + first, n, w, theory, planet_sine);
        // Must follow theory_block for the same dates and the same n, since it reads both the
        // theory and the planetary sines just written.
        sun_ecliptic_states_block(jd + first, theory, planet_sine, n, ecliptic, rates);
        for (std::size_t d = 0; d < n; ++d) {
            // Position and velocity are replaced together, so a far date never pairs a marker
            // vector with a computed one.
            if (is_far_date(jd[first + d])) {
                positions[first + d] = far_date_vector();
                velocities[first + d] = far_date_vector();
            } else {
                row.state(ecliptic[d], rates[d], &positions[first + d], &velocities[first + d]);
            }
        }
    }
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
