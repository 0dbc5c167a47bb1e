// SPDX-License-Identifier: MIT
// The two paths of the correctly rounded sine and cosine, for their own
// sources and the tests: the accurate path alone, and the fast path's
// approximation with its error bound.
#ifndef SUNCOORD_MATH_SIN_COS_DETAIL_HPP
#define SUNCOORD_MATH_SIN_COS_DETAIL_HPP

#include <cstddef>

#include "suncoord/math/double_double.hpp"
#include "suncoord/math/simd.hpp"

namespace suncoord::detail::trig_detail {

// Below these magnitudes sin x rounds to x and cos x to 1.
inline constexpr double SIN_IS_X_BELOW = 0x1p-26;
inline constexpr double COS_IS_ONE_BELOW = 0x1p-27;

// The accurate path: sin x or cos x correctly rounded, for finite x with
// |x| >= SIN_IS_X_BELOW (sine) or |x| >= COS_IS_ONE_BELOW (cosine). Fixed
// point of 252 fraction bits, with a rounding test; where it cannot decide,
// 508 bits.
double accurate_sin(double x);
double accurate_cos(double x);

// The same, with the precision that decided the rounding: 252 or 508
// fraction bits, or 0 where even 508 could not (the value is then the
// rounding of the 508-bit approximation).
struct AccurateResult {
    double value;
    int bits;
};
AccurateResult accurate_sin_checked(double x);
AccurateResult accurate_cos_checked(double x);

// The accurate path's bound of its error, 2^ACCURATE_ERROR_LOG2 units of
// its last fraction bit: proven 3.62 units (proofs/sin_cos/prove.py reads
// this line).
inline constexpr int ACCURATE_ERROR_LOG2 = 2;

// One precision of the accurate path alone, for the tests: sin x (sine) or
// cos x with fraction_bits 252 or 508 and a rounding test of half-width
// 2^error_log2 units (0 <= error_log2 < fraction_bits); bits is 0 where
// that test declines.
AccurateResult accurate_at(double x, bool sine, int fraction_bits,
                           int error_log2 = ACCURATE_ERROR_LOG2);

// The fast path's approximations of sin x and cos x, for finite x with
// |x| >= COS_IS_ONE_BELOW: value = hi + lo with |exact - value| <= bound *
// |hi|. ok is false where the fast path declines (the argument reduction
// would not be accurate enough: x within 2^-23 or 2^-50 of a multiple of
// pi/2, by range), and then the accurate path answers.
struct FastApproximation {
    bool ok;
    dd::DoubleDouble sin;
    dd::DoubleDouble cos;
};
FastApproximation fast_sin_cos(double x);

// The relative error bound of the fast path's approximations: proven
// 2^-68.07, and the rounding test needs 2^-68.068 (proofs/sin_cos/prove.py
// reads this line).
inline constexpr double FAST_PATH_BOUND = 0x1p-68;

// The fast path of cr_sin_array (sine) or cr_cos_array alone, on path p (scalar where
// this processor cannot run p), for the tests: decided[k] = 1 where its rounding test
// gives y[k], 0 where the array calls cr_sin or cr_cos instead (y[k] is then of no use).
void fast_array_on(simd::Path p, bool sine, const double* x, double* y,
                   unsigned char* decided, std::size_t count);

}  // namespace suncoord::detail::trig_detail

#endif
