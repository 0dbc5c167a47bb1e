// SPDX-License-Identifier: MIT
// Elementary functions of the library's own, correctly rounded: each returns the double
// nearest the exact value (ties to even) for every double argument, with the same bits
// on every platform. They use double and integer arithmetic only (no platform libm, no
// long double, no fused multiply-add). Thread-safe, no allocation, no errno.
#ifndef SUNCOORD_MATH_CORRECTLY_ROUNDED_HPP
#define SUNCOORD_MATH_CORRECTLY_ROUNDED_HPP

#include <cstddef>

namespace suncoord::detail {

// cr_exp10: 10^x. +inf for x above the overflow threshold (about 308.2547), subnormals
// and then +0 below about -307.65; 10^(+-0) = 1, 10^n exact for n = 0 .. 22;
// 10^+inf = +inf, 10^-inf = +0, NaN gives NaN.
double cr_exp10(double x);

// cr_exp10_array: y[k] = cr_exp10(x[k]) for k < count, bit for bit; y may be x. Many at
// once run faster than one by one.
void cr_exp10_array(const double* x, double* y, std::size_t count);

// cr_sin, cr_cos: sine and cosine of x radians, any double; exact argument reduction up
// to DBL_MAX. sin(+-0) = +-0, cos(+-0) = 1; +-inf and NaN give NaN.
double cr_sin(double x);
double cr_cos(double x);

// cr_sincos: *s = cr_sin(x) and *c = cr_cos(x), bit for bit, with one argument reduction
// for both.
void cr_sincos(double x, double* s, double* c);

// cr_sin_array, cr_cos_array: y[k] = cr_sin(x[k]) or cr_cos(x[k]) for k < count, bit
// for bit; y may be x. Many at once run faster than one by one.
void cr_sin_array(const double* x, double* y, std::size_t count);
void cr_cos_array(const double* x, double* y, std::size_t count);

// cr_sincos_array: s[k] = cr_sin(x[k]) and c[k] = cr_cos(x[k]) for k < count, bit for
// bit, one argument reduction for both; s and c are distinct arrays, either may be x.
void cr_sincos_array(const double* x, double* s, double* c, std::size_t count);

}  // namespace suncoord::detail

#endif
