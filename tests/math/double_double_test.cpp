// SPDX-License-Identifier: MIT
// The exact product of two doubles, by Dekker's product, by the fused multiply-add (the
// C library's where the processor has none) and by the processor's FMA instruction where
// it has one: the same two doubles hi + lo, and exactly a b (MPFR): hi the double
// nearest a b, lo = a b - hi. Compiled as the library is, without contraction, so that
// Dekker's product here is Dekker's.
#include "suncoord/unfused.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <random>

#include "mpfr_reference.hpp"
#include "suncoord/math/double_double.hpp"
#include "suncoord/math/simd.hpp"

namespace {

using suncoord::detail::dd::DoubleDouble;
using suncoord_test::bits;

// a b - hi and its check against lo, exactly: 53 + 53 bits hold the product, and the
// remainder is a part of it.
class ExactProduct {
public:
    ExactProduct() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        mpfr_init2(product_, 106);
        mpfr_init2(rest_, 106);
    }
    ~ExactProduct() {
        mpfr_clear(product_);
        mpfr_clear(rest_);
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExactProduct(const ExactProduct&) = delete;
    ExactProduct& operator=(const ExactProduct&) = delete;

    bool holds(double a, double b, DoubleDouble p) {
        mpfr_set_d(product_, a, MPFR_RNDN);
        mpfr_mul_d(product_, product_, b, MPFR_RNDN);  // exact
        if (bits(mpfr_get_d(product_, MPFR_RNDN)) != bits(p.hi)) {
            return false;
        }
        mpfr_sub_d(rest_, product_, p.hi, MPFR_RNDN);  // exact
        return mpfr_cmp_d(rest_, p.lo) == 0;
    }

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
    mpfr_t product_;
    mpfr_t rest_;
};

struct Tally {
    std::size_t checked = 0;
    std::size_t differ = 0;  // Dekker's pair is not the FMA's, bit for bit
    std::size_t inexact = 0;
};

bool same_pair(DoubleDouble p, DoubleDouble q) {
    return bits(p.hi) == bits(q.hi) && bits(p.lo) == bits(q.lo);
}

// The processor's FMA instruction, where it has one: its pair too.
const bool HARDWARE_FMA = SUNCOORD_TWO_PROD_HARDWARE && suncoord::detail::simd::has_fma();

void check(ExactProduct& exact, double a, double b, Tally& tally) {
    const DoubleDouble dekker = suncoord::detail::dd::two_prod_dekker(a, b);
    const DoubleDouble fused = suncoord::detail::dd::two_prod_fma(a, b);
#if SUNCOORD_TWO_PROD_HARDWARE
    const DoubleDouble hardware = HARDWARE_FMA ? suncoord::detail::dd::two_prod_hardware(a, b) : fused;
#else
    const DoubleDouble hardware = fused;
#endif
    ++tally.checked;
    const bool differ = !same_pair(dekker, fused) || !same_pair(dekker, hardware);
    const bool inexact = !exact.holds(a, b, dekker);
    tally.differ += differ ? 1 : 0;
    tally.inexact += inexact ? 1 : 0;
    if ((differ || inexact) && tally.differ + tally.inexact <= 10) {
        ADD_FAILURE() << std::hexfloat << a << " * " << b << ": Dekker " << dekker.hi << " + "
                      << dekker.lo << ", FMA " << fused.hi << " + " << fused.lo
                      << ", the processor's FMA " << hardware.hi << " + " << hardware.lo
                      << (inexact ? " (not exact)" : "");
    }
}

TEST(TwoProduct, DekkerAndFmaAgreeAtTheEdgesOfTheRange) {
    // The range where Dekker's product is exact: |a|, |b| < 2^996, |a b| < 2^1023, and
    // the products of the halves multiples of 2^-1074 (|a b| >= 2^-968, or an integer
    // times any double).
    const double pairs[][2] = {
        // The top: splits near 2^996, products near 2^1023.
        {0x1.fffffffffffffp+995, 0x1.fffffffffffffp+26},
        {0x1p+995, 0x1.fffffffffffffp+27},
        {-0x1.fffffffffffffp+995, 0x1.0000000000001p+26},
        {0x1.fffffffffffffp+511, 0x1.fffffffffffffp+510},
        {0x1.6a09e667f3bccp+511, -0x1.6a09e667f3bccp+511},
        {0x1.fffffffffffffp+994, 0x1.5555555555555p+27},
        // The bottom: products at 2^-968 and just above, normal and subnormal factors.
        {0x1p-484, 0x1p-484},
        {0x1.0000000000001p-484, 0x1.0000000000001p-484},
        {0x1.fffffffffffffp-485, -0x1.fffffffffffffp-484},
        {0x1.5555555555555p-1000, 0x1.9999999999999p+32},
        {0x1.23456789abcdfp-1010, 0x1.fedcba9876543p+43},
        {0x1p-1022, 0x1.fffffffffffffp+53},
        {0x0.fffffffffffffp-1022, 0x1.fffffffffffffp+54},
        {0x0.0000000000001p-1022, 0x1.fffffffffffffp+106},
        {-0x0.00000000fffffp-1022, 0x1.0000000000001p+87},
        {0x1.fffffffffffffp-969, 0x1p+0},
        // An integer times a tiny double, as the decimal reader's product.
        {9999999999999999999.0, 0x1.23456789abcdep-1060},
        {12345678901234567.0, -0x0.0000000000003p-1022},
        {3.0, 0x0.fffffffffffffp-1022},
        // Around the splitter 2^27 + 1, and products that are doubles (lo = 0).
        {134217729.0, 134217729.0},
        {0x1.0000002p+0, 0x1.ffffffcp+0},
        {0x1.fffffffp+0, 0x1.0000001p+0},
        {3.0, 0x1p+900},
        {0x1.8p+1, -0x1.8p+1},
        {1.0, 0x1.fffffffffffffp+995},
        // Zeros of both signs.
        {0.0, 3.0},
        {-0.0, 3.0},
        {0.0, -0.0},
        {5.0, -0.0},
        {-0.0, -0x1.fffffffffffffp+995},
    };
    ExactProduct exact;
    Tally tally;
    for (const auto& pair : pairs) {
        check(exact, pair[0], pair[1], tally);
        check(exact, pair[1], pair[0], tally);
    }
    EXPECT_EQ(tally.differ, 0u) << "of " << tally.checked;
    EXPECT_EQ(tally.inexact, 0u) << "of " << tally.checked;
}

// 10^7 products of random doubles, each factor's exponent in [-480, 480]: random
// significands, and significands of long runs of ones or zeros, which the split cuts.
TEST(TwoProduct, DekkerAndFmaAgreeOnTenMillionProducts) {
    std::mt19937_64 random(35);
    ExactProduct exact;
    Tally tally;
    auto factor = [&random] {
        std::uint64_t significand = random() & 0xfffffffffffffu;
        switch (random() % 4) {
        case 0:
            significand |= (std::uint64_t{1} << (random() % 53)) - 1;  // a run of ones
            break;
        case 1:
            significand &= ~((std::uint64_t{1} << (random() % 53)) - 1);  // of zeros
            break;
        default:
            break;
        }
        significand &= 0xfffffffffffffu;
        const std::uint64_t exponent = 1023 - 480 + random() % 961;
        const std::uint64_t sign = random() & 1;
        return suncoord_test::from_bits(sign << 63 | exponent << 52 | significand);
    };
    for (int j = 0; j < 10000000; ++j) {
        const double a = factor();
        const double b = factor();
        check(exact, a, b, tally);
    }
    std::printf("%zu products: Dekker's and the FMA's pairs equal and exact%s\n", tally.checked,
                HARDWARE_FMA ? ", the processor's FMA instruction's too" : "");
    EXPECT_EQ(tally.differ, 0u) << "of " << tally.checked;
    EXPECT_EQ(tally.inexact, 0u) << "of " << tally.checked;
}

}  // namespace

#include "suncoord/unfused_end.hpp"
