// SPDX-License-Identifier: MIT
// Exact building blocks of the correctly rounded functions: error-free sums
// and products of doubles (the result as an unevaluated sum hi + lo equal
// to the exact value), bit access, powers of two and 64-bit products. Each
// holds for round-to-nearest doubles without overflow, every operation rounded
// on its own: a library source includes suncoord/unfused.hpp first.
#ifndef SUNCOORD_MATH_DOUBLE_DOUBLE_HPP
#define SUNCOORD_MATH_DOUBLE_DOUBLE_HPP

#if defined(SUNCOORD_BUILDING) && !defined(SUNCOORD_UNFUSED)
#error "a library source includes suncoord/unfused.hpp first: the exact steps must not be fused"
#endif

#include <cmath>
#include <cstdint>
#include <cstring>

// Whether the compiler knows the target has a fused multiply-add that the
// functions here may use: GCC's __FP_FAST_FMA (x86 with -mfma or an -march
// that has it, AArch64, POWER, ...), ARM's feature macro with clang. clang
// on x86 compiles them without FMA (suncoord/unfused.hpp).
#if defined(SUNCOORD_NO_FMA)
#define SUNCOORD_TWO_PROD_FMA 0
#elif defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
#define SUNCOORD_TWO_PROD_FMA 0
#elif defined(__GNUC__) && !defined(__clang__) && defined(__FP_FAST_FMA)
#define SUNCOORD_TWO_PROD_FMA 1
#elif defined(__clang__) && defined(__ARM_FEATURE_FMA)
#define SUNCOORD_TWO_PROD_FMA 1
#else
#define SUNCOORD_TWO_PROD_FMA 0
#endif

namespace suncoord::detail::dd {

// A double-double: the unevaluated sum hi + lo.
struct DoubleDouble {
    double hi;
    double lo;
};

// The IEEE 754 bits of a double and back.
inline std::uint64_t to_bits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}
inline double from_bits(std::uint64_t u) {
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

// 2^e for a normal exponent, -1022 <= e <= 1023.
inline double pow2(int e) {
    return from_bits(static_cast<std::uint64_t>(e + 1023) << 52);
}

// a + b = hi + lo exactly (Knuth), any a, b.
inline DoubleDouble two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    const double err = (a - (s - bb)) + (b - bb);
    return {s, err};
}

// a + b = hi + lo exactly (Dekker), when a = 0 or the exponent of a is at
// least that of b (so |a| >= |b| suffices).
inline DoubleDouble fast_two_sum(double a, double b) {
    const double s = a + b;
    const double err = b - (s - a);
    return {s, err};
}

// Veltkamp's split: x = hi + lo, hi with at most 26 significant bits and lo
// with at most 26 (|x| < 2^996).
inline DoubleDouble split(double x) {
    constexpr double SPLITTER = 134217729.0;  // 2^27 + 1
    const double c = SPLITTER * x;
    const double hi = c - (c - x);
    return {hi, x - hi};
}

// a * b = hi + lo exactly (Dekker), hi the rounded product, for |a|, |b| <
// 2^996 with |a * b| < 2^1023, where the products of the halves are
// multiples of 2^-1074: |a * b| >= 2^-968 or 0, or an integer a times any b.
inline DoubleDouble two_prod_dekker(double a, double b) {
    const double p = a * b;
    const DoubleDouble as = split(a);
    const DoubleDouble bs = split(b);
    const double err =
        ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
    return {p, err};
}

// The same pair by one fused multiply-add: a * b - hi rounded once, which is
// exact wherever the error of the product is a double (so at least where
// two_prod_dekker's holds). Without a hardware FMA, std::fma is the C
// library's (correctly rounded, slow): the tests call it so.
inline DoubleDouble two_prod_fma(double a, double b) {
    const double p = a * b;
#if defined(__GNUC__)
    return {p, __builtin_fma(a, b, -p)};
#else
    return {p, std::fma(a, b, -p)};
#endif
}

// The same pair by the processor's own FMA instruction (FMA3), named in assembly: no
// compiler target or flag needed, and nothing else fused. For x86-64 with GCC or clang
// (not with SUNCOORD_NO_FMA), and only where the processor has it
// (suncoord::detail::simd::use_fma()).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(SUNCOORD_NO_FMA)
#define SUNCOORD_TWO_PROD_HARDWARE 1
inline DoubleDouble two_prod_hardware(double a, double b) {
    const double p = a * b;
    double err = p;
    __asm__("vfmsub231sd %2, %1, %0" : "+x"(err) : "x"(a), "x"(b));  // a * b - err
    return {p, err};
}
#else
#define SUNCOORD_TWO_PROD_HARDWARE 0
#endif

// a * b = hi + lo exactly, within two_prod_dekker's range: by the FMA where
// the target has one, by Dekker's product elsewhere; the same two doubles.
inline DoubleDouble two_prod(double a, double b) {
#if SUNCOORD_TWO_PROD_FMA
    return two_prod_fma(a, b);
#else
    return two_prod_dekker(a, b);
#endif
}

// The 128-bit product of two 64-bit integers: hi * 2^64 + lo.
struct U128 {
    std::uint64_t hi;
    std::uint64_t lo;
};
inline U128 mul_64x64(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 u128;
    const u128 p = static_cast<u128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    const std::uint64_t a0 = a & 0xffffffffU, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xffffffffU, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t mid = (p00 >> 32) + (p01 & 0xffffffffU) + (p10 & 0xffffffffU);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xffffffffU)};
#endif
}

// Number of leading zero bits of a nonzero 64-bit integer.
inline int leading_zeros(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_clzll(x);
#else
    int n = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 63; (x & bit) == 0; bit >>= 1) {
        ++n;
    }
    return n;
#endif
}

}  // namespace suncoord::detail::dd

#endif
