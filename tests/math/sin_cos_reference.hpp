// SPDX-License-Identifier: MIT
// The helpers of the sine and cosine tests: MPFR's value by function name,
// random doubles of every binade, the data files of arguments.
#ifndef SUNCOORD_TESTS_MATH_SIN_COS_REFERENCE_HPP
#define SUNCOORD_TESTS_MATH_SIN_COS_REFERENCE_HPP

#include "mpfr_reference.hpp"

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
    static thread_local MpfrDouble mpfr;
    switch (f) {
        case MathFunction::sin: return mpfr(mpfr_sin, x);
        case MathFunction::cos: return mpfr(mpfr_cos, x);
        case MathFunction::exp10: return mpfr(mpfr_exp10, x);
    }
    return 0.0;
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
