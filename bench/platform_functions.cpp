// SPDX-License-Identifier: MIT
// For the bench only: cr_sin, cr_cos, cr_sincos and cr_exp10 taken from the
// platform's libm, so that suncoord_bench_platform times the same code with
// the platform's sin, cos and pow in place of the library's correctly
// rounded functions. Its tables are not the library's.
#include <cmath>
#include <cstddef>

#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

double cr_sin(double x) { return std::sin(x); }

double cr_cos(double x) { return std::cos(x); }

void cr_sincos(double x, double* s, double* c) {
    *s = std::sin(x);
    *c = std::cos(x);
}

void cr_sin_array(const double* x, double* y, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        y[k] = cr_sin(x[k]);
    }
}

void cr_cos_array(const double* x, double* y, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        y[k] = cr_cos(x[k]);
    }
}

void cr_sincos_array(const double* x, double* s, double* c, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        const double v = x[k];
        s[k] = cr_sin(v);
        c[k] = cr_cos(v);
    }
}

double cr_exp10(double x) { return std::pow(10.0, x); }

}  // namespace suncoord::detail
