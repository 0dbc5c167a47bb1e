// SPDX-License-Identifier: MIT
// Correctly rounded sine and cosine: the fast path and the entry points.
//
// Fast path. The argument is reduced to r = |x| - k pi/2, |r| <= pi/4 (a
// little more where k is rounded the other way: |r| <= pi/4 + 2^-30), as a
// double-double:
//   |x| <= pi/4            r = |x|, exactly;
//   |x| < 2^20             Cody-Waite: k = round(|x| 2/pi), r = ((|x| - k C1)
//                          - k C2) - k C3 with C1, C2 of 33 bits (k C1 and k C2
//                          exact, |x| - k C1 exact by Sterbenz), the last two
//                          steps as an exact sum; the path is left for
//                          |s.hi| < 2^-23, and r is within 2^-78.5 of |x| - k pi/2,
//                          relative;
//   larger                 Payne-Hanek: |x| 2/pi modulo 4 from a 192-bit
//                          window of 2/pi in 64-bit integers, below it by less
//                          than 2^-126 + 2^-137; the fraction f to a double-double
//                          (its first 106 bits), times pi/2; the path is left
//                          for |f| < 2^-50, and r is within 2^-75.6, relative.
// Then r = a + t with a = i/256 the nearest table point, |t| <= 2^-9 + 2^-53, and
//   sin(a + t) = S + C t + C t^3 p(t^2) + S t^2 q(t^2)
//   cos(a + t) = C - S t + C t^2 q(t^2) - S t^3 p(t^2)
// with S, C = sin a, cos a from the table (a 26-bit head and a tail, within
// 2^-79), p, q the Taylor polynomials of (sin t - t)/t^3 and (cos t - 1)/t^2
// to t^4 with double coefficients. The head times the 26-bit halves of t is
// exact, so S + C t carries some 80 bits; the small terms are evaluated in
// double. The approximation with its roundings is within 2^-68.08 (sine,
// at i = 1) and 2^-69.01 (cosine) of sin r, cos r, and within 2^-68.07 of
// sin x, cos x with the reduction's error.
//
// Rounding test: if hi + (lo - bound |hi|) and hi + (lo + bound |hi|) round
// to the same double, the exact value, which lies between them, rounds to
// it; otherwise (about once in 2 10^4 on the theory's arguments) the
// accurate path answers. The test needs bound >= 2^-68.068 (the rounding of
// lo -+ bound |hi| included): FAST_PATH_BOUND = 2^-68.
//
// proofs/sin_cos/prove.py proves these bounds from the constants of the
// sources, with Sollya (the table, the polynomials, pi/2) and Gappa (every
// rounding, as the code rounds): ctest -L proof.
#include "suncoord/unfused.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "suncoord/math/correctly_rounded.hpp"
#include "suncoord/math/double_double.hpp"
#include "suncoord/math/lanes.hpp"
#include "suncoord/math/simd.hpp"
#include "suncoord/math/sin_cos_detail.hpp"
#include "suncoord/math/trig_tables.hpp"

namespace suncoord::detail {

namespace {

using dd::DoubleDouble;
namespace tables = trig_tables;

constexpr std::uint64_t ABS_MASK = 0x7fffffffffffffffULL;
constexpr std::uint64_t INF_BITS = 0x7ff0000000000000ULL;
// The double below pi/4: up to it, r = |x|.
constexpr double PI_OVER_4_BELOW = 0x1.921fb54442d18p-1;
constexpr double CODY_WAITE_LIMIT = 0x1p20;
constexpr double ROUND_SHIFT = 0x1.8p52;  // adding and removing it rounds to an integer

// Taylor coefficients (nearest doubles): (sin t - t)/t^3 and (cos t - 1)/t^2.
constexpr double SIN_P0 = -1.0 / 6.0;
constexpr double SIN_P1 = 1.0 / 120.0;
constexpr double SIN_P2 = -1.0 / 5040.0;
constexpr double COS_Q0 = -0.5;
constexpr double COS_Q1 = 1.0 / 24.0;
constexpr double COS_Q2 = -1.0 / 720.0;

struct Reduced {
    bool ok;
    unsigned quadrant;  // k modulo 4
    double hi;          // r = hi + lo
    double lo;
};

// Cody-Waite for k = kd: s = (a - k C1) - k C2 exactly, as a double-double, and
// r = s - k C3; the reduction is accurate enough unless |s.hi| < 2^-23.
struct CodyWaite {
    DoubleDouble s;
    DoubleDouble r;
};
inline CodyWaite cody_waite(double a, double kd) {
    const double y = a - kd * tables::PI_OVER_2_C1;
    const DoubleDouble s = dd::two_sum(y, -(kd * tables::PI_OVER_2_C2));
    return {s, dd::fast_two_sum(s.hi, s.lo - kd * tables::PI_OVER_2_C3)};
}

// |x| = k pi/2 + r for finite ax = |x| >= 2^-27.
inline Reduced reduce(double ax) {
    if (ax <= PI_OVER_4_BELOW) {
        return {true, 0, ax, 0.0};
    }
    if (ax < CODY_WAITE_LIMIT) {
        const double kd = (ax * tables::TWO_OVER_PI_DOUBLE + ROUND_SHIFT) - ROUND_SHIFT;
        const CodyWaite cw = cody_waite(ax, kd);
        if (cw.s.hi < 0x1p-23 && cw.s.hi > -0x1p-23) {
            return {false, 0, 0.0, 0.0};
        }
        return {true, static_cast<unsigned>(static_cast<std::int64_t>(kd)) & 3U, cw.r.hi,
                cw.r.lo};
    }
    // Payne-Hanek: ax = m 2^e; bits of 2/pi from j0 (bit 1 is the first
    // after the point); earlier bits give multiples of 4.
    const std::uint64_t bits = dd::to_bits(ax);
    const int e = static_cast<int>(bits >> 52) - 1075;
    const std::uint64_t m = (bits & 0xfffffffffffffULL) | (std::uint64_t{1} << 52);
    const int j0 = e - 1 > 1 ? e - 1 : 1;
    const int word = (j0 - 1) / 64;
    const int shift = (j0 - 1) % 64;
    const auto window = [word, shift](int i) {
        const std::uint64_t w0 = tables::TWO_OVER_PI[static_cast<std::size_t>(word + i)];
        const std::uint64_t w1 = tables::TWO_OVER_PI[static_cast<std::size_t>(word + i + 1)];
        return shift == 0 ? w0 : (w0 << shift) | (w1 >> (64 - shift));
    };
    // P = m (w0 w1 w2) = p0 2^192 + p1 2^128 + p2 2^64 + (dropped);
    // ax 2/pi = P 2^-F, F = j0 + 191 - e, within 2^-137 (the window's tail).
    const dd::U128 a0 = dd::mul_64x64(m, window(0));
    const dd::U128 a1 = dd::mul_64x64(m, window(1));
    const dd::U128 a2 = dd::mul_64x64(m, window(2));
    const std::uint64_t p2 = a2.hi + a1.lo;
    const std::uint64_t c2 = p2 < a1.lo ? 1 : 0;
    std::uint64_t p1 = a1.hi + a0.lo;
    std::uint64_t c1 = p1 < a0.lo ? 1 : 0;
    p1 += c2;
    c1 += p1 < c2 ? 1 : 0;
    const std::uint64_t p0 = a0.hi + c1;
    // Bits F - 126 .. F + 1 of P: x 2/pi modulo 4 with 126 fraction bits
    // (truncated: within 2^-126). F - 126 = 64 + s.
    const int s = j0 + 191 - e - 126 - 64;  // 0 .. 34
    std::uint64_t hi = s == 0 ? p1 : (p1 >> s) | (p0 << (64 - s));
    const std::uint64_t lo = s == 0 ? p2 : (p2 >> s) | (p1 << (64 - s));
    // Round to the nearest integer k: add 1/2; f = fraction - 1/2.
    hi += std::uint64_t{1} << 61;
    const unsigned quadrant = static_cast<unsigned>(hi >> 62);
    const std::uint64_t fh = hi & ((std::uint64_t{1} << 62) - 1);
    const bool negative = fh < (std::uint64_t{1} << 61);
    std::uint64_t mh;
    std::uint64_t ml;
    if (negative) {  // |f| 2^126 = 2^125 - (fh, lo)
        ml = 0 - lo;
        mh = (std::uint64_t{1} << 61) - fh - (lo != 0 ? 1 : 0);
    } else {
        ml = lo;
        mh = fh - (std::uint64_t{1} << 61);
    }
    if (mh < (std::uint64_t{1} << 12)) {  // |f| < 2^-50
        return {false, 0, 0.0, 0.0};
    }
    const int lz = dd::leading_zeros(mh);
    const std::uint64_t top = lz == 0 ? mh : (mh << lz) | (ml >> (64 - lz));
    const std::uint64_t next = ml << lz;
    const std::uint64_t m1 = top >> 11;
    const std::uint64_t m2 = ((top & 0x7ffU) << 42) | (next >> 22);
    const double f_hi = static_cast<double>(m1) * dd::pow2(-51 - lz);
    const double f_lo = static_cast<double>(m2) * dd::pow2(-104 - lz);
    const DoubleDouble p = dd::two_prod(f_hi, tables::PI_OVER_2_HI);
    const double tail = p.lo + (f_hi * tables::PI_OVER_2_LO + f_lo * tables::PI_OVER_2_HI);
    DoubleDouble r = dd::fast_two_sum(p.hi, tail);
    if (negative) {
        r.hi = -r.hi;
        r.lo = -r.lo;
    }
    return {true, quadrant, r.hi, r.lo};
}

// sin r or cos r (sine = true for sin) for r = hi + lo, |r| <= pi/4 + 2^-40.
struct Point {
    bool negative;  // r < 0
    const tables::SinCosEntry* entry;
    double th;      // t = th + tl = |r| - i/256
    double tl;
    DoubleDouble th_split;
    double t3p;     // t^3 p(t^2)
    double t2q;     // t^2 q(t^2)
};

// +1 and -1 by whether a sign is negative: a product by one of them is exact.
constexpr double UNIT[2] = {1.0, -1.0};

inline Point point_of(double r_hi, double r_lo) {
    Point pt{};
    pt.negative = r_hi < 0;
    const double hi = r_hi * UNIT[pt.negative];  // |r|, with no branch on its sign
    const double lo = r_lo * UNIT[pt.negative];
    const int i = static_cast<int>(hi * 256.0 + 0.5);
    pt.entry = &tables::SIN_COS_TABLE[static_cast<std::size_t>(i)];
    pt.th = hi - static_cast<double>(i) * 0x1p-8;  // exact (Sterbenz)
    pt.tl = lo;
    const double t2 = pt.th * (pt.th + 2.0 * pt.tl);
    pt.th_split = dd::split(pt.th);
    const double p = SIN_P0 + t2 * (SIN_P1 + t2 * SIN_P2);
    const double q = COS_Q0 + t2 * (COS_Q1 + t2 * COS_Q2);
    pt.t3p = (pt.th * t2) * p;
    pt.t2q = t2 * q;
    return pt;
}

inline DoubleDouble sine_at(const Point& pt) {
    const tables::SinCosEntry& E = *pt.entry;
    const double S = E.sin_head + E.sin_tail;
    const double C = E.cos_head + E.cos_tail;
    const DoubleDouble h = dd::fast_two_sum(E.sin_head, E.cos_head * pt.th_split.hi);
    const double small = (E.cos_tail * pt.th + E.cos_head * pt.tl) + (C * pt.t3p + S * pt.t2q);
    const double l = h.lo + (E.cos_head * pt.th_split.lo + (E.sin_tail + small));
    DoubleDouble v = dd::fast_two_sum(h.hi, l);
    if (pt.negative) {
        v.hi = -v.hi;
        v.lo = -v.lo;
    }
    return v;
}

inline DoubleDouble cosine_at(const Point& pt) {
    const tables::SinCosEntry& E = *pt.entry;
    const double S = E.sin_head + E.sin_tail;
    const double C = E.cos_head + E.cos_tail;
    const DoubleDouble h = dd::fast_two_sum(E.cos_head, -(E.sin_head * pt.th_split.hi));
    const double small = (C * pt.t2q - S * pt.t3p) - (E.sin_tail * pt.th + E.sin_head * pt.tl);
    const double l = h.lo + (E.cos_tail - E.sin_head * pt.th_split.lo + small);
    return dd::fast_two_sum(h.hi, l);
}

inline DoubleDouble negated(DoubleDouble v) { return {-v.hi, -v.lo}; }

// sin |x| from the reduction: quadrants 0..3 give sin r, cos r, -sin r, -cos r.
inline DoubleDouble sine_of_reduced(const Reduced& red, const Point& pt) {
    const DoubleDouble v = (red.quadrant & 1U) != 0 ? cosine_at(pt) : sine_at(pt);
    return (red.quadrant & 2U) != 0 ? negated(v) : v;
}

// cos |x|: cos r, -sin r, -cos r, sin r.
inline DoubleDouble cosine_of_reduced(const Reduced& red, const Point& pt) {
    const DoubleDouble v = (red.quadrant & 1U) != 0 ? sine_at(pt) : cosine_at(pt);
    return red.quadrant == 1 || red.quadrant == 2 ? negated(v) : v;
}

// The rounding test; true with the result in *out.
inline bool rounds_surely(DoubleDouble v, double* out) {
    double err = v.hi * trig_detail::FAST_PATH_BOUND;
    if (err < 0) {
        err = -err;
    }
    const double below = v.hi + (v.lo - err);
    const double above = v.hi + (v.lo + err);
    if (below == above) {
        *out = below;
        return true;
    }
    return false;
}

// s[k] = cr_sin(x[k]) and c[k] = cr_cos(x[k]), one array after the other; the one that
// overwrites x last.
template <void (*SinArray)(const double*, double*, std::size_t),
          void (*CosArray)(const double*, double*, std::size_t)>
void one_then_other(const double* x, double* s, double* c, std::size_t count) {
    if (s == x) {
        CosArray(x, c, count);
        SinArray(x, s, count);
    } else {
        SinArray(x, s, count);
        CosArray(x, c, count);
    }
}

// The arrays' sines and cosines go in chunks: first every reduction, then every point,
// then every evaluation, so that each loop is short and the processor overlaps many
// arguments.
constexpr std::size_t CHUNK = 32;

// The reduction for a chunk's arguments: r = |x| - k pi/2 with k's quadrant, the same
// operations as reduce() for `lowest` <= |x| < 2^20 (for |x| <= pi/4, k = 0 and r = |x|
// exactly); reduced is false elsewhere and where reduce() declines.
struct ChunkReduction {
    double hi[CHUNK];
    double lo[CHUNK];
    unsigned quadrant[CHUNK];
    bool reduced[CHUNK];
};

inline void reduce_chunk(const double* x, std::size_t n, double lowest, ChunkReduction& out) {
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint64_t ab = dd::to_bits(x[k]) & ABS_MASK;
        // Flags as 0 or 1, combined without a branch.
        const unsigned in_range = static_cast<unsigned>(ab >= dd::to_bits(lowest)) &
                                  static_cast<unsigned>(ab < dd::to_bits(CODY_WAITE_LIMIT));
        const double a = in_range != 0 ? dd::from_bits(ab) : 1.0;  // an argument of this path
        const bool within_pi_over_4 = a <= PI_OVER_4_BELOW;
        const double rounded = (a * tables::TWO_OVER_PI_DOUBLE + ROUND_SHIFT) - ROUND_SHIFT;
        const double kd = within_pi_over_4 ? 0.0 : rounded;
        const CodyWaite cw = cody_waite(a, kd);
        out.hi[k] = cw.r.hi;
        out.lo[k] = cw.r.lo;
        out.quadrant[k] = static_cast<unsigned>(static_cast<std::int64_t>(kd)) & 3U;
        const unsigned near_zero = static_cast<unsigned>(cw.s.hi < 0x1p-23) &
                                   static_cast<unsigned>(cw.s.hi > -0x1p-23);
        const unsigned accurate_enough = static_cast<unsigned>(within_pi_over_4) | (near_zero ^ 1U);
        out.reduced[k] = (in_range & accurate_enough) != 0;
    }
}

// point_of for each argument of a chunk.
inline void points_of_chunk(const ChunkReduction& red, std::size_t n, Point* out) {
    for (std::size_t k = 0; k < n; ++k) {
        out[k] = point_of(red.hi[k], red.lo[k]);
    }
}

// y[k] = cr_sin(x[k]) (Sine) or cr_cos(x[k]) for k < count: the fast path of each, by
// chunks; the scalar function for what its rounding test leaves undecided and for the
// arguments outside the chunks' reduction. With a `decided` array (the tests'), the fast
// path alone: decided[k] says whether it gave y[k], and nothing else is called.
template <bool Sine>
void sin_or_cos_array(const double* x, double* y, std::size_t count,
                      unsigned char* decided_out = nullptr) {
    ChunkReduction reduction;
    Point points[CHUNK];
    const double lowest = Sine ? trig_detail::SIN_IS_X_BELOW : trig_detail::COS_IS_ONE_BELOW;
    for (std::size_t first = 0; first < count; first += CHUNK) {
        const std::size_t n = count - first < CHUNK ? count - first : CHUNK;
        reduce_chunk(x + first, n, lowest, reduction);
        points_of_chunk(reduction, n, points);
        for (std::size_t k = 0; k < n; ++k) {
            const double xk = x[first + k];
            const Reduced red{true, reduction.quadrant[k], reduction.hi[k], reduction.lo[k]};
            double result = 0.0;
            const bool decided =
                reduction.reduced[k] && rounds_surely(Sine ? sine_of_reduced(red, points[k])
                                                           : cosine_of_reduced(red, points[k]),
                                                      &result);
            if (Sine) {
                result = xk < 0 ? -result : result;
            }
            if (decided_out != nullptr) {
                decided_out[first + k] = decided ? 1 : 0;
                y[first + k] = result;
                continue;
            }
            y[first + k] = decided ? result : Sine ? cr_sin(xk) : cr_cos(xk);
        }
    }
}

void scalar_sin_array(const double* x, double* y, std::size_t count) {
    sin_or_cos_array<true>(x, y, count);
}

void scalar_cos_array(const double* x, double* y, std::size_t count) {
    sin_or_cos_array<false>(x, y, count);
}

void sincos_one_then_other(const double* x, double* s, double* c, std::size_t count) {
    one_then_other<scalar_sin_array, scalar_cos_array>(x, s, c, count);
}

#if SUNCOORD_LANES
// The arrays over vector lanes: each lane does reduce_chunk's, point_of's, sine_at's or
// cosine_at's and rounds_surely's operations on its argument, in their order, each
// rounded on its own, so that it gives the double the code above gives; a lane the
// rounding test leaves undecided, or outside the chunks' reduction, goes to the scalar
// function (or, for the tests, is marked undecided).
using lanes::LaneTypes;
using lanes::select;
using lanes::truncated;

// Both: y the sines and y_cos the cosines, from one reduction (Sine true, lowest the
// larger of the two functions' lowest).
template <int W, bool Sine, bool Both = false>
SUNCOORD_LANES_INLINE void lanes_group(const double* xin, double* y, std::size_t n,
                                       double lowest, unsigned char* decided_out,
                                       double* y_cos = nullptr) {
    typedef typename LaneTypes<W>::D D;
    typedef typename LaneTypes<W>::I I;
    constexpr I ABS = ~(I{} | static_cast<long long>(0x8000000000000000ULL));
    constexpr I SIGN = I{} | static_cast<long long>(0x8000000000000000ULL);
    D x;
    std::memcpy(&x, xin, sizeof x);
    // reduce_chunk
    const I ab = (I)x & ABS;
    const I in_range = (ab >= static_cast<long long>(dd::to_bits(lowest))) &
                       (ab < static_cast<long long>(dd::to_bits(CODY_WAITE_LIMIT)));
    const D a = select(in_range, (D)ab, D{} + 1.0);
    const I within_pi_over_4 = a <= PI_OVER_4_BELOW;
    const D rounded = (a * tables::TWO_OVER_PI_DOUBLE + ROUND_SHIFT) - ROUND_SHIFT;
    const D kd = select(within_pi_over_4, D{}, rounded);
    const D cy = a - kd * tables::PI_OVER_2_C1;
    const D cb = -(kd * tables::PI_OVER_2_C2);
    const D s_hi = cy + cb;  // two_sum(cy, cb)
    const D bb = s_hi - cy;
    const D s_lo = (cy - (s_hi - bb)) + (cb - bb);
    const D rb = s_lo - kd * tables::PI_OVER_2_C3;  // fast_two_sum(s_hi, rb)
    const D r_hi = s_hi + rb;
    const D r_lo = rb - (r_hi - s_hi);
    // k modulo 4: the last bits of the integer kd + 2^52 + 2^51 (not a step of the value).
    const I quadrant = (I)(kd + ROUND_SHIFT) & 3;
    const I near_zero = (s_hi < 0x1p-23) & (s_hi > -0x1p-23);
    const I reduced = in_range & (within_pi_over_4 | ~near_zero);
    // point_of
    const I negative = r_hi < 0.0;
    const D unit = select(negative, D{} - 1.0, D{} + 1.0);
    const D hi = r_hi * unit;
    const D lo = r_lo * unit;
    int idx[W];
    const D id = truncated<W>(hi * 256.0 + 0.5, idx);
    const D th = hi - id * 0x1p-8;
    const D tl = lo;
    const D t2 = th * (th + 2.0 * tl);
    const D sc = 134217729.0 * th;  // split(th)
    const D th_hi = sc - (sc - th);
    const D th_lo = th - th_hi;
    const D p = SIN_P0 + t2 * (SIN_P1 + t2 * SIN_P2);
    const D q = COS_Q0 + t2 * (COS_Q1 + t2 * COS_Q2);
    const D t3p = (th * t2) * p;
    const D t2q = t2 * q;
    D sin_head;
    D sin_tail;
    D cos_head;
    D cos_tail;
    for (int j = 0; j < W; ++j) {
        const tables::SinCosEntry& E = tables::SIN_COS_TABLE[static_cast<std::size_t>(idx[j])];
        sin_head[j] = E.sin_head;
        sin_tail[j] = E.sin_tail;
        cos_head[j] = E.cos_head;
        cos_tail[j] = E.cos_tail;
    }
    const D S = sin_head + sin_tail;
    const D C = cos_head + cos_tail;
    // sine_at
    const D sb = cos_head * th_hi;
    const D sh = sin_head + sb;
    const D se = sb - (sh - sin_head);
    const D s_small = (cos_tail * th + cos_head * tl) + (C * t3p + S * t2q);
    const D sl = se + (cos_head * th_lo + (sin_tail + s_small));
    const D sine_hi0 = sh + sl;
    const D sine_lo0 = sl - (sine_hi0 - sh);
    const D sine_hi = (D)((I)sine_hi0 ^ (negative & SIGN));
    const D sine_lo = (D)((I)sine_lo0 ^ (negative & SIGN));
    // cosine_at
    const D cb2 = -(sin_head * th_hi);
    const D ch = cos_head + cb2;
    const D ce = cb2 - (ch - cos_head);
    const D c_small = (C * t2q - S * t3p) - (sin_tail * th + sin_head * tl);
    const D cl = ce + (cos_tail - sin_head * th_lo + c_small);
    const D cosine_hi = ch + cl;
    const D cosine_lo = cl - (cosine_hi - ch);
    // sine_of_reduced or cosine_of_reduced
    const I odd = (quadrant & 1) != 0;
    const I flip = Sine ? (quadrant & 2) != 0 : (quadrant == 1) | (quadrant == 2);
    const D v_hi0 = Sine ? select(odd, cosine_hi, sine_hi) : select(odd, sine_hi, cosine_hi);
    const D v_lo0 = Sine ? select(odd, cosine_lo, sine_lo) : select(odd, sine_lo, cosine_lo);
    const D v_hi = (D)((I)v_hi0 ^ (flip & SIGN));
    const D v_lo = (D)((I)v_lo0 ^ (flip & SIGN));
    // rounds_surely
    const D e0 = v_hi * trig_detail::FAST_PATH_BOUND;
    const D err = select(e0 < 0.0, -e0, e0);
    const D below = v_hi + (v_lo - err);
    const D above = v_hi + (v_lo + err);
    const I decided = reduced & (below == above);
    const D result = Sine ? select(x < 0.0, -below, below) : below;
    double out[W];
    long long done[W];
    std::memcpy(out, &result, sizeof out);
    std::memcpy(done, &decided, sizeof done);
    if (decided_out != nullptr) {
        for (std::size_t j = 0; j < n; ++j) {
            decided_out[j] = done[j] != 0 ? 1 : 0;
            y[j] = out[j];
        }
        return;
    }
    for (std::size_t j = 0; j < n; ++j) {
        y[j] = done[j] != 0 ? out[j] : Sine ? cr_sin(x[j]) : cr_cos(x[j]);
    }
    if constexpr (Both) {
        // cosine_of_reduced and rounds_surely for the cosine.
        const I c_flip = (quadrant == 1) | (quadrant == 2);
        const D c_hi = (D)((I)select(odd, sine_hi, cosine_hi) ^ (c_flip & SIGN));
        const D c_lo = (D)((I)select(odd, sine_lo, cosine_lo) ^ (c_flip & SIGN));
        const D c_e0 = c_hi * trig_detail::FAST_PATH_BOUND;
        const D c_err = select(c_e0 < 0.0, -c_e0, c_e0);
        const D c_below = c_hi + (c_lo - c_err);
        const D c_above = c_hi + (c_lo + c_err);
        const I c_decided = reduced & (c_below == c_above);
        std::memcpy(out, &c_below, sizeof out);
        std::memcpy(done, &c_decided, sizeof done);
        for (std::size_t j = 0; j < n; ++j) {
            y_cos[j] = done[j] != 0 ? out[j] : cr_cos(x[j]);
        }
    }
}

// s[k] = cr_sin(x[k]) and c[k] = cr_cos(x[k]) over W lanes, one reduction for both; the
// last group padded.
template <int W>
SUNCOORD_LANES_INLINE void lanes_sincos_array(const double* x, double* s, double* c,
                                              std::size_t count) {
    constexpr double lowest = trig_detail::SIN_IS_X_BELOW > trig_detail::COS_IS_ONE_BELOW
                                  ? trig_detail::SIN_IS_X_BELOW
                                  : trig_detail::COS_IS_ONE_BELOW;
    std::size_t k = 0;
    for (; k + W <= count; k += W) {
        lanes_group<W, true, true>(x + k, s + k, W, lowest, nullptr, c + k);
    }
    if (k < count) {
        double pad[W];
        for (int j = 0; j < W; ++j) {
            pad[j] = k + static_cast<std::size_t>(j) < count ? x[k + static_cast<std::size_t>(j)]
                                                             : 1.0;
        }
        lanes_group<W, true, true>(pad, s + k, count - k, lowest, nullptr, c + k);
    }
}

// y[k] = cr_sin(x[k]) or cr_cos(x[k]) over W lanes; the last group padded.
template <int W, bool Sine>
SUNCOORD_LANES_INLINE void lanes_array(const double* x, double* y, std::size_t count,
                                       unsigned char* decided) {
    const double lowest = Sine ? trig_detail::SIN_IS_X_BELOW : trig_detail::COS_IS_ONE_BELOW;
    std::size_t k = 0;
    for (; k + W <= count; k += W) {
        lanes_group<W, Sine>(x + k, y + k, W, lowest, decided != nullptr ? decided + k : nullptr);
    }
    if (k < count) {
        double pad[W];
        for (int j = 0; j < W; ++j) {
            pad[j] = k + static_cast<std::size_t>(j) < count ? x[k + static_cast<std::size_t>(j)]
                                                             : 1.0;
        }
        lanes_group<W, Sine>(pad, y + k, count - k, lowest,
                             decided != nullptr ? decided + k : nullptr);
    }
}

// 2 lanes: SSE2 on x86-64, NEON on AArch64, SIMD128 in WebAssembly.
template <bool Sine>
void two_lane_array(const double* x, double* y, std::size_t count, unsigned char* decided) {
    lanes_array<2, Sine>(x, y, count, decided);
}

#if SUNCOORD_LANES_X86
template <bool Sine>
SUNCOORD_AVX2_TARGET void avx2_array(const double* x, double* y, std::size_t count,
                                     unsigned char* decided) {
    lanes_array<4, Sine>(x, y, count, decided);
}

SUNCOORD_AVX2_TARGET void avx2_sincos_array(const double* x, double* s, double* c,
                                            std::size_t count) {
    lanes_sincos_array<4>(x, s, c, count);
}
#endif

void two_lane_sincos_array(const double* x, double* s, double* c, std::size_t count) {
    lanes_sincos_array<2>(x, s, c, count);
}
#endif

void sincos_array_on(simd::Path path, const double* x, double* s, double* c,
                     std::size_t count) {
    switch (path) {
#if SUNCOORD_LANES_X86
        case simd::Path::avx2:
            avx2_sincos_array(x, s, c, count);
            return;
#endif
#if SUNCOORD_LANES
        case simd::Path::sse2:
        case simd::Path::neon:
        case simd::Path::simd128:
            two_lane_sincos_array(x, s, c, count);
            return;
#endif
        default:
            break;
    }
    sincos_one_then_other(x, s, c, count);
}

template <bool Sine>
void array_on(simd::Path path, const double* x, double* y, std::size_t count,
              unsigned char* decided = nullptr) {
    switch (path) {
#if SUNCOORD_LANES_X86
        case simd::Path::avx2:
            avx2_array<Sine>(x, y, count, decided);
            return;
#endif
#if SUNCOORD_LANES
        case simd::Path::sse2:
        case simd::Path::neon:
        case simd::Path::simd128:
            two_lane_array<Sine>(x, y, count, decided);
            return;
#endif
        default:
            break;
    }
    sin_or_cos_array<Sine>(x, y, count, decided);
}

}  // namespace

namespace trig_detail {

FastApproximation fast_sin_cos(double x) {
    const double ax = dd::from_bits(dd::to_bits(x) & ABS_MASK);
    const Reduced red = reduce(ax);
    if (!red.ok) {
        return {false, {0.0, 0.0}, {0.0, 0.0}};
    }
    const Point pt = point_of(red.hi, red.lo);
    DoubleDouble s = sine_of_reduced(red, pt);
    if (x < 0) {
        s = negated(s);
    }
    return {true, s, cosine_of_reduced(red, pt)};
}

void fast_array_on(simd::Path path, bool sine, const double* x, double* y,
                   unsigned char* decided, std::size_t count) {
    if (!simd::runs(path)) {
        path = simd::Path::scalar;
    }
    if (sine) {
        array_on<true>(path, x, y, count, decided);
    } else {
        array_on<false>(path, x, y, count, decided);
    }
}

}  // namespace trig_detail

double cr_sin(double x) {
    const std::uint64_t ab = dd::to_bits(x) & ABS_MASK;
    if (ab < dd::to_bits(trig_detail::SIN_IS_X_BELOW)) {
        return x;  // |sin x - x| < |x| 2^-54.5: x itself (+-0 and subnormals too)
    }
    if (ab >= INF_BITS) {
        return x - x;  // NaN for +-inf and NaN
    }
    const double ax = dd::from_bits(ab);
    const Reduced red = reduce(ax);
    if (red.ok) {
        double result;
        if (rounds_surely(sine_of_reduced(red, point_of(red.hi, red.lo)), &result)) {
            return x < 0 ? -result : result;
        }
    }
    return trig_detail::accurate_sin(x);
}

double cr_cos(double x) {
    const std::uint64_t ab = dd::to_bits(x) & ABS_MASK;
    if (ab < dd::to_bits(trig_detail::COS_IS_ONE_BELOW)) {
        return 1.0;  // 1 - x^2/2 within 2^-55 of 1
    }
    if (ab >= INF_BITS) {
        return x - x;
    }
    const double ax = dd::from_bits(ab);
    const Reduced red = reduce(ax);
    if (red.ok) {
        double result;
        if (rounds_surely(cosine_of_reduced(red, point_of(red.hi, red.lo)), &result)) {
            return result;
        }
    }
    return trig_detail::accurate_cos(x);
}

void cr_sin_array(const double* x, double* y, std::size_t count) {
    array_on<true>(simd::path(), x, y, count);
}

void cr_cos_array(const double* x, double* y, std::size_t count) {
    array_on<false>(simd::path(), x, y, count);
}

void cr_sincos_array(const double* x, double* s, double* c, std::size_t count) {
    sincos_array_on(simd::path(), x, s, c, count);
}

void cr_sincos(double x, double* s, double* c) {
    const std::uint64_t ab = dd::to_bits(x) & ABS_MASK;
    if (ab < dd::to_bits(trig_detail::SIN_IS_X_BELOW) || ab >= INF_BITS) {
        *s = cr_sin(x);
        *c = cr_cos(x);
        return;
    }
    const double ax = dd::from_bits(ab);
    const Reduced red = reduce(ax);
    if (!red.ok) {
        *s = trig_detail::accurate_sin(x);
        *c = trig_detail::accurate_cos(x);
        return;
    }
    const Point pt = point_of(red.hi, red.lo);
    double result;
    if (rounds_surely(sine_of_reduced(red, pt), &result)) {
        *s = x < 0 ? -result : result;
    } else {
        *s = trig_detail::accurate_sin(x);
    }
    if (rounds_surely(cosine_of_reduced(red, pt), &result)) {
        *c = result;
    } else {
        *c = trig_detail::accurate_cos(x);
    }
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
