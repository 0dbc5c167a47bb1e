// SPDX-License-Identifier: MIT
// Every argument that one position passes to sin, cos and 10^x, formed as
// the position forms them (bench/trig_calls.cpp, which `make bench` checks
// against the calls of the compiled position), against MPFR: on the 4,060
// days of the golden traces and on 100,000 random days within +-4e8 days
// (label sweep), and on days every 14.6 days from 1800 to 2200. Each run prints
// how many arguments it checked, how many the fast path could not round (the
// accurate path answered) and how many of those the accurate path had to retry
// with 508 bits.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "golden_trace.hpp"
#include "sin_cos_reference.hpp"
#include "suncoord/internal.hpp"
#include "suncoord/math/sin_cos_detail.hpp"
#include "trig_calls.hpp"

namespace {

using namespace suncoord_test;
using suncoord::bench::TrigCall;
using suncoord::bench::TrigFunction;

struct Counts {
    long checked = 0;
    long trig = 0;     // of those, sines and cosines
    long hard = 0;     // sines and cosines answered by the accurate path
    long retried = 0;  // of those, decided at 508 bits
    long undecided = 0;
    long failed = 0;

    void print(const char* what) const {
        std::printf("%s: %ld arguments checked against MPFR, %ld sines and cosines, %ld hard "
                    "(1 in %.0f), %ld retried, %ld undecided\n",
                    what, checked, trig, hard,
                    hard > 0 ? static_cast<double>(trig) / static_cast<double>(hard) : 0.0,
                    retried, undecided);
    }
};

// Whether the fast path rounds f(x) by itself (for the count only).
bool fast_path_rounds(MathFunction f, double x) {
    if (!(std::fabs(x) >= suncoord::detail::trig_detail::SIN_IS_X_BELOW) || !std::isfinite(x)) {
        return true;
    }
    const auto fast = suncoord::detail::trig_detail::fast_sin_cos(x);
    if (!fast.ok) {
        return false;
    }
    const suncoord::detail::dd::DoubleDouble v = f == MathFunction::sin ? fast.sin : fast.cos;
    const double err = std::fabs(v.hi) * suncoord::detail::trig_detail::FAST_PATH_BOUND;
    return v.hi + (v.lo - err) == v.hi + (v.lo + err);
}

void check(Counts& counts, MathFunction f, double x) {
    double ours = 0.0;
    switch (f) {
        case MathFunction::sin: ours = suncoord::detail::cr_sin(x); break;
        case MathFunction::cos: ours = suncoord::detail::cr_cos(x); break;
        case MathFunction::exp10: ours = suncoord::detail::cr_exp10(x); break;
    }
    ++counts.checked;
    counts.trig += f != MathFunction::exp10 ? 1 : 0;
    if (f != MathFunction::exp10 && !fast_path_rounds(f, x)) {
        ++counts.hard;
        const int bits = f == MathFunction::sin
                             ? suncoord::detail::trig_detail::accurate_sin_checked(x).bits
                             : suncoord::detail::trig_detail::accurate_cos_checked(x).bits;
        counts.retried += bits == 508 ? 1 : 0;
        counts.undecided += bits == 0 ? 1 : 0;
    }
    const double reference = mpfr_reference(f, x);
    if (!same_double(ours, reference)) {
        if (++counts.failed <= 10) {
            ADD_FAILURE() << math_function_name(f) << std::hexfloat << "(" << x << ") = " << ours
                          << ", MPFR " << reference;
        }
    }
}

void check_day(Counts& counts, double jd) {
    for (const TrigCall& call : suncoord::bench::position_trig_calls(jd)) {
        switch (call.function) {
            case TrigFunction::sin: check(counts, MathFunction::sin, call.argument); break;
            case TrigFunction::cos: check(counts, MathFunction::cos, call.argument); break;
            case TrigFunction::sincos:
                check(counts, MathFunction::sin, call.argument);
                check(counts, MathFunction::cos, call.argument);
                break;
            case TrigFunction::pow10: check(counts, MathFunction::exp10, call.argument); break;
        }
    }
}

TEST(PositionArguments, TraceDays) {
    Counts counts;
    long days = 0;
    for (const char* name : TRACE_FILE_NAMES) {
        const GoldenTrace trace = read_golden_trace(name);
        ASSERT_TRUE(trace.error.empty()) << trace.error;
        const std::size_t jd = trace.field("jd");
        for (const auto& row : trace.rows) {
            check_day(counts, row[jd]);
            ++days;
        }
    }
    EXPECT_EQ(days, 4060);
    EXPECT_EQ(counts.failed, 0);
    EXPECT_GT(counts.checked, days * 300);
    EXPECT_EQ(counts.undecided, 0);
    std::printf("%ld ", days);
    counts.print("trace days");
}

// 10,000 days from 1800 January 1 (JD 2378496.5) to 2200 January 1 (JD 2524593.5).
TEST(PositionArguments, Years1800To2200) {
    Counts counts;
    const double first = 2378496.5;
    const double step = (2524593.5 - first) / 10000.0;
    for (int i = 0; i < 10000; ++i) {
        check_day(counts, first + step * i);
    }
    EXPECT_EQ(counts.failed, 0);
    EXPECT_EQ(counts.undecided, 0);
    counts.print("1800 to 2200, 10000 days");
}

class PositionArgumentsRandom : public testing::TestWithParam<int> {};

TEST_P(PositionArgumentsRandom, RandomDays) {
    std::mt19937_64 rng(77 + static_cast<unsigned>(GetParam()));
    std::uniform_real_distribution<double> day(-4e8, 4e8);
    Counts counts;
    for (int i = 0; i < 10000; ++i) {
        check_day(counts, day(rng));
    }
    EXPECT_EQ(counts.failed, 0);
    EXPECT_EQ(counts.undecided, 0);
    std::printf("random days within +-4e8, shard %d, 10000 days", GetParam());
    counts.print("");
}

INSTANTIATE_TEST_SUITE_P(PositionArguments, PositionArgumentsRandom, testing::Range(0, 10));

}  // namespace
