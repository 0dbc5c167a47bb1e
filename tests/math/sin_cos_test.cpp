// SPDX-License-Identifier: MIT
// cr_sin, cr_cos, cr_sincos and their arrays against MPFR, bit for bit: special values,
// published values, the published hardest-to-round arguments, the doubles
// nearest multiples of pi/2 over the whole range, random doubles of every
// binade, and the fast path's error bound; the accurate path's two precisions
// alone, its rounding test, and how often it retries.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sin_cos_reference.hpp"
#include "suncoord/internal.hpp"
#include "suncoord/math/sin_cos_detail.hpp"

namespace {

using namespace suncoord_test;
using suncoord::detail::cr_cos;
using suncoord::detail::cr_cos_array;
using suncoord::detail::cr_sin;
using suncoord::detail::cr_sin_array;
using suncoord::detail::cr_sincos;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Checks sin, cos and sincos of x against MPFR; false (with a failure) on
// a difference.
bool check_against_mpfr(double x) {
    const double s = cr_sin(x);
    const double c = cr_cos(x);
    double s2 = 0.0;
    double c2 = 0.0;
    cr_sincos(x, &s2, &c2);
    double s3 = 0.0;
    double c3 = 0.0;
    cr_sin_array(&x, &s3, 1);
    cr_cos_array(&x, &c3, 1);
    double s4 = 0.0;
    double c4 = 0.0;
    suncoord::detail::cr_sincos_array(&x, &s4, &c4, 1);
    const double rs = mpfr_reference(MathFunction::sin, x);
    const double rc = mpfr_reference(MathFunction::cos, x);
    const bool ok = same_double(s, rs) && same_double(c, rc) && same_double(s2, s) &&
                    same_double(c2, c) && same_double(s3, s) && same_double(c3, c) &&
                    same_double(s4, s) && same_double(c4, c);
    if (!ok) {
        ADD_FAILURE() << std::hexfloat << "x = " << x << ": cr_sin " << s << " (MPFR " << rs
                      << "), cr_cos " << c << " (MPFR " << rc << "), cr_sincos " << s2 << ", "
                      << c2 << ", cr_sin_array " << s3 << ", cr_cos_array " << c3
                      << ", cr_sincos_array " << s4 << ", " << c4;
    }
    return ok;
}

TEST(CorrectlyRoundedSinCos, SpecialValues) {
    struct Case {
        double x;
        double sin;
        double cos;
    };
    const double tiny = std::numeric_limits<double>::denorm_min();
    const Case cases[] = {
        {0.0, 0.0, 1.0},
        {-0.0, -0.0, 1.0},
        {tiny, tiny, 1.0},
        {-tiny, -tiny, 1.0},
        {DBL_MIN, DBL_MIN, 1.0},
        {-DBL_MIN, -DBL_MIN, 1.0},
        {0x1p-30, 0x1p-30, 1.0},
        {INF, NaN, NaN},
        {-INF, NaN, NaN},
        {NaN, NaN, NaN},
        {-NaN, NaN, NaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.x);
        const double s = cr_sin(c.x);
        const double co = cr_cos(c.x);
        EXPECT_TRUE(same_double(s, c.sin)) << std::hexfloat << s;
        EXPECT_TRUE(same_double(co, c.cos)) << std::hexfloat << co;
        if (c.sin == c.sin) {
            EXPECT_EQ(std::signbit(s), std::signbit(c.sin));
        }
        double s2 = 1.0;
        double c2 = 1.0;
        cr_sincos(c.x, &s2, &c2);
        EXPECT_TRUE(same_double(s2, s));
        EXPECT_TRUE(same_double(c2, co));
    }
}

// Values published elsewhere, then the edges of the paths against MPFR.
TEST(CorrectlyRoundedSinCos, PublishedValuesAndPathEdges) {
    // sin(10^22) = -0.8522008497671888017727... (K. C. Ng, "Argument
    // reduction for huge arguments: good to the last bit", 1992).
    EXPECT_EQ(cr_sin(1e22), -0.8522008497671888);
    // 6381956970095103 * 2^797, the double nearest a multiple of pi/2
    // (J.-M. Muller, Elementary Functions): cos = -4.6871659242546277e-19.
    const double closest = std::ldexp(6381956970095103.0, 797);
    EXPECT_EQ(cr_cos(closest), -4.6871659242546277e-19);
    EXPECT_EQ(cr_sin(closest), 1.0);
    const double edges[] = {0x1p-27, 0x1p-26, 0x1.921fb54442d18p-1, 0x1.921fb54442d18p+0,
                            0x1p20, 0x1p52, 0x1p53, 0x1p63, 0x1p64, 1e22, closest, DBL_MAX,
                            3.141592653589793, 1.0, 2.0, 1e300};
    for (const double e : edges) {
        for (const double x : {std::nextafter(e, 0.0), e, std::nextafter(e, INF)}) {
            check_against_mpfr(x);
            check_against_mpfr(-x);
        }
    }
}

// The rotation to the ecliptic of J2000.0 turns by the obliquity's cosine
// and sine, the constants of frames/ecliptic.hpp.
TEST(CorrectlyRoundedSinCos, ObliquityOfJ2000) {
    const double e = suncoord::detail::J2000_OBLIQUITY;
    EXPECT_EQ(cr_cos(e), suncoord::detail::COS_J2000_OBLIQUITY);
    EXPECT_EQ(cr_sin(e), suncoord::detail::SIN_J2000_OBLIQUITY);
    EXPECT_EQ(mpfr_reference(MathFunction::cos, e), suncoord::detail::COS_J2000_OBLIQUITY);
    EXPECT_EQ(mpfr_reference(MathFunction::sin, e), suncoord::detail::SIN_J2000_OBLIQUITY);
}

void check_hard_cases(const char* file, std::size_t at_least) {
    const std::vector<double> xs = read_doubles(std::string(SUNCOORD_MATH_TEST_DATA) + "/" + file);
    ASSERT_GE(xs.size(), at_least) << file;
    for (const double x : xs) {
        check_against_mpfr(x);
        check_against_mpfr(-x);
    }
}

TEST(CorrectlyRoundedSinCos, PublishedHardestToRoundArguments) {
    check_hard_cases("sin_hard_cases.txt", 150);
    check_hard_cases("cos_hard_cases.txt", 150);
}

// The double nearest k pi/2 and its two neighbours, for k drawn over every
// magnitude up to the top of the range (k pi/2 <= DBL_MAX), the nearest
// double computed by MPFR with 1,300 bits of pi.
TEST(CorrectlyRoundedSinCos, DoublesNearestMultiplesOfHalfPi) {
    std::mt19937_64 rng(27);
    mpfr_t half_pi, k, product;
    mpfr_inits2(1300, half_pi, k, product, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(half_pi, MPFR_RNDN);
    mpfr_div_2ui(half_pi, half_pi, 1, MPFR_RNDN);
    int count = 0;
    int retried = 0;
    for (int bits = 1; bits <= 1023; ++bits) {
        for (int sample = 0; sample < 4; ++sample) {
            // k: a random integer of exactly `bits` bits, 63 bits at a time.
            mpfr_set_ui(k, 0, MPFR_RNDN);
            for (int pos = 0; pos < bits; pos += 63) {
                const int width = bits - pos < 63 ? bits - pos : 63;
                std::uint64_t chunk = (rng() >> 1) & ((std::uint64_t{1} << width) - 1);
                if (pos + width == bits) {
                    chunk |= std::uint64_t{1} << (width - 1);
                }
                mpfr_t part;
                mpfr_init2(part, 64);
                mpfr_set_ui(part, static_cast<unsigned long>(chunk), MPFR_RNDN);
                mpfr_mul_2si(part, part, pos, MPFR_RNDN);
                mpfr_add(k, k, part, MPFR_RNDN);
                mpfr_clear(part);
            }
            mpfr_mul(product, k, half_pi, MPFR_RNDN);
            const double x = mpfr_get_d(product, MPFR_RNDN);
            if (!std::isfinite(x)) {
                continue;
            }
            for (const double y : {std::nextafter(x, 0.0), x, std::nextafter(x, INF)}) {
                check_against_mpfr(y);
                check_against_mpfr(-y);
                ++count;
                // The accurate path, where its result is smallest: decided at 252 bits
                // or on its retry.
                for (const auto& checked : {suncoord::detail::trig_detail::accurate_sin_checked(y),
                                            suncoord::detail::trig_detail::accurate_cos_checked(y)}) {
                    EXPECT_NE(checked.bits, 0) << std::hexfloat << y;
                    retried += checked.bits == 508 ? 1 : 0;
                }
            }
        }
    }
    mpfr_clears(half_pi, k, product, static_cast<mpfr_ptr>(nullptr));
    EXPECT_GT(count, 12000);
    std::printf("doubles nearest multiples of pi/2: %d, accurate path retried %d times\n",
                count, retried);
}

// Arrays of every length to 100 (chunks and their edges), of arguments of every kind
// mixed: every element as MPFR's sine or cosine, nothing written past the end, and the
// same in place.
TEST(CorrectlyRoundedSinCos, ArraysOfEveryLength) {
    std::mt19937_64 rng(31);
    std::uniform_real_distribution<double> theory(-3000.0, 3000.0);
    std::vector<double> pool = {0.0, -0.0, INF, -INF, NaN, DBL_MIN, DBL_TRUE_MIN, DBL_MAX,
                                0x1p-27, 0x1.fffffffffffffp-28, 0x1.921fb54442d18p-1,
                                0x1.921fb54442d19p-1, 0x1p20, 0x1.fffffffffffffp19,
                                0x1.921fb54442d18p+0, 0x1.921fb54442d18p+1};
    for (const char* file : {"cos_hard_cases.txt", "sin_hard_cases.txt"}) {
        const std::vector<double> hard =
            read_doubles(std::string(SUNCOORD_MATH_TEST_DATA) + "/" + file);
        pool.insert(pool.end(), hard.begin(), hard.begin() + 40);
    }
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    for (std::size_t length = 0; length <= 100; ++length) {
        SCOPED_TRACE(length);
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<double> x(length);
            for (double& v : x) {
                const int kind = static_cast<int>(rng() % 4);
                v = kind == 0 ? pool[pick(rng)]
                    : kind == 1 ? random_double_any_binade(rng)
                                : theory(rng);
            }
            for (const MathFunction f : {MathFunction::sin, MathFunction::cos}) {
                const auto array = f == MathFunction::sin ? cr_sin_array : cr_cos_array;
                std::vector<double> y(length + 1, 1234.5);
                array(x.data(), y.data(), length);
                EXPECT_EQ(1234.5, y[length]);
                std::vector<double> in_place = x;
                array(in_place.data(), in_place.data(), length);
                for (std::size_t k = 0; k < length; ++k) {
                    const double expected = mpfr_reference(f, x[k]);
                    ASSERT_TRUE(same_double(expected, y[k]))
                        << math_function_name(f) << std::hexfloat << " of x[" << k
                        << "] = " << x[k] << ": " << y[k] << ", MPFR " << expected;
                    ASSERT_TRUE(same_double(expected, in_place[k]))
                        << math_function_name(f) << " in place, element " << k;
                }
            }
            // Both at once: into two arrays, and with either of them x itself.
            std::vector<double> s(length + 1, 1234.5);
            std::vector<double> c(length + 1, 1234.5);
            suncoord::detail::cr_sincos_array(x.data(), s.data(), c.data(), length);
            EXPECT_EQ(1234.5, s[length]);
            EXPECT_EQ(1234.5, c[length]);
            std::vector<double> s_in_place = x;
            std::vector<double> c_apart(length);
            suncoord::detail::cr_sincos_array(s_in_place.data(), s_in_place.data(), c_apart.data(),
                                      length);
            std::vector<double> c_in_place = x;
            std::vector<double> s_apart(length);
            suncoord::detail::cr_sincos_array(c_in_place.data(), s_apart.data(), c_in_place.data(),
                                      length);
            for (std::size_t k = 0; k < length; ++k) {
                const double sine = mpfr_reference(MathFunction::sin, x[k]);
                const double cosine = mpfr_reference(MathFunction::cos, x[k]);
                ASSERT_TRUE(same_double(sine, s[k]))
                    << std::hexfloat << "cr_sincos_array's sine of x[" << k << "] = " << x[k];
                ASSERT_TRUE(same_double(cosine, c[k]))
                    << std::hexfloat << "cr_sincos_array's cosine of x[" << k << "] = " << x[k];
                ASSERT_TRUE(same_double(sine, s_in_place[k])) << "sines in place, element " << k;
                ASSERT_TRUE(same_double(cosine, c_apart[k])) << "sines in place, element " << k;
                ASSERT_TRUE(same_double(sine, s_apart[k])) << "cosines in place, element " << k;
                ASSERT_TRUE(same_double(cosine, c_in_place[k]))
                    << "cosines in place, element " << k;
            }
        }
    }
}

// 10^6 random doubles per function, every binade alike, in shards.
class RandomEveryBinade : public testing::TestWithParam<int> {};

TEST_P(RandomEveryBinade, SameAsMpfr) {
    std::mt19937_64 rng(1000 + static_cast<unsigned>(GetParam()));
    int failures = 0;
    for (int i = 0; i < 125000 && failures < 10; ++i) {
        if (!check_against_mpfr(random_double_any_binade(rng))) {
            ++failures;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomEveryBinade, testing::Range(0, 8));

// 10^8 random doubles per function (label sweep): a third of every binade,
// two thirds where the theory's angles are, below 2^30 in magnitude.
class RandomSweep : public testing::TestWithParam<int> {};

TEST_P(RandomSweep, SameAsMpfr) {
    std::mt19937_64 rng(5000 + static_cast<unsigned>(GetParam()));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int failures = 0;
    for (int i = 0; i < 1562500 && failures < 10; ++i) {
        double x;
        if (i % 3 == 0) {
            x = random_double_any_binade(rng);
        } else {
            x = std::ldexp(unit(rng), static_cast<int>(rng() % 31)) * ((rng() & 1) != 0 ? -1.0 : 1.0);
        }
        if (!check_against_mpfr(x)) {
            ++failures;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomSweep, testing::Range(0, 64));

// The fast path's approximation against MPFR with 300 bits: within its
// bound wherever it answers.
TEST(CorrectlyRoundedSinCos, FastPathWithinItsBound) {
    std::mt19937_64 rng(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    mpfr_t a, exact, approx;
    mpfr_inits2(300, a, exact, approx, static_cast<mpfr_ptr>(nullptr));
    double worst = 0.0;
    // First the largest error a search of 4.8 10^7 arguments found, 2^-69.48 (the
    // cosine of 0x1.8d3e6faa94d9ap+20), then random arguments.
    for (int i = -1; i < 200000; ++i) {
        const double x = i < 0        ? 0x1.8d3e6faa94d9ap+20
                         : i % 2 == 0 ? random_double_any_binade(rng)
                                      : std::ldexp(unit(rng), static_cast<int>(rng() % 40) - 5);
        if (!std::isfinite(x) || std::fabs(x) < suncoord::detail::trig_detail::COS_IS_ONE_BELOW) {
            continue;
        }
        const auto fast = suncoord::detail::trig_detail::fast_sin_cos(x);
        if (!fast.ok) {
            continue;
        }
        for (int f = 0; f < 2; ++f) {
            const suncoord::detail::dd::DoubleDouble v = f == 0 ? fast.sin : fast.cos;
            mpfr_set_d(a, x, MPFR_RNDN);
            if (f == 0) {
                mpfr_sin(exact, a, MPFR_RNDN);
            } else {
                mpfr_cos(exact, a, MPFR_RNDN);
            }
            mpfr_set_d(approx, v.hi, MPFR_RNDN);
            mpfr_add_d(approx, approx, v.lo, MPFR_RNDN);
            mpfr_sub(approx, approx, exact, MPFR_RNDN);
            mpfr_div(approx, approx, exact, MPFR_RNDN);
            const double relative = std::fabs(mpfr_get_d(approx, MPFR_RNDN));
            worst = relative > worst ? relative : worst;
        }
    }
    mpfr_clears(a, exact, approx, static_cast<mpfr_ptr>(nullptr));
    EXPECT_LE(worst, suncoord::detail::trig_detail::FAST_PATH_BOUND);
    std::printf("fast path: largest relative error 2^%.2f (bound 2^%.0f)\n", std::log2(worst),
                std::log2(suncoord::detail::trig_detail::FAST_PATH_BOUND));
}

// The accurate path alone, on random doubles of every binade.
TEST(CorrectlyRoundedSinCos, AccuratePathAlone) {
    std::mt19937_64 rng(41);
    int failures = 0;
    for (int i = 0; i < 20000 && failures < 10; ++i) {
        const double x = random_double_any_binade(rng);
        if (!std::isfinite(x) || std::fabs(x) < suncoord::detail::trig_detail::SIN_IS_X_BELOW) {
            continue;
        }
        const double s = suncoord::detail::trig_detail::accurate_sin(x);
        const double c = suncoord::detail::trig_detail::accurate_cos(x);
        if (!same_double(s, mpfr_reference(MathFunction::sin, x)) ||
            !same_double(c, mpfr_reference(MathFunction::cos, x))) {
            ADD_FAILURE() << std::hexfloat << x;
            ++failures;
        }
    }
}

namespace accurate_path {

using suncoord::detail::trig_detail::accurate_at;
using suncoord::detail::trig_detail::AccurateResult;

constexpr int NARROW = 252;  // the accurate path's fraction bits, then on a retry
constexpr int WIDE = 508;

std::vector<double> published_hard_cases() {
    std::vector<double> xs;
    for (const char* file : {"sin_hard_cases.txt", "cos_hard_cases.txt"}) {
        const std::vector<double> list =
            read_doubles(std::string(SUNCOORD_MATH_TEST_DATA) + "/" + file);
        xs.insert(xs.end(), list.begin(), list.end());
    }
    return xs;
}

// Where sin x or cos x lies between doubles, by MPFR with 700 bits: its distances from
// the nearest midpoint and from the nearest double in ulps of the result, and the
// exponent of that ulp (ulp = 2^ulp_exponent).
struct Placement {
    double to_midpoint;
    double to_double;
    long ulp_exponent;
};

Placement placement(bool sine, double x) {
    mpfr_t a, y, whole;
    mpfr_inits2(700, a, y, whole, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(a, x, MPFR_RNDN);
    if (sine) {
        mpfr_sin(y, a, MPFR_RNDN);
    } else {
        mpfr_cos(y, a, MPFR_RNDN);
    }
    mpfr_abs(y, y, MPFR_RNDN);
    const long exponent = mpfr_get_exp(y);  // |y| in [2^(exp - 1), 2^exp): ulp 2^(exp - 53)
    mpfr_mul_2si(y, y, 53 - exponent, MPFR_RNDN);  // in ulps
    mpfr_frac(y, y, MPFR_RNDN);                     // above the double below, in [0, 1)
    mpfr_sub_d(whole, y, 0.5, MPFR_RNDN);
    mpfr_abs(whole, whole, MPFR_RNDN);
    const double to_midpoint = mpfr_get_d(whole, MPFR_RNDN);
    mpfr_ui_sub(whole, 1, y, MPFR_RNDN);
    const double to_double = mpfr_get_d(mpfr_cmp(whole, y) < 0 ? whole : y, MPFR_RNDN);
    mpfr_clears(a, y, whole, static_cast<mpfr_ptr>(nullptr));
    return {to_midpoint, to_double, exponent - 53};
}

// A huge argument reported as hard to round after the published lists:
// sin(0x1.6ac5b262ca1ffp+849) lies within 2^-69 of an ulp from a double (hard for the
// directed roundings). It and its neighbours, both signs, by every entry point and by
// each precision of the accurate path alone.
TEST(AccuratePath, HugeArgumentHardCaseAndNeighbours) {
    const double hard = 0x1.6ac5b262ca1ffp+849;
    const double neighbours[] = {std::nextafter(std::nextafter(hard, 0.0), 0.0),
                                 std::nextafter(hard, 0.0), hard, std::nextafter(hard, INF),
                                 std::nextafter(std::nextafter(hard, INF), INF)};
    EXPECT_LT(placement(true, hard).to_double, 0x1p-69);
    for (const double magnitude : neighbours) {
        for (const double x : {magnitude, -magnitude}) {
            SCOPED_TRACE(testing::Message() << std::hexfloat << x);
            check_against_mpfr(x);
            for (const bool sine : {true, false}) {
                const double expected =
                    mpfr_reference(sine ? MathFunction::sin : MathFunction::cos, x);
                for (const int bits : {NARROW, WIDE}) {
                    const AccurateResult r = accurate_at(x, sine, bits);
                    EXPECT_EQ(r.bits, bits);
                    EXPECT_TRUE(same_double(r.value, expected)) << std::hexfloat << r.value;
                }
            }
        }
    }
}

// Each precision alone against MPFR, with its rounding test deciding: the published hard
// cases, the double nearest a multiple of pi/2, the top of the range (where the window
// of 2/pi reaches its last words) and random doubles of every binade.
TEST(AccuratePath, EachPrecisionAloneSameAsMpfr) {
    std::vector<double> xs = published_hard_cases();
    const double closest = std::ldexp(6381956970095103.0, 797);
    for (const double x : {closest, DBL_MAX, std::nextafter(DBL_MAX, 0.0), 0x1p1023, 0x1p20,
                           0x1.921fb54442d19p-1, 0x1p-26, 0x1p-27}) {
        xs.push_back(x);
    }
    std::mt19937_64 rng(43);
    std::uniform_int_distribution<std::uint64_t> top_binade(0, (std::uint64_t{1} << 52) - 1);
    for (int i = 0; i < 500; ++i) {
        xs.push_back(double_of((std::uint64_t{0x7fe} << 52) | top_binade(rng)));
    }
    for (int i = 0; i < 3000; ++i) {
        const double x = random_double_any_binade(rng);
        if (std::isfinite(x) && std::fabs(x) >= suncoord::detail::trig_detail::SIN_IS_X_BELOW) {
            xs.push_back(x);
        }
    }
    int failures = 0;
    for (const double x : xs) {
        for (const bool sine : {true, false}) {
            const double expected = mpfr_reference(sine ? MathFunction::sin : MathFunction::cos, x);
            for (const int bits : {NARROW, WIDE}) {
                const AccurateResult r = accurate_at(x, sine, bits);
                if ((r.bits != bits || !same_double(r.value, expected)) && ++failures <= 10) {
                    ADD_FAILURE() << (sine ? "sin" : "cos") << std::hexfloat << "(" << x
                                  << ") at " << std::dec << bits << " bits: " << std::hexfloat
                                  << r.value << " (decided by " << std::dec << r.bits
                                  << "), MPFR " << std::hexfloat << expected;
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// The rounding test declines where, and only where, a midpoint between doubles lies
// within its half-width of the value: with a half-width of 2^-60 (far wider than the
// path's own), the declined arguments are those whose sine or cosine MPFR puts within
// 2^-60 of a midpoint.
TEST(AccuratePath, RoundingTestDeclinesExactlyNearMidpoints) {
    std::mt19937_64 rng(47);
    std::uniform_real_distribution<double> theory(-3000.0, 3000.0);
    int declined = 0;
    int decided = 0;
    for (const int bits : {NARROW, WIDE}) {
        const int error_log2 = bits - 60;
        const double width = std::ldexp(1.0, error_log2);  // units of 2^-bits
        for (int i = 0; i < 6000; ++i) {
            const double x = i % 2 == 0 ? theory(rng) : random_double_any_binade(rng);
            if (!std::isfinite(x) || std::fabs(x) < suncoord::detail::trig_detail::SIN_IS_X_BELOW) {
                continue;
            }
            for (const bool sine : {true, false}) {
                const Placement where = placement(sine, x);
                const double distance = std::ldexp(where.to_midpoint,
                                                   static_cast<int>(where.ulp_exponent) + bits);
                const AccurateResult r = accurate_at(x, sine, bits, error_log2);
                // The value is within the path's bound of the exact one.
                const double bound = std::ldexp(1.0, suncoord::detail::trig_detail::ACCURATE_ERROR_LOG2);
                if (distance > width + bound) {
                    EXPECT_EQ(r.bits, bits) << std::hexfloat << x;
                    ++decided;
                } else if (distance < width - bound) {
                    EXPECT_EQ(r.bits, 0) << std::hexfloat << x;
                    ++declined;
                }
            }
        }
    }
    EXPECT_GT(declined, 200);
    EXPECT_GT(decided, 10000);
    std::printf("rounding test of half-width 2^-60: %d declined, %d decided\n", declined, decided);
}

struct RetryCounts {
    long arguments = 0;
    long retried = 0;    // decided at 508 bits
    long undecided = 0;  // not even at 508 bits
    long failed = 0;
};

void count_retries(RetryCounts& counts, double x) {
    for (const bool sine : {true, false}) {
        const AccurateResult r = sine ? suncoord::detail::trig_detail::accurate_sin_checked(x)
                                      : suncoord::detail::trig_detail::accurate_cos_checked(x);
        ++counts.arguments;
        counts.retried += r.bits == WIDE ? 1 : 0;
        counts.undecided += r.bits == 0 ? 1 : 0;
        const double expected = mpfr_reference(sine ? MathFunction::sin : MathFunction::cos, x);
        if (!same_double(r.value, expected) && ++counts.failed <= 10) {
            ADD_FAILURE() << (sine ? "sin" : "cos") << std::hexfloat << "(" << x << ")";
        }
    }
}

// How many of the published hard cases the accurate path had to retry with 508 bits;
// none may stay undecided.
TEST(AccuratePath, RetriesOnPublishedHardCases) {
    RetryCounts counts;
    for (const double x : published_hard_cases()) {
        count_retries(counts, x);
        count_retries(counts, -x);
    }
    count_retries(counts, 0x1.6ac5b262ca1ffp+849);
    EXPECT_EQ(counts.undecided, 0);
    EXPECT_EQ(counts.failed, 0);
    std::printf("accurate path on the hard cases: %ld sines and cosines, %ld retried at 508 bits\n",
                counts.arguments, counts.retried);
}

// The same on 4 10^6 sines and cosines of random arguments (label sweep): a third of
// every binade, two thirds below 2^30, where the theory's angles are.
TEST(AccuratePathSweep, RetriesOnRandomArguments) {
    std::mt19937_64 rng(53);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    RetryCounts counts;
    while (counts.arguments < 4000000) {
        const long i = counts.arguments / 2;
        const double x = i % 3 == 0 ? random_double_any_binade(rng)
                                    : std::ldexp(unit(rng), static_cast<int>(rng() % 31));
        if (!std::isfinite(x) || std::fabs(x) < suncoord::detail::trig_detail::SIN_IS_X_BELOW) {
            continue;
        }
        count_retries(counts, x);
    }
    EXPECT_EQ(counts.undecided, 0);
    EXPECT_EQ(counts.failed, 0);
    std::printf("accurate path on random arguments: %ld sines and cosines, %ld retried at 508 "
                "bits\n",
                counts.arguments, counts.retried);
}

}  // namespace accurate_path

}  // namespace
