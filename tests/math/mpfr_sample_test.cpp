// SPDX-License-Identifier: MIT
// The library's sin, cos, 10^x and decimal reader against a committed sample of
// MPFR's results (mpfr_sample.txt, written by mpfr_sample_writer.cpp), bit for
// bit: for the builds without MPFR of their own, such as a cross build run under
// emulation. Where MPFR is at hand, test_math checks the sample is what MPFR gives.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "suncoord/format/decimal_reading.hpp"
#include "suncoord/math/correctly_rounded.hpp"

namespace {

double from_bits(std::uint64_t u) {
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

std::uint64_t bits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

struct Entry {
    std::string function;
    std::string argument;  // hexadecimal bits, or the decimal string of read
    std::uint64_t result;
};

std::vector<Entry> sample() {
    std::ifstream in(SUNCOORD_MATH_TEST_DATA "/mpfr_sample.txt");
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t a = line.find(' ');
        const std::size_t b = line.find(' ', a + 1);
        entries.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1),
                           std::stoull(line.substr(b + 1), nullptr, 16)});
    }
    return entries;
}

TEST(MpfrSample, SameBitsAsMpfr) {
    const std::vector<Entry> entries = sample();
    ASSERT_GE(entries.size(), 4000u);
    std::size_t counts[4] = {0, 0, 0, 0};
    std::vector<double> sin_x;
    std::vector<double> cos_x;
    std::vector<std::uint64_t> sin_y;
    std::vector<std::uint64_t> cos_y;
    std::vector<double> exp10_x;
    std::vector<std::uint64_t> exp10_y;
    for (const Entry& e : entries) {
        if (e.function == "read") {
            double value = 0.0;
            const std::size_t read = suncoord::detail::read_decimal(e.argument.c_str(), value);
            EXPECT_EQ(e.argument.size(), read) << e.argument;
            EXPECT_EQ(e.result, bits(value)) << e.argument;
            ++counts[3];
            continue;
        }
        const double x = from_bits(std::stoull(e.argument, nullptr, 16));
        if (e.function == "sin") {
            EXPECT_EQ(e.result, bits(suncoord::detail::cr_sin(x))) << "sin " << e.argument;
            sin_x.push_back(x);
            sin_y.push_back(e.result);
            ++counts[0];
        } else if (e.function == "cos") {
            EXPECT_EQ(e.result, bits(suncoord::detail::cr_cos(x))) << "cos " << e.argument;
            cos_x.push_back(x);
            cos_y.push_back(e.result);
            ++counts[1];
        } else if (e.function == "exp10") {
            EXPECT_EQ(e.result, bits(suncoord::detail::cr_exp10(x))) << "exp10 " << e.argument;
            exp10_x.push_back(x);
            exp10_y.push_back(e.result);
            ++counts[2];
        } else {
            ADD_FAILURE() << "unknown function " << e.function;
        }
    }
    EXPECT_GE(counts[0], 1000u);
    EXPECT_GE(counts[1], 1000u);
    EXPECT_GE(counts[2], 1000u);
    EXPECT_GE(counts[3], 800u);

    // The same arguments through cr_sincos and the array functions (on the path that
    // SUNCOORD_SIMD forces).
    ASSERT_EQ(sin_x, cos_x);
    for (std::size_t k = 0; k < sin_x.size(); ++k) {
        double s = 0.0;
        double c = 0.0;
        suncoord::detail::cr_sincos(sin_x[k], &s, &c);
        EXPECT_EQ(sin_y[k], bits(s)) << sin_x[k];
        EXPECT_EQ(cos_y[k], bits(c)) << sin_x[k];
    }
    for (const auto& [xs, ys, array] :
         {std::make_tuple(&sin_x, &sin_y, &suncoord::detail::cr_sin_array),
          std::make_tuple(&cos_x, &cos_y, &suncoord::detail::cr_cos_array),
          std::make_tuple(&exp10_x, &exp10_y, &suncoord::detail::cr_exp10_array)}) {
        std::vector<double> out(xs->size());
        array(xs->data(), out.data(), xs->size());
        for (std::size_t k = 0; k < out.size(); ++k) {
            EXPECT_EQ((*ys)[k], bits(out[k])) << (*xs)[k];
        }
    }
}

}  // namespace
