// SPDX-License-Identifier: MIT
// Vector lanes of doubles for the arrays of sin_cos.cpp and exp10.cpp: GCC's and clang's
// vector types of W doubles (x86-64: SSE2 for 2, AVX2 for 4; AArch64: the registers of
// NEON's float64x2_t; WebAssembly: SIMD128's f64x2), on which +, -, * and the comparisons
// are the IEEE operations of each lane, rounded on their own as in the scalar code.
// Included between suncoord/unfused.hpp and suncoord/unfused_end.hpp, so nothing is fused.
#ifndef SUNCOORD_MATH_LANES_HPP
#define SUNCOORD_MATH_LANES_HPP

#if defined(SUNCOORD_BUILDING) && !defined(SUNCOORD_UNFUSED)
#error "suncoord/math/lanes.hpp is for the library's sources, after suncoord/unfused.hpp"
#endif

// Which targets have lanes: x86-64, AArch64 (GCC or clang) and WebAssembly with SIMD128.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SUNCOORD_LANES 1
#define SUNCOORD_LANES_X86 1
#elif defined(__aarch64__) && (defined(__GNUC__) || defined(__clang__))
#define SUNCOORD_LANES 1
#define SUNCOORD_LANES_X86 0
#elif defined(__wasm_simd128__)
#define SUNCOORD_LANES 1
#define SUNCOORD_LANES_X86 0
#else
#define SUNCOORD_LANES 0
#define SUNCOORD_LANES_X86 0
#endif

#if SUNCOORD_LANES

#include <cstddef>

// Vectors of 4 doubles pass by value between functions that are all inlined into the
// one compiled for AVX2: no call, so no ABI to warn about (GCC warns at the end of the
// source, so the warning stays off to there).
#pragma GCC diagnostic ignored "-Wpsabi"
// clang takes a function's own target in place of the one suncoord/unfused.hpp applies:
// the AVX2 lanes name no-fma themselves.
#if SUNCOORD_LANES_X86 && defined(__clang__)
#define SUNCOORD_AVX2_TARGET __attribute__((target("avx2,no-fma")))
#elif SUNCOORD_LANES_X86
#define SUNCOORD_AVX2_TARGET __attribute__((target("avx2")))
#endif

#define SUNCOORD_LANES_INLINE inline __attribute__((always_inline))
// The same for a lambda, after its parameters.
#define SUNCOORD_LANES_LAMBDA __attribute__((always_inline))

namespace suncoord::detail::lanes {

// W lanes of doubles, and integers of the same width.
template <int W>
struct LaneTypes;
template <>
struct LaneTypes<2> {
    typedef double D __attribute__((vector_size(16)));
    typedef long long I __attribute__((vector_size(16)));
    typedef int I32 __attribute__((vector_size(8)));
};
template <>
struct LaneTypes<4> {
    typedef double D __attribute__((vector_size(32)));
    typedef long long I __attribute__((vector_size(32)));
    typedef int I32 __attribute__((vector_size(16)));
};

// mask ? a : b, lane by lane, for masks of all ones or zeros.
template <class D, class I>
SUNCOORD_LANES_INLINE D select(I mask, D a, D b) {
    return (D)((mask & (I)a) | (~mask & (I)b));
}

// The integer part of v (|v| below 2^31) as a double, and as integers in idx.
template <int W>
SUNCOORD_LANES_INLINE typename LaneTypes<W>::D truncated(typename LaneTypes<W>::D v, int* idx) {
    typedef typename LaneTypes<W>::I32 I32;
    const I32 i = __builtin_convertvector(v, I32);
    for (int j = 0; j < W; ++j) {
        idx[j] = i[j];
    }
    return __builtin_convertvector(i, typename LaneTypes<W>::D);
}

// The lanes of a vector from `count` <= W doubles of x, the rest `pad`.
template <int W>
SUNCOORD_LANES_INLINE typename LaneTypes<W>::D load(const double* x, std::size_t count,
                                                    double pad) {
    typename LaneTypes<W>::D v;
    for (int j = 0; j < W; ++j) {
        v[j] = static_cast<std::size_t>(j) < count ? x[j] : pad;
    }
    return v;
}

// The exact steps of suncoord/math/double_double.hpp over lanes, the same operations.
template <class D>
struct Pair {
    D hi;
    D lo;
};

// two_sum: u + v = hi + lo exactly (Knuth).
template <class D>
SUNCOORD_LANES_INLINE Pair<D> two_sum(D u, D v) {
    const D s = u + v;
    const D bb = s - u;
    return {s, (u - (s - bb)) + (v - bb)};
}

// fast_two_sum: u + v = hi + lo exactly where the exponent of u is at least v's (Dekker).
template <class D>
SUNCOORD_LANES_INLINE Pair<D> fast_two_sum(D u, D v) {
    const D s = u + v;
    return {s, v - (s - u)};
}

// split: Veltkamp's halves of 26 bits.
template <class D>
SUNCOORD_LANES_INLINE Pair<D> split(D v) {
    const D c = 134217729.0 * v;  // 2^27 + 1
    const D hi = c - (c - v);
    return {hi, v - hi};
}

// two_prod_dekker: u v = hi + lo exactly, in its range (double_double.hpp).
template <class D>
SUNCOORD_LANES_INLINE Pair<D> two_prod_dekker(D u, D v) {
    const D p = u * v;
    const Pair<D> us = split(u);
    const Pair<D> vs = split(v);
    const D err = ((us.hi * vs.hi - p) + us.hi * vs.lo + us.lo * vs.hi) + us.lo * vs.lo;
    return {p, err};
}

}  // namespace suncoord::detail::lanes

#endif
#endif
