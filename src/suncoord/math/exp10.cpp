// SPDX-License-Identifier: MIT
// cr_exp10: 10^x rounded to the nearest double, ties to even, for every double.
//
// Fast path. x = k log10(2)/128 + r with k the integer nearest x 128 log2(10) and
// |r| <= log10(2)/256 (1 + 2^-40), so 10^x = 2^(k >> 7) 2^((k & 127)/128) 10^r. r is
// a head and a tail; 10^r is its Taylor polynomial of degree 7, evaluated in
// double-double but for the terms of degree 3 and more; the table gives 2^(i/128) to
// 2^-107. Proven (proofs/exp10, Gappa and Sollya), relative: |rh + rl - r| <= 2^-111.9
// (absolute); the evaluation within 2^-81.1 of 2^(i/128) P(rh + rl), P within 2^-81.2 of
// 10^r; in all, y within 2^-80.2 of 10^x 2^-n. The rounding test allows 2^-80 and takes
// the result when both ends of that interval round to the same double.
//
// Accurate path (about 1 random argument in 10^8, and every result outside the normal
// range): x log2(10) = n + f in fixed point, with 192 fraction bits and then 960, and
// 2^f = exp(f ln 2) by its series, every step truncated; the error bound (2^12 units
// of the last bit) decides the rounding, which is done on the integers, subnormals
// included. The published hardest-to-round arguments of 10^x need fewer than 60 bits
// beyond the rounding bit; where 10^x is a rational number (x an integer), no midpoint
// lies within 2^-900 of it but 10^23, which is one: a value still undecided at 960
// bits is that midpoint, and goes to the even neighbour.
//
// Uses +, -, *, / on doubles rounded to nearest, and integers: no libm, no state.
#include "suncoord/unfused.hpp"

#include "suncoord/math/correctly_rounded.hpp"

#include <cstdint>
#include <cstring>

#include "suncoord/math/double_double.hpp"
#include "suncoord/math/exp10_detail.hpp"
#include "suncoord/math/exp10_tables.hpp"
#include "suncoord/math/lanes.hpp"
#include "suncoord/math/simd.hpp"

namespace suncoord::detail {

namespace {

using dd::DoubleDouble;

// a * b = hi + lo exactly: by the processor's FMA (Fma), or by dd::two_prod.
template <bool Fma>
inline DoubleDouble exact_product(double a, double b) {
#if SUNCOORD_TWO_PROD_HARDWARE
    if (Fma) {
        return dd::two_prod_hardware(a, b);
    }
#endif
    return dd::two_prod(a, b);
}

// (a.hi + a.lo)(b.hi + b.lo), relative error below 2^-102 for normalised operands.
template <bool Fma>
inline DoubleDouble multiply(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = exact_product<Fma>(a.hi, b.hi);
    return dd::fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a + b for |a| >= |b|, error below 2^-104 |a + b| when no cancellation.
inline DoubleDouble add(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble s = dd::two_sum(a.hi, b.hi);
    return dd::fast_two_sum(s.hi, s.lo + (a.lo + b.lo));
}

// v 2^e, exact where the result is representable (steps of at most 2^+-1000).
double scale(double v, int e) {
    while (e > 1000) {
        v *= dd::pow2(1000);
        e -= 1000;
    }
    while (e < -1000) {
        v *= dd::pow2(-1000);
        e += 1000;
    }
    return v * dd::pow2(e);
}

// ---- Accurate path: unsigned fixed point in 32-bit words, least significant first.

// A number of FRACTION words below the point and one above: value = words / 2^(32 F).
template <int FRACTION>
struct Fixed {
    std::uint32_t w[FRACTION + 1];
};

template <int F>
Fixed<F> fixed_zero() {
    Fixed<F> z;
    for (int j = 0; j <= F; ++j) {
        z.w[j] = 0;
    }
    return z;
}

template <int F>
void add_to(Fixed<F>& a, const Fixed<F>& b) {
    std::uint64_t carry = 0;
    for (int j = 0; j <= F; ++j) {
        const std::uint64_t s = std::uint64_t{a.w[j]} + b.w[j] + carry;
        a.w[j] = static_cast<std::uint32_t>(s);
        carry = s >> 32;
    }
}

// a b, truncated; the integer part of the product must fit one word.
template <int F>
Fixed<F> multiply(const Fixed<F>& a, const Fixed<F>& b) {
    // Full product of 2F + 2 words, of which words F .. 2F are kept.
    std::uint32_t p[2 * F + 2] = {};
    for (int i = 0; i <= F; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j <= F; ++j) {
            const std::uint64_t t = std::uint64_t{a.w[i]} * b.w[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        p[i + F + 1] = static_cast<std::uint32_t>(carry);
    }
    Fixed<F> r;
    for (int j = 0; j <= F; ++j) {
        r.w[j] = p[F + j];
    }
    return r;
}

// a / d, truncated, d > 0.
template <int F>
Fixed<F> divide(const Fixed<F>& a, std::uint32_t d) {
    Fixed<F> r;
    std::uint64_t rest = 0;
    for (int j = F; j >= 0; --j) {
        const std::uint64_t t = (rest << 32) | a.w[j];
        r.w[j] = static_cast<std::uint32_t>(t / d);
        rest = t % d;
    }
    return r;
}

template <int F>
bool is_zero(const Fixed<F>& a) {
    for (int j = 0; j <= F; ++j) {
        if (a.w[j] != 0) {
            return false;
        }
    }
    return true;
}

// Bit `b` (0 the least significant) of the fraction words.
template <int F>
unsigned bit(const Fixed<F>& a, int b) {
    return (a.w[b / 32] >> (b % 32)) & 1u;
}

// How the result of the accurate path ended.
enum class Rounded { decided, undecided };

// 10^x for 2^-56 <= |x| <= 400, x = m 2^e with 0 < m < 2^53: the correctly rounded result
// in `result`, or undecided when the error bound straddles a midpoint (`result` then holds
// the neighbour of the computed value that is even).
template <int F>
Rounded exp10_accurate(bool negative, std::uint64_t m, int e, double& result) {
    constexpr int CONSTANT_WORDS = exp10_tables::FIXED_FRACTION_WORDS;
    static_assert(F < CONSTANT_WORDS, "the constants have 32 fraction words");
    // m log2(10) 2^(32 CONSTANT_WORDS): m times the constant's words.
    std::uint32_t product[CONSTANT_WORDS + 3] = {};
    const std::uint32_t m_words[2] = {static_cast<std::uint32_t>(m),
                                      static_cast<std::uint32_t>(m >> 32)};
    for (int i = 0; i < 2; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j <= CONSTANT_WORDS; ++j) {
            const std::uint64_t t =
                std::uint64_t{m_words[i]} * exp10_tables::LOG2_10_FIXED[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        product[i + CONSTANT_WORDS + 1] = static_cast<std::uint32_t>(carry);
    }
    // |t| = |x| log2(10) with F fraction words: the product shifted right by s bits.
    // The truncations of the constant and of the shift make |t| at most 2 units of
    // its last bit too small.
    const int s = 32 * CONSTANT_WORDS - 32 * F - e;
    Fixed<F> t;
    for (int j = 0; j <= F; ++j) {
        const int from = j * 32 + s;  // bit of the product that becomes bit 32 j of t
        const int word = from / 32;
        const int offset = from % 32;
        std::uint64_t v = 0;
        if (word < CONSTANT_WORDS + 3) {
            v = product[word];
        }
        if (word + 1 < CONSTANT_WORDS + 3) {
            v |= std::uint64_t{product[word + 1]} << 32;
        }
        t.w[j] = static_cast<std::uint32_t>(v >> offset);
    }
    // x log2(10) = n + f with 0 <= f < 1.
    int n = static_cast<int>(t.w[F]);
    Fixed<F> f = t;
    f.w[F] = 0;
    if (negative) {
        bool fraction_zero = is_zero(f);
        n = -n;
        if (!fraction_zero) {
            // f = 1 - fraction of |t|.
            std::uint64_t borrow = 0;
            for (int j = 0; j < F; ++j) {
                const std::uint64_t d = std::uint64_t{0} - f.w[j] - borrow;
                f.w[j] = static_cast<std::uint32_t>(d);
                borrow = (d >> 32) != 0 ? 1 : 0;
            }
            f.w[F] = 0;
            n -= 1;
        }
    }
    // y = f ln 2, then 2^f = exp(y) = sum of y^j / j!.
    Fixed<F> ln2;
    for (int j = 0; j < F; ++j) {
        ln2.w[j] = exp10_tables::LN2_FIXED[CONSTANT_WORDS - F + j];
    }
    ln2.w[F] = 0;
    const Fixed<F> y = multiply(f, ln2);
    Fixed<F> term = fixed_zero<F>();
    term.w[F] = 1;
    Fixed<F> sum = term;
    for (std::uint32_t j = 1; !is_zero(term); ++j) {
        term = divide(multiply(term, y), j);
        add_to(sum, term);
    }
    // sum = 2^f within 2^12 units of its last bit; sum lies in [1, 2] and the result is
    // sum 2^n. Keep `kept` bits of sum: 53 for a normal result, fewer for a subnormal one.
    if (n > 1023) {
        result = dd::from_bits(0x7ff0000000000000u);
        return Rounded::decided;
    }
    if (n < -1075) {
        result = 0.0;
        return Rounded::decided;
    }
    if (n == -1075) {
        // sum 2^n lies in (2^-1075, 2^-1074): above the midpoint 2^-1075.
        result = dd::from_bits(1);
        return Rounded::decided;
    }
    const int kept = n >= -1022 ? 53 : n + 1075;  // 1 .. 53
    // Bits of sum below the point: 32 F; the kept integer M = floor(sum 2^(kept - 1)).
    const int cut = 32 * F - (kept - 1);  // number of bits cut off
    std::uint64_t M = 0;
    for (int b = 32 * F + 1; b >= cut; --b) {  // sum < 4: two integer bits
        M = (M << 1) | ((sum.w[b / 32] >> (b % 32)) & 1u);
    }
    // The cut bits as the difference from one half: compare them, and decide whether the
    // error bound of 2^12 units straddles the half.
    constexpr int ERROR_BITS = 12;
    // The cut bits from the top: the half bit first.
    const unsigned half_bit = bit(sum, cut - 1);
    // Whether every cut bit between the half bit and bit ERROR_BITS (inclusive) equals
    // `value`: then the distance from the half is below 2^(ERROR_BITS + 1) units.
    auto all_are = [&](unsigned value) {
        for (int b = cut - 2; b >= ERROR_BITS; --b) {
            if (bit(sum, b) != value) {
                return false;
            }
        }
        return true;
    };
    const bool near_half = half_bit == 1 ? all_are(0) : all_are(1);
    bool up = half_bit == 1;
    Rounded state = Rounded::decided;
    if (near_half) {
        state = Rounded::undecided;
        up = (M & 1u) != 0;  // the even neighbour
    }
    if (up) {
        ++M;
    }
    result = scale(static_cast<double>(M), n - (kept - 1));
    return state;
}

double exp10_slow(double x) {
    const std::uint64_t u = dd::to_bits(x);
    const bool negative = (u >> 63) != 0;
    const int biased = static_cast<int>((u >> 52) & 0x7ff);  // nonzero: |x| >= 2^-56
    const std::uint64_t m = (u & 0xfffffffffffffu) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;
    double result;
    if (exp10_accurate<6>(negative, m, e, result) == Rounded::decided) {
        return result;
    }
    exp10_accurate<30>(negative, m, e, result);
    return result;
}

// The arguments of the fast path: not NaN, 10^x neither overflowing nor vanishing
// whatever the digits, |x| >= 2^-56 (below, 10^x lies within 2^-54.8 of 1, nearer 1 than
// any other double).
inline bool in_fast_range(double x) {
    return x <= 309.0 && x >= -324.0 && !(x < 0x1p-56 && x > -0x1p-56);
}

// The fast path, for an argument of in_fast_range: true with 10^x in *out where its
// rounding test decides; the products' errors by the FMA (Fma) or dd::two_prod.
template <bool Fma>
inline bool exp10_fast(double x, double* out) {
    using namespace exp10_tables;
    // Reduction: k = nearest integer to x 128 log2(10) (|k| < 2^17.1); r = x - k STEP.
    constexpr double SHIFTER = 0x1.8p52;
    const double kd = (x * K_PER_UNIT + SHIFTER) - SHIFTER;
    const double p1 = kd * STEP_1;  // exact: 18 + 35 bits
    const double r1 = x - p1;       // exact (Sterbenz, or k = 0)
    const double p2 = kd * STEP_2;  // exact
    const DoubleDouble s = dd::two_sum(r1, -p2);
    const DoubleDouble r = dd::fast_two_sum(s.hi, s.lo - kd * STEP_3);
    const double r_hi = r.hi;
    const double r_lo = r.lo;

    // 10^r = 1 + r (C1 + r (C2 + r q)), q = C3 + r (C4 + ... ) in double.
    const double q = C3 + r_hi * (C4 + r_hi * (C5 + r_hi * (C6 + r_hi * C7)));
    DoubleDouble a = exact_product<Fma>(r_hi, q);
    a.lo += r_lo * q;
    a = add(DoubleDouble{C2_HI, C2_LO}, a);
    a = add(DoubleDouble{C1_HI, C1_LO}, multiply<Fma>(a, r));
    a = add(DoubleDouble{1.0, 0.0}, multiply<Fma>(a, r));

    const std::int64_t k = static_cast<std::int64_t>(kd);
    const int n = static_cast<int>(k >> 7);  // floor(k / 128)
    const int i = static_cast<int>(k & 127);
    const DoubleDouble y = multiply<Fma>(TWO_TO_I_OVER_128[i], a);

    // y = 10^x / 2^n lies in [0.99, 2): a normal result for -1021 <= n <= 1023 (an
    // overflow of the last binade rounds to +inf in the product, as it should).
    if (n >= -1021 && n <= 1023) {
        const double margin = y.hi * 0x1p-80;
        const double up = y.hi + (y.lo + margin);
        const double down = y.hi + (y.lo - margin);
        if (up == down) {
            *out = up * dd::pow2(n);
            return true;
        }
    }
    return false;
}

// cr_exp10 with its products' errors by the FMA (Fma) or dd::two_prod.
template <bool Fma>
double exp10_of(double x) {
    // Not a number, infinities, and results that overflow or vanish whatever the digits.
    if (!(x == x)) {
        return x + x;
    }
    if (x > 309.0) {
        return dd::from_bits(0x7ff0000000000000u);  // 10^309 > DBL_MAX
    }
    if (x < -324.0) {
        return 0.0;  // 10^-324 is below half the least subnormal
    }
    if (x < 0x1p-56 && x > -0x1p-56) {
        return 1.0;
    }
    double result;
    if (exp10_fast<Fma>(x, &result)) {
        return result;
    }
    return exp10_slow(x);
}

#if SUNCOORD_LANES
using lanes::LaneTypes;
using lanes::select;

// The array's fast path over W lanes: each lane does exp10_fast's operations (with
// Dekker's product, which gives the FMA's doubles there) in their order, each rounded
// on its own; the steps that differ are exact and not of the value: k, k >> 7 and
// k & 127 read from the bits of k + 1.5 2^52, 2^n made from its bits, a negation as a
// flip of the sign bit, the table's entries gathered lane by lane. A lane outside
// in_fast_range or that the rounding test leaves undecided goes to cr_exp10 (or, for
// the tests, is marked undecided).
template <int W>
SUNCOORD_LANES_INLINE void exp10_lanes_group(const double* xin, double* y, std::size_t n,
                                             unsigned char* decided_out) {
    using namespace exp10_tables;
    typedef typename LaneTypes<W>::D D;
    typedef typename LaneTypes<W>::I I;
    constexpr double SHIFTER = 0x1.8p52;
    const D x = lanes::load<W>(xin, n, 1.0);
    const I in_range = (x <= 309.0) & (x >= -324.0) & ~((x < 0x1p-56) & (x > -0x1p-56));
    const D a0 = select(in_range, x, D{} + 1.0);  // an argument of this path
    typedef lanes::Pair<D> Pair;
    using lanes::fast_two_sum;
    using lanes::two_sum;
    // multiply and add above, over lanes.
    const auto multiply = [](Pair u, Pair v) SUNCOORD_LANES_LAMBDA {
        const Pair p = lanes::two_prod_dekker(u.hi, v.hi);
        return fast_two_sum(p.hi, p.lo + (u.hi * v.lo + u.lo * v.hi));
    };
    const auto add = [](Pair u, Pair v) SUNCOORD_LANES_LAMBDA {
        const Pair s = two_sum(u.hi, v.hi);
        return fast_two_sum(s.hi, s.lo + (u.lo + v.lo));
    };
    // exp10_fast
    const D kd = (a0 * K_PER_UNIT + SHIFTER) - SHIFTER;
    const D p1 = kd * STEP_1;
    const D r1 = a0 - p1;
    const D p2 = kd * STEP_2;
    const Pair s = two_sum(r1, -p2);
    const Pair r = fast_two_sum(s.hi, s.lo - kd * STEP_3);
    const D q = C3 + r.hi * (C4 + r.hi * (C5 + r.hi * (C6 + r.hi * C7)));
    Pair e = lanes::two_prod_dekker(r.hi, q);
    e.lo += r.lo * q;
    e = add(Pair{D{} + C2_HI, D{} + C2_LO}, e);
    e = add(Pair{D{} + C1_HI, D{} + C1_LO}, multiply(e, r));
    e = add(Pair{D{} + 1.0, D{} + 0.0}, multiply(e, r));
    // k from the bits of kd + 1.5 2^52 (exact: |k| < 2^18), its floor of k / 128 and rest.
    const I k = (I)(kd + SHIFTER) - static_cast<long long>(dd::to_bits(SHIFTER));
    const I nk = k >> 7;
    const I ik = k & 127;
    double t_hi[W];
    double t_lo[W];
    for (int j = 0; j < W; ++j) {
        const DoubleDouble& T = TWO_TO_I_OVER_128[static_cast<std::size_t>(ik[j])];
        t_hi[j] = T.hi;
        t_lo[j] = T.lo;
    }
    Pair t;
    std::memcpy(&t.hi, t_hi, sizeof t.hi);
    std::memcpy(&t.lo, t_lo, sizeof t.lo);
    const Pair v = multiply(t, e);
    const I normal = (nk >= -1021) & (nk <= 1023);
    const D margin = v.hi * 0x1p-80;
    const D up = v.hi + (v.lo + margin);
    const D down = v.hi + (v.lo - margin);
    const I decided = in_range & normal & (up == down);
    const D scale = (D)((select(normal, nk, I{}) + 1023) << 52);  // 2^n where normal
    const D result = up * scale;
    if (decided_out != nullptr) {
        for (std::size_t j = 0; j < n; ++j) {
            decided_out[j] = decided[j] != 0 ? 1 : 0;
            y[j] = result[j];
        }
        return;
    }
    for (std::size_t j = 0; j < n; ++j) {
        y[j] = decided[j] != 0 ? result[j] : cr_exp10(xin[j]);
    }
}

template <int W>
SUNCOORD_LANES_INLINE void exp10_lanes_array(const double* x, double* y, std::size_t count,
                                             unsigned char* decided) {
    for (std::size_t k = 0; k < count; k += W) {
        const std::size_t n = count - k < W ? count - k : W;
        exp10_lanes_group<W>(x + k, y + k, n, decided != nullptr ? decided + k : nullptr);
    }
}

// 2 lanes: SSE2 on x86-64, NEON on AArch64, SIMD128 in WebAssembly.
void exp10_two_lanes(const double* x, double* y, std::size_t count, unsigned char* decided) {
    exp10_lanes_array<2>(x, y, count, decided);
}

#if SUNCOORD_LANES_X86
SUNCOORD_AVX2_TARGET void exp10_avx2(const double* x, double* y, std::size_t count,
                                     unsigned char* decided) {
    exp10_lanes_array<4>(x, y, count, decided);
}
#endif
#endif

// cr_exp10 over an array on path p; with `decided`, the fast path alone.
void exp10_array_on(simd::Path path, const double* x, double* y, std::size_t count,
                    unsigned char* decided) {
    switch (path) {
#if SUNCOORD_LANES_X86
        case simd::Path::avx2:
            exp10_avx2(x, y, count, decided);
            return;
#endif
#if SUNCOORD_LANES
        case simd::Path::sse2:
        case simd::Path::neon:
        case simd::Path::simd128:
            exp10_two_lanes(x, y, count, decided);
            return;
#endif
        default:
            break;
    }
    if (decided != nullptr) {
        for (std::size_t k = 0; k < count; ++k) {
            double result = 0.0;
            decided[k] = in_fast_range(x[k]) && exp10_fast<false>(x[k], &result) ? 1 : 0;
            y[k] = result;
        }
        return;
    }
    for (std::size_t k = 0; k < count; ++k) {
        y[k] = cr_exp10(x[k]);
    }
}

}  // namespace

double cr_exp10(double x) {
    static const bool fma = simd::use_fma();
    return fma ? exp10_of<true>(x) : exp10_of<false>(x);
}

void cr_exp10_array(const double* x, double* y, std::size_t count) {
    exp10_array_on(simd::path(), x, y, count, nullptr);
}

namespace exp10_detail {

void fast_array_on(simd::Path path, const double* x, double* y, unsigned char* decided,
                   std::size_t count) {
    exp10_array_on(simd::runs(path) ? path : simd::Path::scalar, x, y, count, decided);
}

}  // namespace exp10_detail

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
