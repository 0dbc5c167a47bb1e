// SPDX-License-Identifier: MIT
// cr_exp10 against MPFR's mpfr_exp10 rounded to binary64: special values, the exact
// powers, every integer of the range, random arguments of every binade, the published
// hardest-to-round arguments and the doubles about the overflow and underflow thresholds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "mpfr_reference.hpp"
#include "suncoord/internal.hpp"

namespace {

using suncoord::detail::cr_exp10;
using suncoord_test::bits;
using suncoord_test::from_bits;
using suncoord_test::MpfrDouble;

// The arguments of `xs` whose result differs from MPFR's, by cr_exp10 or by
// cr_exp10_array (on the path SUNCOORD_SIMD forces; with `arrays`), at most `shown` of
// them printed.
std::size_t count_mismatches(const std::vector<double>& xs, int shown = 10, bool arrays = true) {
    MpfrDouble mpfr;
    std::vector<double> lanes(xs.size());
    if (arrays) {
        suncoord::detail::cr_exp10_array(xs.data(), lanes.data(), xs.size());
    }
    std::size_t wrong = 0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        const double x = xs[k];
        const double expected = mpfr(mpfr_exp10, x);
        const double got_by[2] = {cr_exp10(x), lanes[k]};
        for (int by = 0; by < (arrays ? 2 : 1); ++by) {
            const double got = got_by[by];
            if (bits(got) != bits(expected) && !(std::isnan(got) && std::isnan(expected))) {
                if (static_cast<int>(wrong) < shown) {
                    std::printf("cr_exp10%s(%a) = %a, MPFR %a\n", by == 1 ? "_array" : "", x,
                                got, expected);
                }
                ++wrong;
            }
        }
    }
    return wrong;
}

// count arguments: a binade 2^e <= |x| < 2^(e+1) for e from -60 to 8 and a sign, then a
// significand, uniformly; and every fourth uniformly over [-330, 315] (overflow,
// subnormals and zero included).
std::vector<double> random_arguments(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> binade(-60, 8);
    std::uniform_int_distribution<std::uint64_t> significand(0, (std::uint64_t{1} << 52) - 1);
    std::uniform_real_distribution<double> span(-330.0, 315.0);
    std::vector<double> xs;
    xs.reserve(count);
    for (std::size_t j = 0; j < count; ++j) {
        if (j % 4 == 3) {
            xs.push_back(span(random));
            continue;
        }
        const int e = binade(random);
        const std::uint64_t sign = (random() & 1u) << 63;
        const double x = from_bits(sign | (static_cast<std::uint64_t>(e + 1023) << 52) |
                                   significand(random));
        xs.push_back(x);
    }
    return xs;
}

// The hexadecimal doubles of a data file, one a line; '#' starts a comment.
std::vector<double> read_arguments(const std::string& name) {
    std::ifstream in(std::string(SUNCOORD_MATH_TEST_DATA) + "/" + name);
    std::vector<double> xs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        xs.push_back(std::strtod(line.c_str(), nullptr));
    }
    return xs;
}

TEST(Exp10, SpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(cr_exp10(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(cr_exp10(-std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(bits(cr_exp10(inf)), bits(inf));
    EXPECT_EQ(bits(cr_exp10(-inf)), bits(0.0));  // +0, not -0
    EXPECT_EQ(bits(cr_exp10(0.0)), bits(1.0));
    EXPECT_EQ(bits(cr_exp10(-0.0)), bits(1.0));
    EXPECT_EQ(bits(cr_exp10(0x1p-1074)), bits(1.0));
    EXPECT_EQ(bits(cr_exp10(-0x1p-1074)), bits(1.0));
    EXPECT_EQ(bits(cr_exp10(std::numeric_limits<double>::max())), bits(inf));
    EXPECT_EQ(bits(cr_exp10(-std::numeric_limits<double>::max())), bits(0.0));
    EXPECT_EQ(bits(cr_exp10(1e-300)), bits(1.0));
}

// 10^0 .. 10^22 are doubles: the result is exact (the literals are the compiler's
// correctly rounded reading, exact here). 10^23 lies halfway between two doubles: the
// even one, which is also the literal 1e23.
TEST(Exp10, ExactPowersOfTen) {
    const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23};
    for (int n = 0; n <= 23; ++n) {
        EXPECT_EQ(bits(cr_exp10(n)), bits(powers[n])) << "n = " << n;
    }
    EXPECT_EQ(bits(cr_exp10(23.0)), bits(0x1.52d02c7e14af6p+76));
    EXPECT_EQ(bits(cr_exp10(-1.0)), bits(0.1));
    EXPECT_EQ(bits(cr_exp10(308.0)), bits(1e308));
    EXPECT_EQ(bits(cr_exp10(-308.0)), bits(1e-308));  // subnormal
    EXPECT_EQ(bits(cr_exp10(-323.0)), bits(1e-323));
}

TEST(Exp10, EveryIntegerAndHalfIntegerOfTheRange) {
    std::vector<double> xs;
    for (int n = -700; n <= 700; ++n) {
        xs.push_back(n / 2.0);
    }
    EXPECT_EQ(count_mismatches(xs), 0u);
}

TEST(Exp10, MillionRandomArgumentsOfEveryBinade) {
    const std::vector<double> xs = random_arguments(1000000, 20261220);
    EXPECT_EQ(count_mismatches(xs), 0u) << "of " << xs.size();
}

// V. Lefevre's hardest-to-round arguments of 10^x in double (exp10_hard_cases.txt).
TEST(Exp10, PublishedHardestToRoundArguments) {
    const std::vector<double> xs = read_arguments("exp10_hard_cases.txt");
    ASSERT_GE(xs.size(), 200u);
    EXPECT_EQ(count_mismatches(xs, 50), 0u) << "of " << xs.size();
}

// The doubles about each threshold where the result changes kind, found here with MPFR:
// the last finite result, the first subnormal one, the last nonzero one, and the last
// argument below 1 whose result is not 1 on either side of 0. 2000 doubles about each.
TEST(Exp10, ThresholdsOfOverflowUnderflowAndOne) {
    MpfrDouble mpfr;
    // The double nearest `low` of those on the side of `high` where pred holds, by
    // bisection; pred(low) is false, pred(high) true, both of one sign.
    auto boundary = [&](double low, double high, auto pred) {
        while (true) {
            const double middle = low / 2 + high / 2;
            if (middle == low || middle == high) {
                return high;
            }
            (pred(middle) == pred(low) ? low : high) = middle;
        }
    };
    const double last_finite_next = boundary(300.0, 320.0, [&](double x) {
        return std::isinf(mpfr(mpfr_exp10, x));
    });
    EXPECT_TRUE(std::isinf(mpfr(mpfr_exp10, last_finite_next)));
    const double subnormal_start = boundary(-320.0, -300.0, [&](double x) {
        return mpfr(mpfr_exp10, x) >= 0x1p-1022;
    });
    const double zero_start = boundary(-330.0, -320.0, [&](double x) {
        return mpfr(mpfr_exp10, x) > 0.0;
    });
    const double one_positive = boundary(0x1p-60, 0x1p-50, [&](double x) {
        return mpfr(mpfr_exp10, x) > 1.0;
    });
    const double one_negative = boundary(-0x1p-50, -0x1p-60, [&](double x) {
        return mpfr(mpfr_exp10, x) < 1.0;
    });
    std::vector<double> xs;
    for (double centre :
         {last_finite_next, subnormal_start, zero_start, one_positive, one_negative}) {
        double up = centre;
        double down = centre;
        for (int j = 0; j < 1000; ++j) {
            xs.push_back(up);
            xs.push_back(down);
            up = std::nextafter(up, 1e9);
            down = std::nextafter(down, -1e9);
        }
    }
    EXPECT_EQ(count_mismatches(xs), 0u);
    // The published thresholds (exp10_hard_cases.txt) are those found here: the first
    // argument whose result is +inf, the last one whose result is 0.
    EXPECT_EQ(last_finite_next, 0x1.34413509f79ffp+8);
    EXPECT_EQ(std::nextafter(zero_start, -400.0), -0x1.439b746e36b53p+8);
}

// Subnormal results: 10^5 random arguments where 10^x < 2^-1022.
TEST(Exp10, RandomSubnormalResults) {
    std::mt19937_64 random(1074);
    std::uniform_real_distribution<double> span(-323.7, -307.6);
    std::vector<double> xs;
    for (int j = 0; j < 100000; ++j) {
        xs.push_back(span(random));
    }
    EXPECT_EQ(count_mismatches(xs), 0u);
}

// 10^8 random arguments as above, on six threads, by cr_exp10 (the arrays: the unit
// tests on each path, and tests/math/lanes_test.cpp against cr_exp10).
TEST(Exp10Sweep, HundredMillionRandomArguments) {
    constexpr int THREADS = 6;
    constexpr std::size_t PER_THREAD = 100000000 / THREADS + 1;
    std::vector<std::size_t> wrong(THREADS, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t, &wrong] {
            for (std::size_t done = 0; done < PER_THREAD; done += 1000000) {
                wrong[static_cast<std::size_t>(t)] += count_mismatches(
                    random_arguments(1000000, 0x5eedu + static_cast<std::uint64_t>(t) * 7919u + done),
                    10, false);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::size_t total = 0;
    for (std::size_t w : wrong) {
        total += w;
    }
    EXPECT_EQ(total, 0u);
}

}  // namespace
