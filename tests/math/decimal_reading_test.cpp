// SPDX-License-Identifier: MIT
// The decimal reader against MPFR's mpfr_strtofr rounded to binary64 (and, on glibc,
// against strtod too): random digit strings of every length and exponent, strings at and
// about the exact midpoints between doubles (subnormals included), long strings.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "mpfr_reference.hpp"
#include "suncoord/format/decimal_reading.hpp"

namespace {

using suncoord_test::bits;
using suncoord_test::from_bits;

class MpfrReader {
public:
    MpfrReader() {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_init2(y_, 53);
        mpfr_init2(wide_, 64);
    }
    ~MpfrReader() {
        mpfr_clear(y_);
        mpfr_clear(wide_);
    }
    MpfrReader(const MpfrReader&) = delete;
    MpfrReader& operator=(const MpfrReader&) = delete;

    double read(const std::string& text) {
        const int inexact = mpfr_strtofr(y_, text.c_str(), nullptr, 10, MPFR_RNDN);
        mpfr_subnormalize(y_, inexact, MPFR_RNDN);
        return mpfr_get_d(y_, MPFR_RNDN);
    }

    // The exact decimal digits of the midpoint between x and its upper neighbour (both
    // positive and finite), as "0.DDDDe+E" for mpfr_strtofr and read_decimal alike.
    std::string midpoint_text(double x) {
        // Midpoints reach 2^-1075 and 2^1024: the widest exponent range for a while.
        const mpfr_exp_t emin = mpfr_get_emin();
        const mpfr_exp_t emax = mpfr_get_emax();
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        mpfr_set_d(wide_, x, MPFR_RNDN);
        mpfr_t up;
        mpfr_init2(up, 64);
        mpfr_set_d(up, from_bits(bits(x) + 1), MPFR_RNDN);
        mpfr_add(wide_, wide_, up, MPFR_RNDN);  // exact in 64 bits
        mpfr_div_2ui(wide_, wide_, 1, MPFR_RNDN);
        mpfr_clear(up);
        mpfr_exp_t e = 0;
        char* digits = mpfr_get_str(nullptr, &e, 10, 1100, wide_, MPFR_RNDN);  // exact
        std::string text = std::string("0.") + digits;
        mpfr_free_str(digits);
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
        while (text.back() == '0') {
            text.pop_back();
        }
        return text + "e" + std::to_string(e);
    }

private:
    mpfr_t y_;
    mpfr_t wide_;
};

struct Tally {
    std::size_t checked = 0;
    std::size_t wrong = 0;
};

void check(MpfrReader& mpfr, const std::string& text, Tally& tally) {
    double got = 0.0;
    const std::size_t length = suncoord::detail::read_decimal(text.c_str(), got);
    const double expected = mpfr.read(text);
    ++tally.checked;
    bool bad = length != text.size() || bits(got) != bits(expected);
#if defined(__GLIBC__)
    bad = bad || bits(std::strtod(text.c_str(), nullptr)) != bits(expected);
#endif
    if (bad && ++tally.wrong <= 10) {
        const std::string shown =
            text.size() <= 200 ? text
                               : text.substr(0, 60) + "..." + text.substr(text.size() - 20) +
                                     " (" + std::to_string(text.size()) + " characters)";
        ADD_FAILURE() << shown << ": read " << got << ", MPFR " << expected;
    }
}

std::string random_digits(std::mt19937_64& random, std::size_t count) {
    std::string s(count, '0');
    for (char& c : s) {
        c = static_cast<char>('0' + random() % 10);
    }
    return s;
}

// Random numbers: 1 to 25 digits with a point somewhere, exponents over the whole range
// and beyond it; a sign now and then.
Tally random_strings(std::size_t count, std::uint64_t seed) {
    MpfrReader mpfr;
    std::mt19937_64 random(seed);
    Tally tally;
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t n = 1 + random() % 25;
        std::string digits = random_digits(random, n);
        const std::size_t point = random() % (n + 1);
        std::string text;
        if (random() % 8 == 0) {
            text += '-';
        }
        text.append(digits, 0, point);
        text += '.';
        text.append(digits, point, std::string::npos);
        if (text == "." || text == "-.") {
            text += "5";
        }
        const int exponent = static_cast<int>(random() % 700) - 360;
        text += 'e';
        text += std::to_string(exponent);
        check(mpfr, text, tally);
    }
    return tally;
}

// The midpoint of a random double (every binade, subnormals included) and its upper
// neighbour, exactly; then cut to 17 .. 40 digits, with the last digit one more or one
// less; and with a 1 appended far away.
Tally midpoint_strings(std::size_t count, std::uint64_t seed) {
    MpfrReader mpfr;
    std::mt19937_64 random(seed);
    Tally tally;
    for (std::size_t j = 0; j < count; ++j) {
        const double x = from_bits(random() % 0x7fefffffffffffffu);
        const std::string exact = mpfr.midpoint_text(x);
        check(mpfr, exact, tally);
        const std::size_t e_at = exact.find('e');
        const std::string mantissa = exact.substr(0, e_at);
        const std::string exponent = exact.substr(e_at);
        check(mpfr, mantissa + std::string(50 + random() % 800, '0') + "1" + exponent, tally);
        const std::size_t cut = 2 + 17 + random() % 24;
        if (cut < mantissa.size()) {
            std::string shorter = mantissa.substr(0, cut);
            check(mpfr, shorter + exponent, tally);
            if (shorter.back() != '9') {
                ++shorter.back();
                check(mpfr, shorter + exponent, tally);
            }
        }
    }
    return tally;
}

// 100 to 1500 digits, in every part of the range.
Tally long_strings(std::size_t count, std::uint64_t seed) {
    MpfrReader mpfr;
    std::mt19937_64 random(seed);
    Tally tally;
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t n = 100 + random() % 1400;
        const int exponent = static_cast<int>(random() % 660) - 340 - static_cast<int>(n);
        check(mpfr, random_digits(random, n) + "e" + std::to_string(exponent), tally);
    }
    return tally;
}

TEST(DecimalReadingMpfr, RandomStrings) {
    const Tally tally = random_strings(300000, 11);
    std::printf("random strings: %zu checked against MPFR\n", tally.checked);
    EXPECT_EQ(tally.wrong, 0u) << "of " << tally.checked;
}

TEST(DecimalReadingMpfr, AboutTheMidpointsBetweenDoubles) {
    const Tally tally = midpoint_strings(50000, 12);
    std::printf("about midpoints: %zu checked against MPFR\n", tally.checked);
    EXPECT_EQ(tally.wrong, 0u) << "of " << tally.checked;
}

TEST(DecimalReadingMpfr, LongDigitStrings) {
    const Tally tally = long_strings(5000, 13);
    std::printf("long strings: %zu checked against MPFR\n", tally.checked);
    EXPECT_EQ(tally.wrong, 0u) << "of " << tally.checked;
}

TEST(DecimalReadingMpfrSweep, TenMillionStrings) {
    Tally total;
    for (const Tally& t : {random_strings(7000000, 21), midpoint_strings(700000, 22),
                           long_strings(50000, 23)}) {
        total.checked += t.checked;
        total.wrong += t.wrong;
    }
    std::printf("sweep: %zu strings checked against MPFR\n", total.checked);
    EXPECT_EQ(total.wrong, 0u) << "of " << total.checked;
}

}  // namespace

// Numbers whose digits alone run past any exponent the reader could clamp: the exponent
// and the digits' positions cancel, so the value is an ordinary double. Each is checked
// against MPFR and strtod, and against the value its digits say.
TEST(DecimalReadingMpfr, DigitCountsThatCancelTheExponent) {
    const std::string ten_million_zeros(10000000, '0');
    struct Case {
        std::string text;
        double value;  // what the digits say; 0 where only MPFR and strtod know
    };
    const Case cases[] = {
        // 0.(10^7 zeros)1 = 10^-10000001.
        {"0." + ten_million_zeros + "1e10000001", 1.0},
        {"-0." + ten_million_zeros + "25e10000002", -25.0},
        // 10^7 + 1 ones: 1.11... 10^-308, a subnormal.
        {std::string(10000001, '1') + "e-10000308", 0.0},
        // 1 and 10^7 zeros: 10^10000000.
        {"1" + ten_million_zeros + "e-10000000", 1.0},
        {"1" + ten_million_zeros + "e-9999692", 1e308},
        // Beyond what an exponent's digits are read to: still infinite, or zero.
        {"0." + ten_million_zeros + "1e+99999999999999999999999", 0.0},
        {"1" + ten_million_zeros + "e-99999999999999999999999", 0.0},
        // 19 digits just above 2^-1075, half the least subnormal: 2^-1074.
        {"2.470328229206232721e-324", 0x1p-1074},
        // 200000 zeros, then an exponent beyond 10^5 that they bring back to 10^99.
        {"0." + std::string(200000, '0') + "15e200100", 1.5e99},
    };
    MpfrReader mpfr;
    Tally tally;
    for (const Case& c : cases) {
        check(mpfr, c.text, tally);
        if (c.value != 0.0) {
            double got = 0.0;
            suncoord::detail::read_decimal(c.text.c_str(), got);
            EXPECT_EQ(bits(got), bits(c.value))
                << c.text.substr(0, 40) << "... (" << c.text.size() << " characters)";
        }
    }
    EXPECT_EQ(tally.wrong, 0u) << "of " << tally.checked;
}

// The same for hexadecimal numbers, whose value the digits give exactly: 0x0.(3 10^7
// zeros)1 is 16^-30000001 = 2^-120000004.
TEST(DecimalReadingMpfr, HexadecimalDigitCountsThatCancelTheExponent) {
    const std::string zeros(30000000, '0');
    struct Case {
        std::string text;
        double value;
    };
    const Case cases[] = {
        {"0x0." + zeros + "1p+120000004", 1.0},
        {"0x0." + zeros + "3p+120000004", 3.0},
        {"-0x0." + zeros + "1p+120000003", -0.5},
        {"0x1" + zeros + "p-120000000", 1.0},
        {"0x1" + zeros + "p-120001074", 0x1p-1074},
        {"0x1" + zeros + "p-120001076", 0.0},
        {"0x1" + zeros + "p-119998977", 0x1p+1023},
        {"0x1" + zeros + "p-119998976", HUGE_VAL},
    };
    for (const Case& c : cases) {
        double got = 0.0;
        const std::size_t read = suncoord::detail::read_c_number(c.text.c_str(), got);
        EXPECT_EQ(read, c.text.size()) << c.text.substr(0, 40);
        EXPECT_EQ(bits(got), bits(c.value))
            << c.text.substr(0, 40) << "... (" << c.text.size() << " characters)";
#if defined(__GLIBC__)
        EXPECT_EQ(bits(std::strtod(c.text.c_str(), nullptr)), bits(c.value))
            << "strtod: " << c.text.substr(0, 40);
#endif
    }
}
