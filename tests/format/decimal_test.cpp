// SPDX-License-Identifier: MIT
// The decimal text written from the exact value (the path of standard libraries without
// the floating-point std::to_chars, such as emscripten's): the same bytes as this
// platform's std::to_chars, fixed with a precision and shortest, over millions of
// doubles, and the texts known from the C library for the edge cases.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "suncoord/format/decimal.hpp"

namespace {

double from_bits(std::uint64_t bits) {
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string shortest(double value) {
    char text[suncoord::detail::SHORTEST_DECIMAL_MAX_LENGTH + 8];
    char* end = suncoord::detail::write_shortest_decimal(text, value);
    return std::string(text, end);
}

std::string shortest_expected(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string fixed(double value, int decimals) {
    std::vector<char> text(suncoord::detail::fixed_decimal_max_length(decimals) + 8);
    char* end = suncoord::detail::write_fixed_decimal(text.data(), value, decimals);
    return std::string(text.data(), end);
}

std::string fixed_expected(double value, int decimals) {
    std::vector<char> text(suncoord::detail::fixed_decimal_max_length(decimals) + 8);
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    return std::string(text.data(), result.ptr);
}

// Counts the values whose text differs, and reports the first few.
struct Mismatches {
    int count = 0;
    void check(const std::string& got, const std::string& expected, double value,
               int decimals) {
        if (got == expected) {
            return;
        }
        if (++count <= 5) {
            char bits[32];
            std::uint64_t b = 0;
            std::memcpy(&b, &value, sizeof b);
            std::snprintf(bits, sizeof bits, "%016llx", static_cast<unsigned long long>(b));
            ADD_FAILURE() << "bits " << bits << " decimals " << decimals << ": got " << got
                          << ", std::to_chars " << expected;
        }
    }
};

// The values every comparison runs over besides random ones: zeros, the extremes, every
// power of two and its neighbours, powers of ten and their neighbours, integers, halves
// and the neighbourhood of 2^53.
std::vector<double> edge_values() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  from_bits(0x000fffffffffffff),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::epsilon(),
                                  0.1,
                                  0.2,
                                  0.3,
                                  1.0 / 3.0,
                                  2451545.0,
                                  2415020.0,
                                  9007199254740992.0,
                                  9007199254740993.0,
                                  1e21,
                                  1e22,
                                  1e23};
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, INFINITY));
    }
    for (int e = -324; e <= 308; ++e) {
        const std::string text = "1e" + std::to_string(e);
        const double p = std::strtod(text.c_str(), nullptr);
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, INFINITY));
        for (int d = 2; d <= 9; ++d) {
            values.push_back(d * p);
        }
    }
    for (int k = 0; k <= 20000; ++k) {
        values.push_back(k);
        values.push_back(k + 0.5);
        values.push_back(k / 8.0);
        values.push_back(k * 1e-7);
        values.push_back(k * 0.05);
    }
    for (int k = -5000; k <= 5000; ++k) {
        values.push_back(9007199254740992.0 + 2.0 * k);
        values.push_back(std::ldexp(static_cast<double>(k), 60));
    }
    std::vector<double> finite;
    for (const double value : values) {
        if (std::isfinite(value)) {
            finite.push_back(value);
            finite.push_back(-value);
        }
    }
    return finite;
}

// Random doubles: every bit pattern alike (so every exponent), and values of the sizes
// of the tables (Julian Days, coordinates in AU, rates in AU/day).
std::vector<double> random_values(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> julian_day(-1e9, 1e9);
    std::uniform_real_distribution<double> coordinate(-2.0, 2.0);
    std::uniform_real_distribution<double> rate(-0.03, 0.03);
    std::vector<double> values;
    values.reserve(count);
    while (values.size() < count) {
        const std::uint64_t bits = random();
        double value = 0.0;
        switch (values.size() % 4) {
            case 0:
            case 1:
                value = from_bits(bits);
                break;
            case 2:
                value = values.size() % 8 == 2 ? julian_day(random) : coordinate(random);
                break;
            default:
                value = rate(random);
                break;
        }
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

TEST(ShortestDecimal, KnownTexts) {
    // The fewest digits that read back, fixed or scientific as is shorter; an integer in
    // fixed notation by its exact digits.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {100.0, "100"},
        {1e22, "1e+22"},
        {1e21, "1e+21"},
        {123456789012345680000.0, "123456789012345683968"},
        {0.001, "0.001"},
        {1e-5, "1e-05"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {-std::numeric_limits<double>::min(), "-2.2250738585072014e-308"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {2451545.0, "2451545"},
        {9007199254740992.0, "9007199254740992"},
        {1152921504606846976.0, "1152921504606846976"},
        {0.30000000000000004, "0.30000000000000004"},
        {5e-7, "5e-07"},
        {1.5e300, "1.5e+300"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortest(c.value), c.text);
    }
}

TEST(FixedDecimal, KnownTexts) {
    // printf("%.*f") of exact binary values: ties to even, the sign of zeros kept.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {2.5, 0, "2"},
        {-0.5, 0, "-0"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {-0.0, 7, "-0.0000000"},
        {0.0, 1, "0.0"},
        {-1e-9, 7, "-0.0000000"},
        {2451545.0, 1, "2451545.0"},
        {0.1, 20, "0.10000000000000000555"},
        {1e22, 1, "10000000000000000000000.0"},
        {std::numeric_limits<double>::denorm_min(), 3, "0.000"},
        {9.5, 0, "10"},
        {0.05, 1, "0.1"},  // 0.05 is a little above one twentieth
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fixed(c.value, c.decimals), c.text);
    }
    // The largest double: 309 integer digits, exact.
    const std::string largest = fixed(std::numeric_limits<double>::max(), 0);
    EXPECT_EQ(largest.size(), 309u);
    EXPECT_EQ(largest.substr(0, 17), "17976931348623157");
}

TEST(ShortestDecimal, SameBytesAsToCharsOnEdgeValues) {
    Mismatches mismatches;
    for (const double value : edge_values()) {
        mismatches.check(shortest(value), shortest_expected(value), value, -1);
    }
    EXPECT_EQ(mismatches.count, 0);
}

TEST(ShortestDecimal, SameBytesAsToCharsOnRandomDoubles) {
    Mismatches mismatches;
    for (const double value : random_values(3000000, 20260101)) {
        mismatches.check(shortest(value), shortest_expected(value), value, -1);
    }
    EXPECT_EQ(mismatches.count, 0);
}

TEST(FixedDecimal, SameBytesAsToCharsOnEdgeValues) {
    Mismatches mismatches;
    const std::vector<double> values = edge_values();
    for (const int decimals : {0, 1, 7, 9}) {
        for (const double value : values) {
            mismatches.check(fixed(value, decimals), fixed_expected(value, decimals), value,
                             decimals);
        }
    }
    EXPECT_EQ(mismatches.count, 0);
}

TEST(FixedDecimal, SameBytesAsToCharsOnRandomDoubles) {
    Mismatches mismatches;
    std::mt19937 precision(7);
    const std::vector<double> values = random_values(1500000, 19500101);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The decimals of the table (1, 7, 9) and others up to 25.
        const int decimals = i % 2 == 0 ? (i % 3 == 0 ? 1 : i % 3 == 1 ? 7 : 9)
                                        : static_cast<int>(precision() % 26);
        mismatches.check(fixed(values[i], decimals), fixed_expected(values[i], decimals),
                         values[i], decimals);
    }
    EXPECT_EQ(mismatches.count, 0);
}

}  // namespace
