// SPDX-License-Identifier: MIT
// The reference of the math tests: MPFR's correctly rounded functions, with
// the exponent range of binary64 so that subnormal results round as doubles
// do.
#ifndef SUNCOORD_TESTS_MATH_MPFR_REFERENCE_HPP
#define SUNCOORD_TESTS_MATH_MPFR_REFERENCE_HPP

#include <mpfr.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace suncoord_test {

enum class MathFunction { sin, cos, exp10 };

inline const char* math_function_name(MathFunction f) {
    switch (f) {
        case MathFunction::sin: return "sin";
        case MathFunction::cos: return "cos";
        case MathFunction::exp10: return "exp10";
    }
    return "?";
}

// The double nearest f(x) (ties to even), by MPFR.
inline double mpfr_reference(MathFunction f, double x) {
    static thread_local bool ready = false;
    if (!ready) {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        ready = true;
    }
    mpfr_t v;
    mpfr_init2(v, 53);
    mpfr_set_d(v, x, MPFR_RNDN);
    int ternary = 0;
    switch (f) {
        case MathFunction::sin: ternary = mpfr_sin(v, v, MPFR_RNDN); break;
        case MathFunction::cos: ternary = mpfr_cos(v, v, MPFR_RNDN); break;
        case MathFunction::exp10: ternary = mpfr_exp10(v, v, MPFR_RNDN); break;
    }
    ternary = mpfr_check_range(v, ternary, MPFR_RNDN);
    mpfr_subnormalize(v, ternary, MPFR_RNDN);
    const double r = mpfr_get_d(v, MPFR_RNDN);
    mpfr_clear(v);
    return r;
}

inline std::uint64_t bits_of(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

inline double double_of(std::uint64_t u) {
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

// Same bits, or both NaN.
inline bool same_double(double a, double b) {
    return bits_of(a) == bits_of(b) || (a != a && b != b);
}

// A double of a uniformly chosen binade (every exponent from the
// subnormals to the largest, either sign), its significand uniform.
inline double random_double_any_binade(std::mt19937_64& rng) {
    const std::uint64_t r = rng();
    const std::uint64_t exponent = (r >> 52) % 2047;  // 0 (subnormal) .. 2046
    const std::uint64_t sign = (r >> 63) << 63;
    return double_of(sign | (exponent << 52) | (rng() & 0xfffffffffffffULL));
}

// The doubles of a data file, one a line (decimal or hexadecimal, as
// strtod reads them), '#' lines left out.
inline std::vector<double> read_doubles(const std::string& path) {
    std::vector<double> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        out.push_back(std::strtod(line.c_str(), nullptr));
    }
    return out;
}

}  // namespace suncoord_test

#endif
