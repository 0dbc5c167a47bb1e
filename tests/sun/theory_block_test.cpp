// SPDX-License-Identifier: MIT
// The theory over a block of dates gives each date the doubles of the one-date routines:
// every quantity of the theory of date, the position in every frame and the state (the
// position and the velocity), on dates near and far, NaN and the infinities, for blocks of
// 1, N - 1, N, N + 1 dates and more. ctest runs these on every path of vector lanes
// (SUNCOORD_SIMD).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "support/exact.hpp"
#include "suncoord/frames/frame_table.hpp"
#include "suncoord/position.hpp"
#include "suncoord/sun/frame_positions.hpp"
#include "suncoord/sun/theory_block.hpp"
#include "suncoord/sun/velocity.hpp"

namespace {

using suncoord::detail::SunOfDate;
using suncoord::detail::THEORY_BLOCK;
using suncoord::Vector3;
using suncoord_test::same_double;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Days from JD 2415020.0 to the first far date.
constexpr double FAR_DAYS = suncoord::FAR_CENTURIES * 36525.0;

// Dates of every kind: the classic span, its ends, the edges of the far dates, huge, tiny
// and signed zeros, NaN and the infinities; then random dates over +-4e8 days of J2000.0.
std::vector<double> dates(std::size_t random_count) {
    std::vector<double> jd = {2451545.0,
                              2415020.0,
                              2433282.423,
                              2460000.5,
                              0.0,
                              -0.0,
                              -1e-300,
                              5e-324,
                              1721423.5,
                              625307.5,
                              5373484.5,
                              2415020.0 + FAR_DAYS,
                              2415020.0 + FAR_DAYS - 1.0,
                              2415020.0 - FAR_DAYS,
                              2415020.0 - FAR_DAYS + 1.0,
                              1e15,
                              -1e15,
                              1e300,
                              -1e300,
                              std::numeric_limits<double>::max(),
                              INF,
                              -INF,
                              NaN,
                              -NaN};
    std::mt19937_64 random(20270105);
    std::uniform_real_distribution<double> days(-4e8, 4e8);
    for (std::size_t k = 0; k < random_count; ++k) jd.push_back(2451545.0 + days(random));
    return jd;
}

::testing::AssertionResult same_vector(const Vector3& expected, const Vector3& actual) {
    for (const auto member : {&Vector3::x, &Vector3::y, &Vector3::z}) {
        if (auto same = same_double(expected.*member, actual.*member); !same) return same;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult same_theory(const SunOfDate& e, const SunOfDate& a) {
    const double expected[] = {e.T, e.g, e.planets.mercury, e.planets.venus, e.planets.mars,
                               e.planets.jupiter, e.planets.saturn, e.D, e.l, e.F,
                               e.L_minus_Omega, e.Omega, e.lambda, e.R, e.sin_lambda,
                               e.cos_lambda, e.sin_beta, e.cos_beta, e.sin_epsilon,
                               e.cos_epsilon};
    const double actual[] = {a.T, a.g, a.planets.mercury, a.planets.venus, a.planets.mars,
                             a.planets.jupiter, a.planets.saturn, a.D, a.l, a.F,
                             a.L_minus_Omega, a.Omega, a.lambda, a.R, a.sin_lambda,
                             a.cos_lambda, a.sin_beta, a.cos_beta, a.sin_epsilon,
                             a.cos_epsilon};
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        if (auto same = same_double(expected[k], actual[k]); !same) {
            return same << " (quantity " << k << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Counts of dates: one, a block less one, a block, a block and one, and more.
constexpr std::size_t COUNTS[] = {1, THEORY_BLOCK - 1, THEORY_BLOCK, THEORY_BLOCK + 1,
                                  2 * THEORY_BLOCK + 3};

TEST(TheoryBlock, EveryQuantityIsTheOneDateTheorys) {
    const std::vector<double> jd = dates(2000);
    for (std::size_t n = 1; n <= THEORY_BLOCK; ++n) {
        for (std::size_t first = 0; first + n <= jd.size(); first += n) {
            SunOfDate block[THEORY_BLOCK];
            suncoord::detail::sun_theory_block(&jd[first], n, block);
            for (std::size_t d = 0; d < n; ++d) {
                ASSERT_TRUE(same_theory(suncoord::detail::sun_theory_of_date(jd[first + d]), block[d]))
                    << "jd " << jd[first + d] << ", date " << d << " of a block of " << n;
            }
        }
    }
}

TEST(TheoryBlock, PositionsInEveryFrameAreTheOneDateRoutines) {
    const std::vector<double> jd = dates(1000);
    for (const suncoord::detail::FrameRow& row : suncoord::detail::FRAME_TABLE) {
        SCOPED_TRACE(row.name);
        std::vector<std::size_t> counts(std::begin(COUNTS), std::end(COUNTS));
        counts.push_back(jd.size());
        for (const std::size_t count : counts) {
            for (std::size_t first = 0; first + count <= jd.size(); first += count) {
                std::vector<Vector3> positions(count);
                suncoord::detail::sun_coordinates_blocks(&jd[first], positions.data(), count, row.frame);
                for (std::size_t k = 0; k < count; ++k) {
                    ASSERT_TRUE(
                        same_vector(suncoord::detail::frame_position(jd[first + k], row), positions[k]))
                        << "jd " << jd[first + k] << ", " << k << " of " << count;
                }
            }
        }
    }
}

TEST(TheoryBlock, StatesInEveryFrameAreTheOneDateRoutines) {
    const std::vector<double> jd = dates(400);
    for (const suncoord::detail::FrameRow& row : suncoord::detail::FRAME_TABLE) {
        SCOPED_TRACE(row.name);
        std::vector<std::size_t> counts(std::begin(COUNTS), std::end(COUNTS));
        counts.push_back(jd.size());
        for (const std::size_t count : counts) {
            for (std::size_t first = 0; first + count <= jd.size(); first += count) {
                std::vector<Vector3> positions(count);
                std::vector<Vector3> velocities(count);
                suncoord::detail::sun_states_blocks(&jd[first], positions.data(), velocities.data(),
                                            count, row.frame);
                for (std::size_t k = 0; k < count; ++k) {
                    const double t = jd[first + k];
                    Vector3 p{};
                    Vector3 v{};
                    suncoord::detail::frame_state(t, row, &p, &v);
                    ASSERT_TRUE(same_vector(p, positions[k])) << "jd " << t;
                    ASSERT_TRUE(same_vector(v, velocities[k])) << "jd " << t;
                    // The state's doubles are those of the position and velocity routines
                    // (velocity.hpp): the block gives them too.
                    ASSERT_TRUE(same_vector(suncoord::detail::frame_position(t, row), positions[k]))
                        << "jd " << t;
                    ASSERT_TRUE(same_vector(suncoord::detail::frame_velocity(t, row), velocities[k]))
                        << "jd " << t;
                }
            }
        }
    }
}

}  // namespace
