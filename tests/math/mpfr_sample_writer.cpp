// SPDX-License-Identifier: MIT
// Writes tests/math/mpfr_sample.txt: MPFR's correctly rounded sin, cos and 10^x
// of a fixed set of arguments, and MPFR's reading of a fixed set of decimal
// strings, for the builds that have no MPFR of their own (a cross build run
// under emulation), whose test_mpfr_sample compares the library with them.
//   suncoord_mpfr_sample_writer MATH_TEST_DATA OUTPUT
// MATH_TEST_DATA is tests/math (the published hard cases are read from it).
// The arguments are the published hard-to-round ones, then pseudo-random ones
// of a fixed seed: every binade of the sine's and cosine's fast and accurate
// paths and of their large reductions, the whole range of 10^x (subnormal
// results and overflow included), digit strings of every length and exponent.
#include <mpfr.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "mpfr_reference.hpp"

namespace {

using suncoord_test::bits;
using suncoord_test::from_bits;
using suncoord_test::MpfrDouble;

std::vector<double> hard_cases(const std::string& file) {
    std::ifstream in(file);
    std::vector<double> xs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        xs.push_back(std::strtod(line.c_str(), nullptr));
    }
    return xs;
}

// A double of random significand and sign with a binary exponent in [low, high].
double random_double(std::mt19937_64& random, int low, int high) {
    std::uniform_int_distribution<int> exponent(low, high);
    const std::uint64_t significand = random() & 0x000fffffffffffffu;
    const auto biased = static_cast<std::uint64_t>(exponent(random) + 1023);
    const std::uint64_t sign = (random() & 1u) << 63;
    return from_bits(sign | (biased << 52) | significand);
}

double mpfr_read(const std::string& text) {
    mpfr_t y;
    mpfr_init2(y, 53);
    const int inexact = mpfr_strtofr(y, text.c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_subnormalize(y, inexact, MPFR_RNDN);
    const double value = mpfr_get_d(y, MPFR_RNDN);
    mpfr_clear(y);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: suncoord_mpfr_sample_writer MATH_TEST_DATA OUTPUT\n");
        return 2;
    }
    const std::string data = argv[1];
    std::ostringstream out;
    out << "# MPFR's correctly rounded results (binary64, ties to even), written by\n"
           "# tests/math/mpfr_sample_writer.cpp: FUNCTION ARGUMENT RESULT, the\n"
           "# doubles as their 16 hexadecimal digits of bits; for read, the\n"
           "# argument is a decimal string.\n";
    MpfrDouble mpfr;
    char line[200];
    auto put = [&](const char* name, double x, double y) {
        std::snprintf(line, sizeof line, "%s %016" PRIx64 " %016" PRIx64 "\n", name, bits(x),
                      bits(y));
        out << line;
    };
    std::mt19937_64 random(20270105);

    std::vector<double> trig = hard_cases(data + "/sin_hard_cases.txt");
    for (const double x : hard_cases(data + "/cos_hard_cases.txt")) {
        trig.push_back(x);
    }
    for (int k = 0; k < 600; ++k) {
        trig.push_back(random_double(random, -30, 12));  // the table's arguments and about
    }
    for (int k = 0; k < 200; ++k) {
        trig.push_back(random_double(random, 12, 1023));  // large reductions
    }
    for (const double x : trig) {
        put("sin", x, mpfr(mpfr_sin, x));
        put("cos", x, mpfr(mpfr_cos, x));
    }

    std::vector<double> powers = hard_cases(data + "/exp10_hard_cases.txt");
    // x = n 2^-44 for a random integer n with -330 <= x < 310: one exact product, so that
    // the arguments are the same whatever the compiler's flags (a floating distribution's
    // a + (b - a) u may be fused into one rounding).
    std::uniform_int_distribution<std::int64_t> steps(-330LL << 44, (310LL << 44) - 1);
    for (int k = 0; k < 800; ++k) {
        powers.push_back(static_cast<double>(steps(random)) * 0x1p-44);
    }
    for (int k = 0; k < 100; ++k) {
        powers.push_back(random_double(random, -60, 0));  // about 10^0
    }
    for (const double x : powers) {
        put("exp10", x, mpfr(mpfr_exp10, x));
    }

    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-345, 330);
    for (int k = 0; k < 800; ++k) {
        const int count = length(random);
        const int point = std::uniform_int_distribution<int>(1, count)(random);
        std::string text;
        for (int i = 0; i < count; ++i) {
            text.push_back(static_cast<char>('0' + digit(random)));
            if (i + 1 == point) {
                text.push_back('.');
            }
        }
        const int e = exponent(random) - count;
        text.push_back('e');
        text += std::to_string(e);
        out << "read " << text << " ";
        std::snprintf(line, sizeof line, "%016" PRIx64 "\n", bits(mpfr_read(text)));
        out << line;
    }

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    return file.good() ? 0 : 1;
}
