// SPDX-License-Identifier: MIT
// cr_sin, cr_cos, cr_sincos and cr_exp10 taken from MPFR (correctly rounded
// by MPFR's own algorithms), for the theory compiled a second time against
// them (test_mpfr_theory): the same formulas in the same double grouping,
// with sin, cos and 10^x from a source independent of src/suncoord/math.
#include <mpfr.h>

#include <cstddef>

#include "mpfr_reference.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

namespace {

double with_mpfr(suncoord_test::MpfrDouble::Function f, double x) {
    static thread_local suncoord_test::MpfrDouble mpfr;
    return mpfr(f, x);
}

}  // namespace

double cr_sin(double x) { return with_mpfr(mpfr_sin, x); }

double cr_cos(double x) { return with_mpfr(mpfr_cos, x); }

void cr_sincos(double x, double* s, double* c) {
    *s = with_mpfr(mpfr_sin, x);
    *c = with_mpfr(mpfr_cos, x);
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

double cr_exp10(double x) { return with_mpfr(mpfr_exp10, x); }

void cr_exp10_array(const double* x, double* y, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        y[k] = cr_exp10(x[k]);
    }
}

}  // namespace suncoord::detail
