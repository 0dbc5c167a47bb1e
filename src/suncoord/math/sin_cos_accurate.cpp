// SPDX-License-Identifier: MIT
// The accurate path of the correctly rounded sine and cosine: exact
// argument reduction and the Taylor series in fixed point of 256 bits.
//
// A fixed-point number is an integer of 8 limbs of 32 bits (least
// significant first) read as N * 2^-252: four integer bits, 252 fraction
// bits. Every operation truncates, so each adds at most 2^-252.
//
// Reduction: x = m 2^e (m an integer below 2^53) times 2/pi, from a window
// of 512 bits of 2/pi that starts where the bits stop contributing
// multiples of 4, gives x 2/pi modulo 4 within 2^-255: the quadrant k and
// the fraction f in [-1/2, 1/2], then r = f pi/2 within 2^-251. The double
// nearest a multiple of pi/2 lies 2^-61 from it (the closest case, for all
// doubles, 6381956970095103 * 2^797, Muller, Elementary Functions, ch. 11),
// so r keeps at least 190 correct bits.
//
// Evaluation, for R = |r| <= pi/4 + 2^-50: sin R = R (1 - R^2/(2 3) (1 -
// R^2/(4 5) (1 - ...))) and cos R = 1 - R^2/(1 2) (1 - R^2/(3 4) (1 -
// ...)), 28 nested terms each (the first term left out is below 2^-260),
// some 60 truncations: the result is within 2^-245 of the exact value,
// relative error below 2^-190 with the reduction's.
//
// Rounding: the value is rounded to 53 bits by its bits. The published
// searches of the hardest cases (Lefevre and Muller; CORE-MATH's lists) put
// no sine or cosine of a double within 2^-130 relative of a midpoint
// between two doubles, and sin x, cos x are transcendental for every
// rational x != 0, never a midpoint: rounding an approximation within
// 2^-190 gives the correctly rounded result.
#include "suncoord/unfused.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

#include "suncoord/math/sin_cos_detail.hpp"
#include "suncoord/math/trig_tables.hpp"

namespace suncoord::trig_detail {

namespace {

constexpr int LIMBS = 8;
constexpr int FRACTION_BITS = 32 * LIMBS - 4;  // 252
using Fixed = std::array<std::uint32_t, LIMBS>;
constexpr std::size_t WORDS = LIMBS;  // the limbs of a Fixed, as an index bound

constexpr Fixed one() {
    Fixed f{};
    f[LIMBS - 1] = std::uint32_t{1} << (32 - 4);
    return f;
}

// a * b, truncated.
Fixed multiply(const Fixed& a, const Fixed& b) {
    std::array<std::uint32_t, 2 * LIMBS> p{};
    for (std::size_t i = 0; i < WORDS; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < WORDS; ++j) {
            const std::uint64_t t = static_cast<std::uint64_t>(a[i]) * b[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        p[i + WORDS] = static_cast<std::uint32_t>(carry);
    }
    // Bits FRACTION_BITS .. FRACTION_BITS + 255 of the product.
    constexpr std::size_t limb = FRACTION_BITS / 32;  // 7
    constexpr int shift = FRACTION_BITS % 32;  // 28
    Fixed r{};
    for (std::size_t j = 0; j < WORDS; ++j) {
        const std::uint64_t low = p[limb + j];
        const std::uint64_t high = limb + j + 1 < 2 * WORDS ? p[limb + j + 1] : 0;
        r[j] = static_cast<std::uint32_t>(((high << 32) | low) >> shift);
    }
    return r;
}

// a / d for a small integer d, truncated.
Fixed divide(const Fixed& a, std::uint32_t d) {
    Fixed q{};
    std::uint64_t rest = 0;
    for (std::size_t j = WORDS; j-- > 0;) {
        const std::uint64_t t = (rest << 32) | a[j];
        q[j] = static_cast<std::uint32_t>(t / d);
        rest = t % d;
    }
    return q;
}

// a - b, for a >= b.
Fixed subtract(const Fixed& a, const Fixed& b) {
    Fixed r{};
    std::uint64_t borrow = 0;
    for (std::size_t j = 0; j < WORDS; ++j) {
        const std::uint64_t t = static_cast<std::uint64_t>(a[j]) - b[j] - borrow;
        r[j] = static_cast<std::uint32_t>(t);
        borrow = (t >> 63) & 1U;
    }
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

struct Reduction {
    unsigned quadrant;  // k modulo 4
    bool negative;      // r < 0
    Fixed magnitude;    // |r|, at most pi/4 + 2^-50
};

// |x| = k pi/2 + r for finite |x| >= 2^-27.
Reduction reduce(double x) {
    const std::uint64_t bits = dd::to_bits(x) & 0x7fffffffffffffffULL;
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & 0xfffffffffffffULL) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;  // |x| = m 2^e (no subnormal reaches here)
    Reduction out{0, false, {}};
    if (bits <= dd::to_bits(0x1.921fb54442d18p-1)) {  // |x| <= pi/4 (the double below it)
        // |x| = m 2^e, e >= -80: m 2^(e + 252), exactly.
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
    // The window: 512 bits of 2/pi from bit j0; bits before j0 give
    // multiples of 4 (m 2^(e - j) with e - j >= 2).
    const int j0 = e - 1 > 1 ? e - 1 : 1;
    constexpr int W = 16;
    std::array<std::uint32_t, W> window{};
    for (int t = 0; t < W; ++t) {
        window[static_cast<std::size_t>(W - 1 - t)] = two_over_pi_bits(j0 + 32 * t);
    }
    // P = m * window; |x| 2/pi = P 2^-F (plus the window's tail, below
    // 2^-457), F = j0 + 511 - e.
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
    const int F = j0 + 511 - e;  // 510 .. 565
    auto bits_at = [&p](int position) {  // 32 bits of P from bit `position` up
        const int limb = position / 32;
        const int shift = position % 32;
        const std::uint64_t lo = limb < W + 2 ? p[static_cast<std::size_t>(limb)] : 0;
        const std::uint64_t hi = limb + 1 < W + 2 ? p[static_cast<std::size_t>(limb) + 1] : 0;
        return static_cast<std::uint32_t>(((hi << 32) | lo) >> shift);
    };
    // The fraction: bits F - 256 .. F - 1, as G 2^-256; the quadrant: bits F, F + 1.
    Fixed g{};
    for (int j = 0; j < LIMBS; ++j) {
        g[static_cast<std::size_t>(j)] = bits_at(F - 256 + 32 * j);
    }
    unsigned k = bits_at(F) & 3U;
    if ((g[LIMBS - 1] >> 31) != 0) {  // fraction >= 1/2: r = (G 2^-256 - 1) pi/2
        ++k;
        out.negative = true;
        Fixed zero{};
        g = subtract(zero, g);  // 2^256 - G, modulo 2^256
    }
    out.quadrant = k & 3U;
    // |r| = G 2^-256 pi/2: the product shifted by 256 bits, that is its
    // upper 8 limbs.
    const Fixed& pi2 = trig_tables::PI_OVER_2_FIXED;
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

constexpr int TERMS = 28;

Fixed sine_of(const Fixed& r) {
    const Fixed r2 = multiply(r, r);
    Fixed acc = one();
    for (int n = TERMS; n >= 1; --n) {
        acc = subtract(one(), divide(multiply(r2, acc), static_cast<std::uint32_t>(2 * n * (2 * n + 1))));
    }
    return multiply(r, acc);
}

Fixed cosine_of(const Fixed& r) {
    const Fixed r2 = multiply(r, r);
    Fixed acc = one();
    for (int n = TERMS; n >= 1; --n) {
        acc = subtract(one(), divide(multiply(r2, acc), static_cast<std::uint32_t>((2 * n - 1) * (2 * n))));
    }
    return acc;
}

// The double nearest v (v >= 2^-200), with the sign given.
double round_to_double(const Fixed& v, bool negative) {
    int top = LIMBS - 1;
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
    const double magnitude = static_cast<double>(mantissa) * dd::pow2(b - 52 - FRACTION_BITS);
    return negative ? -magnitude : magnitude;
}

}  // namespace

double accurate_sin(double x) {
    const Reduction red = reduce(x);
    // sin(k pi/2 + r): sin r, cos r, -sin r, -cos r; sin(-|x|) = -sin |x|.
    const bool use_cos = (red.quadrant & 1U) != 0;
    bool negative = (red.quadrant & 2U) != 0;
    if (!use_cos && red.negative) {
        negative = !negative;
    }
    if (x < 0) {
        negative = !negative;
    }
    return round_to_double(use_cos ? cosine_of(red.magnitude) : sine_of(red.magnitude), negative);
}

double accurate_cos(double x) {
    const Reduction red = reduce(x);
    // cos(k pi/2 + r): cos r, -sin r, -cos r, sin r.
    const bool use_sin = (red.quadrant & 1U) != 0;
    bool negative = red.quadrant == 1 || red.quadrant == 2;
    if (use_sin && red.negative) {
        negative = !negative;
    }
    return round_to_double(use_sin ? sine_of(red.magnitude) : cosine_of(red.magnitude), negative);
}

}  // namespace suncoord::trig_detail

#include "suncoord/unfused_end.hpp"
