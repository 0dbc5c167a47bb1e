// SPDX-License-Identifier: MIT
// The position's powers of ten (the radius vector's, formed as the position forms it,
// bench/trig_calls.cpp) against MPFR, and how near each exact 10^x lies to a midpoint
// between two doubles, which is what sends cr_exp10 to its accurate path: its fast
// path's value is within 2^-80.2 of 10^x (src/suncoord/math/proofs/exp10) and its
// rounding test allows 2^-80, so a fast path that cannot round means a midpoint within
// 2^-79.1 of 10^x, relative; the accurate path's first stage (192 bits) leaves
// undecided only what lies within 2^-177. Each run prints its counts.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <cstdio>
#include <random>

#include "sin_cos_reference.hpp"
#include "suncoord/internal.hpp"
#include "trig_calls.hpp"

namespace {

using namespace suncoord_test;
using suncoord::bench::TrigCall;
using suncoord::bench::TrigFunction;

// log2 of the relative distance from 10^x to the nearest midpoint between two
// consecutive doubles (10^x normal, x not an integer: 10^x is then irrational).
double log2_distance_to_midpoint(double x) {
    static thread_local struct Work {
        mpfr_t v, t;
        Work() {
            mpfr_init2(v, 400);
            mpfr_init2(t, 400);
        }
        ~Work() {
            mpfr_clear(v);
            mpfr_clear(t);
        }
    } w;
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    mpfr_set_d(w.t, x, MPFR_RNDN);
    mpfr_exp10(w.v, w.t, MPFR_RNDN);
    // v = s 2^(e - 53) with s in [2^52, 2^53): the midpoints are the s = k + 1/2.
    const mpfr_exp_t e = mpfr_get_exp(w.v);  // v in [2^(e-1), 2^e)
    mpfr_mul_2si(w.t, w.v, 53 - e, MPFR_RNDN);  // exact
    mpfr_frac(w.t, w.t, MPFR_RNDN);
    mpfr_sub_d(w.t, w.t, 0.5, MPFR_RNDN);
    mpfr_abs(w.t, w.t, MPFR_RNDN);
    mpfr_mul_2si(w.t, w.t, e - 53, MPFR_RNDN);
    mpfr_div(w.t, w.t, w.v, MPFR_RNDN);
    mpfr_log2(w.t, w.t, MPFR_RNDN);
    const double result = mpfr_get_d(w.t, MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return result;
}

struct Counts {
    long checked = 0;
    long failed = 0;
    long within_old_margin = 0;  // the former margin 2^-69 (plus the error 2^-80.2)
    long within_margin = 0;      // the margin 2^-80 plus the error 2^-80.2
    long within_first_stage = 0;
    double nearest = 0.0;  // log2 of the least distance met
};

void check_day(Counts& counts, double jd) {
    for (const TrigCall& call : suncoord::bench::position_trig_calls(jd)) {
        if (call.function != TrigFunction::pow10) {
            continue;
        }
        const double x = call.argument;
        ++counts.checked;
        const double ours = suncoord::detail::cr_exp10(x);
        const double reference = mpfr_reference(MathFunction::exp10, x);
        if (!same_double(ours, reference) && ++counts.failed <= 10) {
            ADD_FAILURE() << std::hexfloat << "cr_exp10(" << x << ") = " << ours << ", MPFR "
                          << reference;
        }
        const double d = log2_distance_to_midpoint(x);
        counts.within_old_margin += d < -68.99 ? 1 : 0;
        counts.within_margin += d < -79.1 ? 1 : 0;
        counts.within_first_stage += d < -177.0 ? 1 : 0;
        counts.nearest = d < counts.nearest ? d : counts.nearest;
    }
}

void report(const char* what, const Counts& counts) {
    std::printf("%s: %ld powers of ten checked against MPFR; midpoint within 2^-69: %ld, "
                "within 2^-79.1: %ld, within 2^-177: %ld; nearest 2^%.2f\n",
                what, counts.checked, counts.within_old_margin, counts.within_margin,
                counts.within_first_stage, counts.nearest);
}

// Days at 0h TT from 1800 January 1 to 2200 January 1, `step` days apart.
Counts from_1800_to_2200(double step) {
    Counts counts;
    for (double jd = 2378496.5; jd <= 2524593.5; jd += step) {
        check_day(counts, jd);
    }
    return counts;
}

TEST(Exp10Paths, EveryTenthDayFrom1800To2200) {
    const Counts counts = from_1800_to_2200(10.0);
    EXPECT_EQ(counts.checked, 14610);
    EXPECT_EQ(counts.failed, 0);
    report("1800-2200, every tenth day", counts);
}

TEST(Exp10PathsSweep, EveryDayFrom1800To2200) {
    const Counts counts = from_1800_to_2200(1.0);
    EXPECT_EQ(counts.checked, 146098);
    EXPECT_EQ(counts.failed, 0);
    report("1800-2200, every day", counts);
}

// Random far dates within +-4e8 days.
TEST(Exp10PathsSweep, FarDays) {
    std::mt19937_64 rng(1075);
    std::uniform_real_distribution<double> day(-4e8, 4e8);
    Counts counts;
    for (int i = 0; i < 300000; ++i) {
        check_day(counts, day(rng));
    }
    EXPECT_EQ(counts.checked, 300000);
    EXPECT_EQ(counts.failed, 0);
    report("far dates within +-4e8 days", counts);
}

}  // namespace
