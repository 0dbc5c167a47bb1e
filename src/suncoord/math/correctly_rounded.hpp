// SPDX-License-Identifier: MIT
// Elementary functions of the library's own, correctly rounded: each returns the double
// nearest the exact value (ties to even) for every double argument, with the same bits
// on every platform. Thread-safe, no allocation, no errno.
#ifndef SUNCOORD_MATH_CORRECTLY_ROUNDED_HPP
#define SUNCOORD_MATH_CORRECTLY_ROUNDED_HPP

namespace suncoord {

// cr_exp10: 10^x. +inf for x above the overflow threshold (about 308.2547), subnormals
// and then +0 below about -307.65; 10^(+-0) = 1, 10^n exact for n = 0 .. 22;
// 10^+inf = +inf, 10^-inf = +0, NaN gives NaN.
double cr_exp10(double x);

}  // namespace suncoord

#endif
