// SPDX-License-Identifier: MIT
// The planetary sums against the golden traces, term by term. Each sum is,
// for each planet, a sum of harmonics a cos(n g_p + m g) + b sin(n g_p + m g)
// of the planet's and the Sun's mean anomalies, one for each row of the
// table (rows of one planet with the same n and m add up). The harmonics of
// the library's sums are read off a grid of anomalies by a discrete Fourier
// transform; those of the golden sums are fitted, by least squares, to the
// golden values of the 4060 days of both traces, computed apart from this
// code. The two must agree harmonic by harmonic, and the fitted harmonics
// must give back every golden value: so every row's multipliers, amplitude,
// phase and planet are pinned by the golden traces.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "sun/trace.hpp"
#include "support/exact.hpp"
#include "suncoord/internal.hpp"

namespace {

using namespace suncoord;
using namespace suncoord::detail;
using suncoord_test::same_double;

constexpr const char* PLANET_NAMES[] = {"mercury", "venus", "mars", "jupiter", "saturn"};
constexpr double PlanetAnomalies::*PLANET_FIELDS[] = {
    &PlanetAnomalies::mercury, &PlanetAnomalies::venus, &PlanetAnomalies::mars,
    &PlanetAnomalies::jupiter, &PlanetAnomalies::saturn};

// One harmonic of one planet: a cos(n g_p + m g) + b sin(n g_p + m g), n > 0.
struct Harmonic {
    int planet;  // index into PLANET_NAMES
    int n;
    int m;
    double a;
    double b;
};

using PlanetarySum = double (*)(PlanetAnomalies, double);

// The harmonics of one planet in the library's sum, from an N x N grid of
// its anomaly and the Sun's, the other planets' anomalies held fixed (their
// terms fall in the bins n = 0, which are not read). Exact for |n|, |m| <
// N / 2 up to rounding; a harmonic below 1e-9 is taken as absent.
std::vector<Harmonic> library_harmonics(PlanetarySum sum, int planet) {
    constexpr int N = 64;
    const double step = 2.0 * std::numbers::pi / N;
    const auto u = [](int i) { return static_cast<std::size_t>(i); };  // an index
    std::vector<std::complex<double>> root(N);  // exp(-i 2 pi q / N)
    for (int q = 0; q < N; ++q) {
        root[u(q)] = std::polar(1.0, -step * q);
    }
    // G[j][m]: the transform over the Sun's anomaly, for each planet anomaly.
    std::vector<std::vector<std::complex<double>>> G(N, std::vector<std::complex<double>>(N));
    for (int j = 0; j < N; ++j) {
        PlanetAnomalies planets{0.3, 1.1, 2.3, 4.2, 5.5};
        planets.*PLANET_FIELDS[planet] = step * j;
        double S[N];
        for (int k = 0; k < N; ++k) {
            S[k] = sum(planets, step * k);
        }
        for (int m = 0; m < N; ++m) {
            std::complex<double> total = 0.0;
            for (int k = 0; k < N; ++k) {
                total += S[k] * root[u((m * k) % N)];
            }
            G[u(j)][u(m)] = total;
        }
    }
    std::vector<Harmonic> found;
    for (int n = 1; n < N / 2; ++n) {
        for (int m = -(N / 2 - 1); m < N / 2; ++m) {
            std::complex<double> F = 0.0;
            for (int j = 0; j < N; ++j) {
                F += G[u(j)][u((m + N) % N)] * root[u((n * j) % N)];
            }
            F /= static_cast<double>(N * N);
            const double a = 2.0 * F.real();
            const double b = -2.0 * F.imag();
            if (std::hypot(a, b) > 1e-9) {
                found.push_back({planet, n, m, a, b});
            }
        }
    }
    return found;
}

std::vector<Harmonic> library_harmonics(PlanetarySum sum) {
    std::vector<Harmonic> all;
    for (int planet = 0; planet < 5; ++planet) {
        for (const Harmonic& h : library_harmonics(sum, planet)) {
            all.push_back(h);
        }
    }
    return all;
}

// The x minimising |A x - y| (A by columns, each of y.size() rows), by
// Householder reflections.
std::vector<double> least_squares(std::vector<std::vector<double>> A, std::vector<double> y) {
    const std::size_t rows = y.size();
    const std::size_t cols = A.size();
    std::vector<double> v(rows);
    for (std::size_t k = 0; k < cols; ++k) {
        double norm2 = 0.0;
        for (std::size_t i = k; i < rows; ++i) {
            norm2 += A[k][i] * A[k][i];
        }
        const double alpha = A[k][k] > 0.0 ? -std::sqrt(norm2) : std::sqrt(norm2);
        double v2 = 0.0;
        for (std::size_t i = k; i < rows; ++i) {
            v[i] = A[k][i] - (i == k ? alpha : 0.0);
            v2 += v[i] * v[i];
        }
        if (v2 == 0.0) {
            continue;
        }
        const auto reflect = [&](std::vector<double>& column) {
            double s = 0.0;
            for (std::size_t i = k; i < rows; ++i) {
                s += v[i] * column[i];
            }
            const double f = 2.0 * s / v2;
            for (std::size_t i = k; i < rows; ++i) {
                column[i] -= f * v[i];
            }
        };
        for (std::size_t j = k; j < cols; ++j) {
            reflect(A[j]);
        }
        reflect(y);
    }
    std::vector<double> x(cols);
    for (std::size_t k = cols; k-- > 0;) {
        double s = y[k];
        for (std::size_t j = k + 1; j < cols; ++j) {
            s -= A[j][k] * x[j];
        }
        x[k] = s / A[k][k];
    }
    return x;
}

// The days of both traces.
std::vector<suncoord_test::TraceLine> golden_days() {
    std::vector<suncoord_test::TraceLine> days;
    for (const suncoord_test::TraceFile& file : suncoord_test::TRACE_FILES) {
        for (const suncoord_test::TraceLine& t : suncoord_test::read_trace(file)) {
            days.push_back(t);
        }
    }
    return days;
}

// Fits the harmonics (n, m of each planet, as the library has them) to the
// golden field of both traces; expects each fitted coefficient within
// tolerance of the library's, and the fit to give back every golden value.
void expect_golden_harmonics(PlanetarySum sum, const std::string& field, double tolerance) {
    const std::vector<Harmonic> library = library_harmonics(sum);
    const std::vector<suncoord_test::TraceLine> days = golden_days();
    ASSERT_GE(days.size(), 4060u);
    std::vector<std::vector<double>> A(2 * library.size(), std::vector<double>(days.size()));
    std::vector<double> y(days.size());
    for (std::size_t d = 0; d < days.size(); ++d) {
        const PlanetAnomalies planets = days[d].planets();
        const double g = days[d]["g"];
        for (std::size_t h = 0; h < library.size(); ++h) {
            const double theta =
                library[h].n * (planets.*PLANET_FIELDS[library[h].planet]) + library[h].m * g;
            A[2 * h][d] = std::cos(theta);
            A[2 * h + 1][d] = std::sin(theta);
        }
        y[d] = days[d][field];
    }
    const std::vector<double> x = least_squares(A, y);
    for (std::size_t h = 0; h < library.size(); ++h) {
        const Harmonic& l = library[h];
        SCOPED_TRACE(testing::Message() << PLANET_NAMES[l.planet] << " n " << l.n << " m " << l.m);
        EXPECT_NEAR(x[2 * h], l.a, tolerance);
        EXPECT_NEAR(x[2 * h + 1], l.b, tolerance);
    }
    double worst = 0.0;
    for (std::size_t d = 0; d < days.size(); ++d) {
        double model = 0.0;
        for (std::size_t c = 0; c < A.size(); ++c) {
            model += x[c] * A[c][d];
        }
        worst = std::fmax(worst, std::fabs(model - y[d]));
    }
    EXPECT_LE(worst, tolerance) << "the harmonics leave part of the golden " << field;
}

TEST(PlanetarySums, LongitudeHarmonicsAreTheGoldenOnes) {
    expect_golden_harmonics(planet_longitude_perturbation, "planet_longitude_perturbation", 1e-11);
}

TEST(PlanetarySums, RadiusHarmonicsAreTheGoldenOnes) {
    expect_golden_harmonics(planet_radius_perturbation, "planet_radius_perturbation", 1e-9);
}

TEST(PlanetarySums, LatitudeHarmonicsAreTheGoldenOnes) {
    expect_golden_harmonics(planet_latitude_perturbation, "planet_latitude_perturbation", 1e-11);
}

// Every planet has terms in the longitude and the radius vector; Mercury
// has none in the latitude.
TEST(PlanetarySums, EachPlanetHasItsTerms) {
    for (int planet = 0; planet < 5; ++planet) {
        SCOPED_TRACE(PLANET_NAMES[planet]);
        EXPECT_FALSE(library_harmonics(planet_longitude_perturbation, planet).empty());
        EXPECT_FALSE(library_harmonics(planet_radius_perturbation, planet).empty());
        EXPECT_EQ(planet != 0, !library_harmonics(planet_latitude_perturbation, planet).empty());
    }
}

TEST(PlanetarySums, EachPlanetIsRead) {
    // A NaN anomaly reaches every sum that has terms of that planet; the
    // latitude has none of Mercury.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const double g = 6.1;
    const PlanetAnomalies given{1.78, 3.71, -0.71, 3.94, 3.06};
    for (int planet = 0; planet < 5; ++planet) {
        SCOPED_TRACE(PLANET_NAMES[planet]);
        PlanetAnomalies planets = given;
        planets.*PLANET_FIELDS[planet] = nan;
        EXPECT_TRUE(std::isnan(planet_longitude_perturbation(planets, g)));
        EXPECT_TRUE(std::isnan(planet_radius_perturbation(planets, g)));
        if (planet != 0) {
            EXPECT_TRUE(std::isnan(planet_latitude_perturbation(planets, g)));
        } else {
            EXPECT_TRUE(same_double(planet_latitude_perturbation(given, g),
                                    planet_latitude_perturbation(planets, g)));
            EXPECT_TRUE(same_double(sun_latitude(0.5, g, given, 0.9, 3.7, 4.7, 4.9, 0.2),
                                    sun_latitude(0.5, g, planets, 0.9, 3.7, 4.7, 4.9, 0.2)));
        }
    }
}

}  // namespace
