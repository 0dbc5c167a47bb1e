// SPDX-License-Identifier: MIT
// The arrays' vector lanes against the scalar functions, bit for bit, on every path this
// processor runs (SUNCOORD_SIMD's names): the published hardest-to-round arguments and
// 10^6 random ones per function. Each path's fast path decides the same elements as the
// scalar chunks' and gives the same doubles there; what it leaves undecided goes to the
// scalar function, whose accurate path answers. Needs no MPFR: it runs in the cross
// builds under emulation too (the values against MPFR: test_math and test_mpfr_sample on
// each forced path).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "suncoord/math/correctly_rounded.hpp"
#include "suncoord/math/exp10_detail.hpp"
#include "suncoord/math/simd.hpp"
#include "suncoord/math/sin_cos_detail.hpp"

namespace {

using suncoord::detail::simd::Path;

std::uint64_t bits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

double from_bits(std::uint64_t u) {
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

std::vector<double> read_doubles(const std::string& name) {
    std::ifstream in(std::string(SUNCOORD_MATH_TEST_DATA) + "/" + name);
    std::vector<double> out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            out.push_back(std::strtod(line.c_str(), nullptr));
        }
    }
    return out;
}

enum class Function { sin, cos, exp10 };

const char* name_of(Function f) {
    return f == Function::sin ? "sin" : f == Function::cos ? "cos" : "exp10";
}

double scalar(Function f, double x) {
    return f == Function::sin   ? suncoord::detail::cr_sin(x)
           : f == Function::cos ? suncoord::detail::cr_cos(x)
                                : suncoord::detail::cr_exp10(x);
}

void array(Function f, const double* x, double* y, std::size_t n) {
    if (f == Function::sin) {
        suncoord::detail::cr_sin_array(x, y, n);
    } else if (f == Function::cos) {
        suncoord::detail::cr_cos_array(x, y, n);
    } else {
        suncoord::detail::cr_exp10_array(x, y, n);
    }
}

void fast_array(Path p, Function f, const double* x, double* y, unsigned char* decided,
                std::size_t n) {
    if (f == Function::exp10) {
        suncoord::detail::exp10_detail::fast_array_on(p, x, y, decided, n);
    } else {
        suncoord::detail::trig_detail::fast_array_on(p, f == Function::sin, x, y, decided, n);
    }
}

std::vector<Path> paths_run_here() {
    std::vector<Path> out;
    for (const Path p : {Path::scalar, Path::sse2, Path::avx2, Path::neon, Path::simd128}) {
        if (suncoord::detail::simd::runs(p)) {
            out.push_back(p);
        }
    }
    return out;
}

// Arguments of every kind: the theory's angles and powers, every binade, the doubles
// about multiples of pi/2 (where the reduction declines), special values.
std::vector<double> random_arguments(Function f, std::size_t count, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> angle(-3000.0, 3000.0);
    std::uniform_real_distribution<double> power(-0.02, 0.02);
    std::uniform_real_distribution<double> span(-330.0, 315.0);
    std::uniform_int_distribution<int> quarter(-700000, 700000);
    std::vector<double> xs(count);
    for (std::size_t k = 0; k < count; ++k) {
        const int kind = static_cast<int>(rng() % 8);
        const std::uint64_t r = rng();
        double x;
        if (kind == 0) {
            x = from_bits(r);  // any bits: NaNs, infinities, subnormals included
        } else if (kind == 1) {
            const std::uint64_t e = f == Function::exp10 ? 960 + (r >> 52) % 75 : 990 + (r >> 52) % 60;
            x = from_bits(((r >> 63) << 63) | (e << 52) | (rng() & 0xfffffffffffffULL));
        } else if (kind == 2 && f != Function::exp10) {
            // Within a few units of the double nearest a multiple of pi/2.
            const double m = quarter(rng) * 1.5707963267948966;
            x = from_bits(bits(m) + static_cast<std::uint64_t>(static_cast<int>(rng() % 9) - 4));
        } else if (f == Function::exp10) {
            x = kind < 5 ? power(rng) : span(rng);
        } else {
            x = angle(rng);
        }
        xs[k] = x;
    }
    return xs;
}

struct Counts {
    std::size_t undecided = 0;
    std::size_t failures = 0;
};

// Every path's fast path against the scalar chunks' (the same elements decided, the
// same doubles), each decided value the scalar function's, and the public array (on
// this process's path) the scalar function's, element by element.
Counts check(Function f, const std::vector<double>& xs) {
    const std::size_t n = xs.size();
    std::vector<double> expected(n);
    for (std::size_t k = 0; k < n; ++k) {
        expected[k] = scalar(f, xs[k]);
    }
    Counts counts;
    const auto same = [](double a, double b) { return bits(a) == bits(b) || (a != a && b != b); };
    std::vector<double> y(n);
    array(f, xs.data(), y.data(), n);
    for (std::size_t k = 0; k < n && counts.failures < 10; ++k) {
        if (!same(expected[k], y[k])) {
            ++counts.failures;
            ADD_FAILURE() << name_of(f) << " array on " << suncoord::detail::simd::name(suncoord::detail::simd::path())
                          << std::hexfloat << ", x = " << xs[k] << ": " << y[k] << ", scalar "
                          << expected[k];
        }
    }
    std::vector<unsigned char> scalar_decided(n);
    std::vector<double> scalar_y(n);
    fast_array(Path::scalar, f, xs.data(), scalar_y.data(), scalar_decided.data(), n);
    for (std::size_t k = 0; k < n; ++k) {
        counts.undecided += scalar_decided[k] == 0 ? 1 : 0;
    }
    for (const Path p : paths_run_here()) {
        std::vector<unsigned char> decided(n, 2);
        std::vector<double> v(n);
        fast_array(p, f, xs.data(), v.data(), decided.data(), n);
        std::size_t undecided = 0;
        for (std::size_t k = 0; k < n && counts.failures < 10; ++k) {
            undecided += decided[k] == 0 ? 1 : 0;
            const bool ok = decided[k] == scalar_decided[k] &&
                            (decided[k] == 0 || (same(v[k], scalar_y[k]) && same(v[k], expected[k])));
            if (!ok) {
                ++counts.failures;
                ADD_FAILURE() << name_of(f) << " lanes of " << suncoord::detail::simd::name(p) << std::hexfloat
                              << ", x = " << xs[k] << ": decided " << int{decided[k]} << " value "
                              << v[k] << "; scalar chunks: decided " << int{scalar_decided[k]}
                              << " value " << scalar_y[k] << "; scalar function " << expected[k];
            }
        }
        EXPECT_EQ(counts.undecided, undecided) << name_of(f) << " on " << suncoord::detail::simd::name(p);
    }
    return counts;
}

TEST(Lanes, PublishedHardestToRoundArgumentsAsTheScalarFunctions) {
    struct Case {
        Function f;
        const char* file;
    };
    for (const Case c : {Case{Function::sin, "sin_hard_cases.txt"},
                         Case{Function::cos, "cos_hard_cases.txt"},
                         Case{Function::exp10, "exp10_hard_cases.txt"}}) {
        std::vector<double> xs = read_doubles(c.file);
        ASSERT_GE(xs.size(), 150u) << c.file;
        const std::size_t published = xs.size();
        for (std::size_t k = 0; k < published; ++k) {
            xs.push_back(-xs[k]);
        }
        const Counts counts = check(c.f, xs);
        EXPECT_EQ(0u, counts.failures);
        // 45 or more identical bits after the rounding bit: within 2^-45 units of the last
        // place of a midpoint between doubles, or of a double. Near a midpoint no fast
        // path's rounding test (2^-68 or 2^-80, relative) can decide: every one goes to
        // the accurate path; near a double the fast path decides.
        std::printf("%s: %zu of %zu undecided by the fast path\n", name_of(c.f),
                    counts.undecided, xs.size());
        if (c.f == Function::exp10) {
            EXPECT_GT(counts.undecided, 0u);
            EXPECT_LT(counts.undecided, xs.size());
        } else {
            EXPECT_EQ(xs.size(), counts.undecided) << name_of(c.f);
        }
    }
}

TEST(Lanes, MillionRandomArgumentsAsTheScalarFunctions) {
    for (const Function f : {Function::sin, Function::cos, Function::exp10}) {
        const std::vector<double> xs = random_arguments(f, 1000000, 2027 + static_cast<std::uint64_t>(f));
        const Counts counts = check(f, xs);
        EXPECT_EQ(0u, counts.failures) << name_of(f);
        // A path that left its lanes undecided, or decided too many, would differ above.
        EXPECT_GT(counts.undecided, 0u) << name_of(f);
    }
}

// Arrays of every length to 40 (each path's last, partial group), in place too.
TEST(Lanes, EveryLengthAndInPlace) {
    const std::vector<double> pool = random_arguments(Function::sin, 64, 99);
    const std::vector<double> powers = random_arguments(Function::exp10, 64, 98);
    for (const Function f : {Function::sin, Function::cos, Function::exp10}) {
        const std::vector<double>& source = f == Function::exp10 ? powers : pool;
        for (std::size_t length = 0; length <= 40; ++length) {
            std::vector<double> x(source.begin(), source.begin() + static_cast<long>(length));
            std::vector<double> y(length + 1, 1234.5);
            array(f, x.data(), y.data(), length);
            EXPECT_EQ(1234.5, y[length]) << name_of(f) << " wrote past " << length;
            array(f, x.data(), x.data(), length);
            for (std::size_t k = 0; k < length; ++k) {
                const double want = scalar(f, source[k]);
                EXPECT_TRUE(bits(want) == bits(y[k]) || (want != want && y[k] != y[k]))
                    << name_of(f) << " length " << length << " element " << k;
                EXPECT_TRUE(bits(y[k]) == bits(x[k]) || (x[k] != x[k] && y[k] != y[k]))
                    << name_of(f) << " in place, length " << length << " element " << k;
            }
        }
    }
}

}  // namespace
