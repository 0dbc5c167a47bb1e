// SPDX-License-Identifier: MIT
// The accurate path of the correctly rounded sine and cosine: exact
// argument reduction and the Taylor series in fixed point, first of 256
// bits, then, where that cannot decide the rounding, of 512.
//
// A fixed-point number of L limbs is an integer of L limbs of 32 bits
// (least significant first) read as N * 2^-B, B = 32 L - 4: four integer
// bits, B fraction bits (252, then 508). Every operation truncates, so each
// adds at most 2^-B.
//
// Reduction: x = m 2^e (m an integer below 2^53) times 2/pi, from a window
// of 32 W bits of 2/pi (W = 16, then 24) that starts where the bits stop
// contributing multiples of 4, gives x 2/pi modulo 4 within 2^-(32 L) +
// 2^(55 - 32 W): the quadrant k and the fraction f in [-1/2, 1/2], then
// |r| = |f| pi/2 within 1.6 2^-B (the fraction's error times pi/2, pi/2
// truncated, the product truncated).
//
// Evaluation, for R = |r| <= pi/4 + 2^-50: sin R = R (1 - R^2/(2 3) (1 -
// R^2/(4 5) (1 - ...))) and cos R = 1 - R^2/(1 2) (1 - R^2/(3 4) (1 -
// ...)), 28 nested terms each (48 at 508 bits; the first term left out is
// below 2^-280, 2^-545). The truncations put the series within 1.09 (sine)
// and 2.02 (cosine) units of 2^-B of its exact value at the computed R, and
// sin and cos have slopes at most 1: the value V is within 3.62 units of
// the exact one (proofs/sin_cos/prove.py, with Gappa); 2^2 units are used
// (ACCURATE_ERROR_LOG2).
//
// Rounding: if V - 2^2 2^-B and V + 2^2 2^-B round to the same double, the
// exact value, between them, rounds to it; otherwise the next precision
// answers. sin x and cos x are transcendental for every rational x != 0,
// never a midpoint between doubles. At 508 bits an undecided rounding
// would need a sine or cosine within 2^-444 relative of a midpoint (the
// result is at least 2^-62: the double nearest a multiple of pi/2,
// 6381956970095103 * 2^797, lies 2^-61 from it; Muller, Elementary
// Functions, ch. 11); the value is then rounded by its bits.
#include "suncoord/unfused.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

#include "suncoord/math/sin_cos_detail.hpp"
#include "suncoord/math/trig_tables.hpp"

namespace suncoord::detail::trig_detail {

namespace {

// A precision of the accurate path: L limbs of fixed point, W words of 32
// bits of 2/pi, T nested terms of each series, the fixed-point pi/2.
template <int L, int W, int T>
struct Precision {
    static constexpr int LIMBS = L;
    static constexpr int FRACTION_BITS = 32 * L - 4;
    static constexpr int WINDOW = W;
    static constexpr int TERMS = T;
    using Fixed = std::array<std::uint32_t, static_cast<std::size_t>(L)>;
};
using Narrow = Precision<8, 16, 28>;  // 252 fraction bits
using Wide = Precision<16, 24, 48>;   // 508 fraction bits; 2/pi up to bit 1737 of 1792


template <class P>
constexpr typename P::Fixed one() {
    typename P::Fixed f{};
    f[P::LIMBS - 1] = std::uint32_t{1} << (32 - 4);
    return f;
}

// a * b, truncated.
template <class P>
typename P::Fixed multiply(const typename P::Fixed& a, const typename P::Fixed& b) {
    constexpr std::size_t WORDS = P::LIMBS;
    std::array<std::uint32_t, 2 * WORDS> p{};
    for (std::size_t i = 0; i < WORDS; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < WORDS; ++j) {
            const std::uint64_t t = static_cast<std::uint64_t>(a[i]) * b[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        p[i + WORDS] = static_cast<std::uint32_t>(carry);
    }
    // Bits FRACTION_BITS .. FRACTION_BITS + 32 LIMBS - 1 of the product.
    constexpr std::size_t limb = P::FRACTION_BITS / 32;  // LIMBS - 1
    constexpr int shift = P::FRACTION_BITS % 32;         // 28
    typename P::Fixed r{};
    for (std::size_t j = 0; j < WORDS; ++j) {
        const std::uint64_t low = p[limb + j];
        const std::uint64_t high = limb + j + 1 < 2 * WORDS ? p[limb + j + 1] : 0;
        r[j] = static_cast<std::uint32_t>(((high << 32) | low) >> shift);
    }
    return r;
}

// a / d for a small integer d, truncated.
template <class P>
typename P::Fixed divide(const typename P::Fixed& a, std::uint32_t d) {
    typename P::Fixed q{};
    std::uint64_t rest = 0;
    for (std::size_t j = P::LIMBS; j-- > 0;) {
        const std::uint64_t t = (rest << 32) | a[j];
        q[j] = static_cast<std::uint32_t>(t / d);
        rest = t % d;
    }
    return q;
}

// a - b modulo 2^(32 LIMBS) (for a >= b, the difference).
template <class P>
typename P::Fixed subtract(const typename P::Fixed& a, const typename P::Fixed& b) {
    typename P::Fixed r{};
    std::uint64_t borrow = 0;
    for (std::size_t j = 0; j < static_cast<std::size_t>(P::LIMBS); ++j) {
        const std::uint64_t t = static_cast<std::uint64_t>(a[j]) - b[j] - borrow;
        r[j] = static_cast<std::uint32_t>(t);
        borrow = (t >> 63) & 1U;
    }
    return r;
}

// a + b modulo 2^(32 LIMBS).
template <class P>
typename P::Fixed add(const typename P::Fixed& a, const typename P::Fixed& b) {
    typename P::Fixed r{};
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < static_cast<std::size_t>(P::LIMBS); ++j) {
        const std::uint64_t t = static_cast<std::uint64_t>(a[j]) + b[j] + carry;
        r[j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    return r;
}

// 2^n units of 2^-FRACTION_BITS, 0 <= n < 32 LIMBS.
template <class P>
typename P::Fixed power_of_two_units(int n) {
    typename P::Fixed r{};
    r[static_cast<std::size_t>(n / 32)] = std::uint32_t{1} << (n % 32);
    return r;
}

// Bits j .. j + 31 of 2/pi after the point (bit 1 is the first), bit j the
// most significant.
std::uint32_t two_over_pi_bits(int j) {
    const int start = j - 1;
    const int word = start / 64;
    const int shift = start % 64;
    const std::uint64_t w0 = trig_tables::TWO_OVER_PI[static_cast<std::size_t>(word)];
    const std::uint64_t w1 = trig_tables::TWO_OVER_PI[static_cast<std::size_t>(word) + 1];
    const std::uint64_t bits = shift == 0 ? w0 : (w0 << shift) | (w1 >> (64 - shift));
    return static_cast<std::uint32_t>(bits >> 32);
}

template <class P>
struct Reduction {
    unsigned quadrant;        // k modulo 4
    bool negative;            // r < 0
    typename P::Fixed magnitude;  // |r|, at most pi/4 + 2^-50
};

template <class P>
const typename P::Fixed& pi_over_2() {
    if constexpr (P::LIMBS == Narrow::LIMBS) {
        return trig_tables::PI_OVER_2_FIXED;
    } else {
        return trig_tables::PI_OVER_2_FIXED_WIDE;
    }
}

// |x| = k pi/2 + r for finite |x| >= 2^-27.
template <class P>
Reduction<P> reduce(double x) {
    constexpr int LIMBS = P::LIMBS;
    constexpr int W = P::WINDOW;
    constexpr int FRACTION_BITS = P::FRACTION_BITS;
    const std::uint64_t bits = dd::to_bits(x) & 0x7fffffffffffffffULL;
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & 0xfffffffffffffULL) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;  // |x| = m 2^e (no subnormal reaches here)
    Reduction<P> out{0, false, {}};
    if (bits <= dd::to_bits(0x1.921fb54442d18p-1)) {  // |x| <= pi/4 (the double below it)
        // |x| = m 2^e, e >= -80: m 2^(e + FRACTION_BITS), exactly.
        const int shift = e + FRACTION_BITS;
        for (int j = 0; j < LIMBS; ++j) {
            const int lo = 32 * j - shift;  // bit of m at limb j's bit 0
            std::uint64_t v = 0;
            if (lo >= 0) {
                v = lo < 64 ? m >> lo : 0;
            } else if (lo > -64) {
                v = m << (-lo);
            }
            out.magnitude[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(v);
        }
        return out;
    }
    // The window: 32 W bits of 2/pi from bit j0; bits before j0 give
    // multiples of 4 (m 2^(e - j) with e - j >= 2).
    const int j0 = e - 1 > 1 ? e - 1 : 1;
    std::array<std::uint32_t, W> window{};
    for (int t = 0; t < W; ++t) {
        window[static_cast<std::size_t>(W - 1 - t)] = two_over_pi_bits(j0 + 32 * t);
    }
    // P = m * window; |x| 2/pi = P 2^-F (plus the window's tail, below
    // 2^(55 - 32 W)), F = j0 + 32 W - 1 - e.
    std::array<std::uint32_t, W + 2> p{};
    const std::uint32_t m_limbs[2] = {static_cast<std::uint32_t>(m),
                                      static_cast<std::uint32_t>(m >> 32)};
    for (int i = 0; i < 2; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < W; ++j) {
            const std::uint64_t t =
                static_cast<std::uint64_t>(m_limbs[i]) * window[static_cast<std::size_t>(j)] +
                p[static_cast<std::size_t>(i + j)] + carry;
            p[static_cast<std::size_t>(i + j)] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        p[static_cast<std::size_t>(i + W)] = static_cast<std::uint32_t>(carry);
    }
    const int F = j0 + 32 * W - 1 - e;
    auto bits_at = [&p](int position) {  // 32 bits of P from bit `position` up
        const int limb = position / 32;
        const int shift = position % 32;
        const std::uint64_t lo = limb < W + 2 ? p[static_cast<std::size_t>(limb)] : 0;
        const std::uint64_t hi = limb + 1 < W + 2 ? p[static_cast<std::size_t>(limb) + 1] : 0;
        return static_cast<std::uint32_t>(((hi << 32) | lo) >> shift);
    };
    // The fraction: bits F - 32 LIMBS .. F - 1, as G 2^-(32 LIMBS); the
    // quadrant: bits F, F + 1.
    typename P::Fixed g{};
    for (int j = 0; j < LIMBS; ++j) {
        g[static_cast<std::size_t>(j)] = bits_at(F - 32 * LIMBS + 32 * j);
    }
    unsigned k = bits_at(F) & 3U;
    if ((g[LIMBS - 1] >> 31) != 0) {  // fraction >= 1/2: r = (G 2^-(32 LIMBS) - 1) pi/2
        ++k;
        out.negative = true;
        const typename P::Fixed zero{};
        g = subtract<P>(zero, g);  // 2^(32 LIMBS) - G, modulo 2^(32 LIMBS)
    }
    out.quadrant = k & 3U;
    // |r| = G 2^-(32 LIMBS) pi/2: the product shifted by 32 LIMBS bits, that
    // is its upper LIMBS limbs.
    const typename P::Fixed& pi2 = pi_over_2<P>();
    std::array<std::uint32_t, 2 * LIMBS> prod{};
    for (int i = 0; i < LIMBS; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < LIMBS; ++j) {
            const std::uint64_t t = static_cast<std::uint64_t>(g[static_cast<std::size_t>(i)]) *
                                        pi2[static_cast<std::size_t>(j)] +
                                    prod[static_cast<std::size_t>(i + j)] + carry;
            prod[static_cast<std::size_t>(i + j)] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        prod[static_cast<std::size_t>(i + LIMBS)] = static_cast<std::uint32_t>(carry);
    }
    for (int j = 0; j < LIMBS; ++j) {
        out.magnitude[static_cast<std::size_t>(j)] = prod[static_cast<std::size_t>(j + LIMBS)];
    }
    return out;
}

template <class P>
typename P::Fixed sine_of(const typename P::Fixed& r) {
    const typename P::Fixed r2 = multiply<P>(r, r);
    typename P::Fixed acc = one<P>();
    for (int n = P::TERMS; n >= 1; --n) {
        acc = subtract<P>(one<P>(), divide<P>(multiply<P>(r2, acc),
                                              static_cast<std::uint32_t>(2 * n * (2 * n + 1))));
    }
    return multiply<P>(r, acc);
}

template <class P>
typename P::Fixed cosine_of(const typename P::Fixed& r) {
    const typename P::Fixed r2 = multiply<P>(r, r);
    typename P::Fixed acc = one<P>();
    for (int n = P::TERMS; n >= 1; --n) {
        acc = subtract<P>(one<P>(), divide<P>(multiply<P>(r2, acc),
                                              static_cast<std::uint32_t>((2 * n - 1) * (2 * n))));
    }
    return acc;
}

// The double nearest v (v >= 2^-200), with the sign given.
template <class P>
double round_to_double(const typename P::Fixed& v, bool negative) {
    int top = P::LIMBS - 1;
    while (v[static_cast<std::size_t>(top)] == 0) {
        --top;
    }
    const int b = 32 * top + 63 - dd::leading_zeros(v[static_cast<std::size_t>(top)]);
    // b: position of the leading bit; the mantissa is bits b - 52 .. b.
    auto bit = [&v](int position) -> std::uint64_t {
        return (v[static_cast<std::size_t>(position / 32)] >> (position % 32)) & 1U;
    };
    std::uint64_t mantissa = 0;
    for (int position = b; position >= b - 52; --position) {
        mantissa = (mantissa << 1) | bit(position);
    }
    const std::uint64_t round = bit(b - 53);
    bool sticky = false;
    for (int position = b - 54; position >= 0 && !sticky; --position) {
        sticky = bit(position) != 0;
    }
    if (round != 0 && (sticky || (mantissa & 1U) != 0)) {
        ++mantissa;
    }
    const double magnitude =
        static_cast<double>(mantissa) * dd::pow2(b - 52 - P::FRACTION_BITS);
    return negative ? -magnitude : magnitude;
}

// The rounding of sin x (sine = true) or cos x at precision P: bits is
// FRACTION_BITS where V - 2^error_log2 units and V + 2^error_log2 units
// round alike, else 0.
template <class P>
AccurateResult attempt(double x, bool sine, int error_log2) {
    const Reduction<P> red = reduce<P>(x);
    // sin(k pi/2 + r): sin r, cos r, -sin r, -cos r; sin(-|x|) = -sin |x|.
    // cos(k pi/2 + r): cos r, -sin r, -cos r, sin r.
    const bool odd = (red.quadrant & 1U) != 0;
    const bool series_is_sine = sine != odd;
    bool negative = sine ? (red.quadrant & 2U) != 0 : red.quadrant == 1 || red.quadrant == 2;
    if (series_is_sine && red.negative) {
        negative = !negative;
    }
    if (sine && x < 0) {
        negative = !negative;
    }
    const typename P::Fixed v =
        series_is_sine ? sine_of<P>(red.magnitude) : cosine_of<P>(red.magnitude);
    const typename P::Fixed error = power_of_two_units<P>(error_log2);
    const double below = round_to_double<P>(subtract<P>(v, error), negative);
    const double above = round_to_double<P>(add<P>(v, error), negative);
    return {round_to_double<P>(v, negative), below == above ? P::FRACTION_BITS : 0};
}

AccurateResult accurate(double x, bool sine) {
    const AccurateResult narrow = attempt<Narrow>(x, sine, ACCURATE_ERROR_LOG2);
    if (narrow.bits != 0) {
        return narrow;
    }
    return attempt<Wide>(x, sine, ACCURATE_ERROR_LOG2);
}

}  // namespace

AccurateResult accurate_at(double x, bool sine, int fraction_bits, int error_log2) {
    return fraction_bits == Wide::FRACTION_BITS ? attempt<Wide>(x, sine, error_log2)
                                                : attempt<Narrow>(x, sine, error_log2);
}

AccurateResult accurate_sin_checked(double x) { return accurate(x, true); }
AccurateResult accurate_cos_checked(double x) { return accurate(x, false); }

double accurate_sin(double x) { return accurate(x, true).value; }
double accurate_cos(double x) { return accurate(x, false).value; }

}  // namespace suncoord::detail::trig_detail

#include "suncoord/unfused_end.hpp"
