// SPDX-License-Identifier: MIT
// The decimal reader on every platform: cases whose double is known (written as
// hexadecimal literals, which the compiler reads exactly), exact midpoints between
// doubles and their neighbours, long digit strings, subnormals, overflow, the grammar of
// strtod in the C locale, and the round trip of shortest decimals of random doubles.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "suncoord/format/decimal.hpp"
#include "suncoord/format/decimal_reading.hpp"

namespace {

std::uint64_t bits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

double from_bits(std::uint64_t u) {
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

// The whole text read; a failure if the reader stops before its end.
double read(const std::string& text) {
    double value = -12345.0;
    const std::size_t length = suncoord::detail::read_decimal(text.c_str(), value);
    EXPECT_EQ(length, text.size()) << text;
    return value;
}

TEST(DecimalReading, KnownDoubles) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"0", 0.0},
        {"1", 1.0},
        {"0.1", 0x1.999999999999ap-4},
        {"2451545.0", 2451545.0},
        {"0.1782880", 0x1.6d22424a276b8p-3},
        {"1e23", 0x1.52d02c7e14af6p+76},  // 10^23, a midpoint: the even neighbour
        {"8.98846567431158e307", 0x1p+1023},
        {"1.7976931348623157e308", 0x1.fffffffffffffp+1023},
        {"1.7976931348623158e308", 0x1.fffffffffffffp+1023},
        // DBL_MAX + half an ulp, the midpoint to 2^1024, rounds to infinity; just below
        // it, to DBL_MAX.
        {"179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792", std::numeric_limits<double>::infinity()},
        {"179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497791.9999", 0x1.fffffffffffffp+1023},
        {"1e309", std::numeric_limits<double>::infinity()},
        {"1e99999999999999999999999", std::numeric_limits<double>::infinity()},
        {"2.2250738585072014e-308", 0x1p-1022},
        {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {"2.2250738585072012e-308", 0x1p-1022},
        {"4.9406564584124654e-324", 0x0.0000000000001p-1022},
        {"2.4703282292062328e-324", 0x0.0000000000001p-1022},
        {"2.4703282292062327e-324", 0.0},  // just below half the least subnormal
        {"1e-400", 0.0},
        {"0.000000000000000000000000000000000000000000000000000000000000000000000001e-300", 0.0},
        {"9007199254740993", 0x1p53},          // 2^53 + 1: a tie, to the even 2^53
        {"9007199254740995", 0x1.0000000000002p53},  // 2^53 + 3: to 2^53 + 4
        {"9007199254740993.0000000000000000000000000000001", 0x1.0000000000001p53},
        {"9007199254740992.9999999999999999999999999999999", 0x1p53},
        {"123456789012345678901234567890", 0x1.8ee90ff6c373ep+96},
        {"3.141592653589793238462643383279502884197", 0x1.921fb54442d18p+1},
        {"-0", -0.0},
        {"-2.5", -2.5},
        {"+2.5", 2.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"00000000000000000000000000000000000001.5", 1.5},
        {"1.5e0000000000000000000000000000000000000001", 15.0},
        {"5e-1", 0.5},
        {"5E+1", 50.0},
        {"7.2057594037927933e16", 0x1p56},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bits(read(c.text)), bits(c.expected)) << c.text;
    }
}

// 1 + 2^-52 (a) and the midpoint of 1 and a, 1 + 2^-53, written exactly (54 digits):
// with 800 digits and more, a nonzero digit far beyond the midpoint decides.
TEST(DecimalReading, LongDigitStringsAboutAMidpoint) {
    const std::string midpoint = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ(bits(read(midpoint)), bits(1.0));  // a tie: the even 1
    for (const std::size_t zeros : {10u, 760u, 800u, 2000u, 100000u}) {
        const std::string above = midpoint + std::string(zeros, '0') + "1";
        EXPECT_EQ(bits(read(above)), bits(0x1.0000000000001p0)) << zeros;
        EXPECT_EQ(bits(read(midpoint + std::string(zeros, '0'))), bits(1.0)) << zeros;
    }
    // Just below the midpoint: ...203124999...9, to 1.
    std::string below = midpoint.substr(0, midpoint.size() - 1) + "4";
    below += std::string(1500, '9');
    EXPECT_EQ(bits(read(below)), bits(1.0));
}

// The midpoint between two neighbouring doubles, written with all its digits, reads as
// the even one of the two; a nonzero digit 40 places further, as the upper one; one unit
// less in its last digit, as the lower one. Doubles from 2^-286 up, whose midpoints have
// at most 339 decimals (the exact writer's limit is 340); tests/math has the others.
TEST(DecimalReading, ExactMidpointsOfRandomDoubles) {
    std::mt19937_64 random(20261220);
    for (int j = 0; j < 4000; ++j) {
        const std::uint64_t u = random() % (0x7fefffffffffffffu - 0x2e10000000000000u) +
                                0x2e10000000000000u;  // 2^-286 .. DBL_MAX
        const double low = from_bits(u);
        const double high = from_bits(u + 1);
        // The exact expansions of low and high with 340 places (the exact writer's
        // digits), their sum halved digit by digit: the midpoint, exact.
        std::vector<char> a(suncoord::detail::fixed_decimal_max_length(340) + 4);
        std::vector<char> b(suncoord::detail::fixed_decimal_max_length(340) + 4);
        const std::string low_text(a.data(), suncoord::detail::write_fixed_decimal(a.data(), low, 340));
        const std::string high_text(b.data(), suncoord::detail::write_fixed_decimal(b.data(), high, 340));
        // (low + high) / 2 in decimal: add the digit strings, then halve.
        std::string sum(low_text.size() + 1, '0');
        int carry = 0;
        for (std::size_t k = low_text.size(); k-- > 0;) {
            if (low_text[k] == '.') {
                sum[k + 1] = '.';
                continue;
            }
            const int d = (low_text[k] - '0') + (high_text[k] - '0') + carry;
            sum[k + 1] = static_cast<char>('0' + d % 10);
            carry = d / 10;
        }
        sum[0] = static_cast<char>('0' + carry);
        std::string half(sum.size(), '0');
        int rest = 0;
        for (std::size_t k = 0; k < sum.size(); ++k) {
            if (sum[k] == '.') {
                half[k] = '.';
                continue;
            }
            const int d = rest * 10 + (sum[k] - '0');
            half[k] = static_cast<char>('0' + d / 2);
            rest = d % 2;
        }
        ASSERT_EQ(rest, 0);  // 340 places hold the midpoint exactly
        const double even = (u & 1u) == 0 ? low : high;
        EXPECT_EQ(bits(read(half)), bits(even)) << half.substr(0, 40);
        EXPECT_EQ(bits(read(half + std::string(40, '0') + "1")), bits(high));
        // One unit less at 340 places, then nines: just below the midpoint.
        std::string less = half;
        std::size_t k = less.size();
        while (k-- > 0) {
            if (less[k] == '.') {
                continue;
            }
            if (less[k] != '0') {
                --less[k];
                break;
            }
            less[k] = '9';
        }
        EXPECT_EQ(bits(read(less + "9999999999")), bits(low));
    }
}

#if SUNCOORD_HAVE_FLOAT_TO_CHARS
// The shortest text of std::to_chars and its 17-digit scientific form read back to the
// same double, for a million random doubles of every binade.
TEST(DecimalReading, RoundTripOfRandomDoubles) {
    std::mt19937_64 random(7);
    int wrong = 0;
    for (int j = 0; j < 1000000; ++j) {
        const double x = from_bits(random() & 0x7fffffffffffffffu);
        if (!std::isfinite(x)) {
            continue;
        }
        char text[64];
        for (const bool shortest : {true, false}) {
            const auto end = shortest
                                 ? std::to_chars(text, text + sizeof text, x)
                                 : std::to_chars(text, text + sizeof text, x,
                                                 std::chars_format::scientific, 16);
            *end.ptr = '\0';
            double y = 0.0;
            suncoord::detail::read_decimal(text, y);
            if (bits(y) != bits(x) && ++wrong <= 10) {
                ADD_FAILURE() << text;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}
#endif

// What read_decimal and read_c_number take, and how much of it.
TEST(DecimalReading, GrammarAndLength) {
    const struct {
        const char* text;
        std::size_t decimal;   // characters read_decimal reads
        std::size_t c_number;  // characters read_c_number reads
    } cases[] = {
        {"", 0, 0},
        {"-", 0, 0},
        {".", 0, 0},
        {"e5", 0, 0},
        {"1e", 1, 1},
        {"1e+", 1, 1},
        {"1e-5x", 4, 4},
        {"1d5", 1, 1},
        {"1.5.5", 3, 3},
        {" 1", 0, 0},
        {"1,5", 1, 1},
        {"0x1p3", 1, 5},
        {"0x", 1, 1},
        {"0x.8", 1, 4},
        {"0xg", 1, 1},
        {"0x1p", 1, 3},
        {"inf", 0, 3},
        {"INFINITY", 0, 8},
        {"infinit", 0, 3},
        {"nan", 0, 3},
        {"NaN(123abc_)", 0, 12},
        {"nan(", 0, 3},
        {"nan(1 2)", 0, 3},
        {"-inf", 0, 4},
        {"+.5e-3", 6, 6},
    };
    for (const auto& c : cases) {
        double value = 0.0;
        EXPECT_EQ(suncoord::detail::read_decimal(c.text, value), c.decimal) << c.text;
        EXPECT_EQ(suncoord::detail::read_c_number(c.text, value), c.c_number) << c.text;
    }
}

TEST(DecimalReading, HexadecimalAndSpecialValues) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"0x1p3", 8.0},
        {"-0x1.8p1", -3.0},
        {"0x.8", 0.5},
        {"0X10", 16.0},
        {"0x1.fffffffffffffp1023", 0x1.fffffffffffffp+1023},
        {"0x1.fffffffffffff8p1023", std::numeric_limits<double>::infinity()},  // a tie, up
        {"0x1.fffffffffffff7ffffp1023", 0x1.fffffffffffffp+1023},
        {"0x1p1024", std::numeric_limits<double>::infinity()},
        {"0x1p-1074", 0x0.0000000000001p-1022},
        {"0x1p-1075", 0.0},                    // a tie, to the even 0
        {"0x1.0000000001p-1075", 0x0.0000000000001p-1022},
        {"0x3p-1076", 0x0.0000000000001p-1022},
        {"0x1.00000000000008p0", 1.0},         // a tie, to the even 1
        {"0x1.00000000000018p0", 0x1.0000000000002p0},  // a tie, up to the even
        {"0x1.000000000000080000000000000001p0", 0x1.0000000000001p0},
        {"0x123456789abcdef0123p0", 0x1.23456789abcdfp+72},
        {"0x0.000000000000000000001p0", 0x1p-84},
        {"inf", std::numeric_limits<double>::infinity()},
        {"-Infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        double value = 0.0;
        ASSERT_EQ(suncoord::detail::read_c_number(c.text, value), std::strlen(c.text)) << c.text;
        EXPECT_EQ(bits(value), bits(c.expected)) << c.text;
    }
    double value = 0.0;
    suncoord::detail::read_c_number("-nan", value);
    EXPECT_TRUE(std::isnan(value));
}

// The digits and the exponent given apart, as the answers' reader gives them.
TEST(DecimalReading, DigitsAndExponentApart) {
    EXPECT_EQ(bits(suncoord::detail::decimal_to_double(false, "12", 2, "5", 1, -1)), bits(1.25));
    EXPECT_EQ(bits(suncoord::detail::decimal_to_double(true, "", 0, "001", 3, 3)), bits(-1.0));
    EXPECT_EQ(bits(suncoord::detail::decimal_to_double(false, "", 0, "", 0, 5)), bits(0.0));
    EXPECT_EQ(bits(suncoord::detail::decimal_to_double(true, "0", 1, "", 0, 0)), bits(-0.0));
    EXPECT_EQ(bits(suncoord::detail::decimal_to_double(false, "1", 1, "", 0, 400)),
              bits(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(bits(suncoord::detail::decimal_to_double(false, "1", 1, "", 0,
                                               std::numeric_limits<std::int64_t>::min())),
              bits(0.0));
}

}  // namespace
