// SPDX-License-Identifier: MIT
// Correctly rounded elementary functions of the theory: each returns the
// double nearest the exact value (ties to even) for every double argument,
// the same bits on every platform and compiler. They use double and integer
// arithmetic only (no platform libm, no long double, no fused multiply-add),
// keep no state and allocate nothing: safe from any thread.
#ifndef SUNCOORD_MATH_CORRECTLY_ROUNDED_HPP
#define SUNCOORD_MATH_CORRECTLY_ROUNDED_HPP

namespace suncoord {

// cr_sin, cr_cos: sine and cosine of x radians, any double.
//   x        radians; no range limit (exact argument reduction up to DBL_MAX)
//   returns  sin x, cos x correctly rounded; sin(-0) = -0; NaN for +-inf
//            and NaN
double cr_sin(double x);
double cr_cos(double x);

// cr_sincos: *s = cr_sin(x) and *c = cr_cos(x), bit for bit, with one
// argument reduction for both.
void cr_sincos(double x, double* s, double* c);

}  // namespace suncoord

#endif
