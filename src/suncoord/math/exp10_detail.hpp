// SPDX-License-Identifier: MIT
// The fast path of cr_exp10_array alone, for the tests.
#ifndef SUNCOORD_MATH_EXP10_DETAIL_HPP
#define SUNCOORD_MATH_EXP10_DETAIL_HPP

#include <cstddef>

#include "suncoord/math/simd.hpp"

namespace suncoord::detail::exp10_detail {

// cr_exp10_array's fast path on path p (scalar where this processor cannot run p):
// decided[k] = 1 where its rounding test gives y[k], 0 where the array calls cr_exp10
// instead (y[k] is then of no use).
void fast_array_on(simd::Path p, const double* x, double* y, unsigned char* decided,
                   std::size_t count);

}  // namespace suncoord::detail::exp10_detail

#endif
