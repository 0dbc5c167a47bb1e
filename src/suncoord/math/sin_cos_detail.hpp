// SPDX-License-Identifier: MIT
// The two paths of the correctly rounded sine and cosine, for their own
// sources and the tests: the accurate path alone, and the fast path's
// approximation with its error bound.
#ifndef SUNCOORD_MATH_SIN_COS_DETAIL_HPP
#define SUNCOORD_MATH_SIN_COS_DETAIL_HPP

#include "suncoord/math/double_double.hpp"

namespace suncoord::trig_detail {

// Below these magnitudes sin x rounds to x and cos x to 1.
inline constexpr double SIN_IS_X_BELOW = 0x1p-26;
inline constexpr double COS_IS_ONE_BELOW = 0x1p-27;

// The accurate path: sin x or cos x correctly rounded, for finite x with
// |x| >= SIN_IS_X_BELOW (sine) or |x| >= COS_IS_ONE_BELOW (cosine). Fixed
// point of 256 bits throughout (relative error below 2^-190).
double accurate_sin(double x);
double accurate_cos(double x);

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

// The relative error bound of the fast path's approximations.
inline constexpr double FAST_PATH_BOUND = 0x1p-66;

}  // namespace suncoord::trig_detail

#endif
