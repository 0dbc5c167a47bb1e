// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <string>
#include <vector>

#include "program/dialogue/answers.hpp"
#include "program/request/numbers.hpp"
#include "suncoord/internal.hpp"
#include "support/comma_locale.hpp"
#include "support/exact.hpp"
#include "support/temp_stream.hpp"

using suncoord::program::AnswerRead;
using suncoord::program::parse_integer_answer;
using suncoord::program::parse_real_answer;
using suncoord_test::same_double;

TEST(IntegerAnswer, GrammarAndSixteenBitWrap) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"1990", 1990},
        {"1990\x94\x4e", 1990},  // followed by a Shift-JIS character
        {"abc", 0},
        {"", 0},
        {"  -5", -5},
        {"\t\v\f\r\n+12x", 12},
        {"40000", -25536},
        {"65536", 0},
        {"-32768", -32768},
        {"32768", -32768},
        {"-40000", 25536},
        {"99999999999999999999999", -1},  // 10^23 - 1 = -1 modulo 65536
        {"- 5", 0},
        {"+-5", 0},
        {"--5", 0},
        {"0012", 12},
        {"3.9", 3},
        {"1e3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, parse_integer_answer(c.text));
    }
}

TEST(RealAnswer, GrammarOfTheAcceptedNumber) {
    struct Case {
        const char* text;
        const char* same_as;  // the strtod text of the expected value
        std::size_t length;   // characters of text up to the end of the number
    };
    const Case cases[] = {
        {"1.5", "1.5", 3},
        {"1.5d0", "1.5", 5},
        {"1D1", "10", 3},
        {"2.5e-3xyz", "2.5e-3", 6},
        {"  -2.5E+3", "-2500", 9},
        {".5", "0.5", 2},
        {"5.", "5", 2},
        {".", "0", 0},
        {"", "0", 0},
        {"abc", "0", 0},
        {"inf", "0", 0},
        {"nan", "0", 0},
        {"-inf", "0", 0},
        {"0x1p3", "0", 1},
        {"1e", "1", 1},
        {"1e+", "1", 1},
        {"1dx", "1", 1},
        {"1.5\r", "1.5", 3},
        {"-0", "-0.0", 2},
        {"+7", "7", 2},
        {"1e999", "inf", 5},
        {"-1e999", "-inf", 6},
        {"1e-400", "0", 6},
        {"4.9e-324", "4.9e-324", 8},
        {"0.1", "0.1", 3},
        {"1 2", "1", 1},
        {"1.2.3", "1.2", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(same_double(std::strtod(c.same_as, nullptr), parse_real_answer(c.text)));
        EXPECT_EQ(c.length, suncoord::program::real_answer_length(c.text));
    }
}

// The answer's double is the correctly rounded value of its digits on every platform
// (the expected doubles are hexadecimal literals, which the compiler reads exactly):
// midpoints between doubles, the exponent marks d and D, long digit strings, subnormals.
TEST(RealAnswer, CorrectlyRoundedOnEveryPlatform) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1d23", 0x1.52d02c7e14af6p+76},               // 10^23, a tie: to the even double
        {"9007199254740993", 0x1p53},                   // 2^53 + 1, a tie: to 2^53
        {"9007199254740993.000000000000000000001", 0x1.0000000000001p53},
        {"2.4703282292062328D-324", 0x0.0000000000001p-1022},
        {"2.4703282292062327d-324", 0.0},
        {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {"1.7976931348623158e308", 0x1.fffffffffffffp+1023},
        {"  2451545.00000000000000000000000000000000000000000000000000000001", 2451545.0},
        {"0.1782880", 0x1.6d22424a276b8p-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(same_double(c.expected, parse_real_answer(c.text)));
    }
}

namespace {

// Reads answers from text (which may hold NUL bytes) until the input ends.
std::vector<std::string> answers_of(const std::string& text, int count) {
    const suncoord_test::TempStream in(text);
    EXPECT_NE(nullptr, in.get());
    std::vector<std::string> answers;
    for (int i = 0; i < count && in.get() != nullptr; ++i) {
        char buffer[suncoord::program::ANSWER_BUFFER_SIZE];
        std::memset(buffer, 'X', sizeof buffer);
        suncoord::program::read_answer(in.get(), buffer);
        answers.emplace_back(buffer);
    }
    return answers;
}

}  // namespace

TEST(ReadAnswer, OneLineEachWithinTheBuffer) {
    const std::string long_line(200, '7');
    const auto answers = answers_of(long_line + "\n12\n", 3);
    EXPECT_EQ(std::string(79, '7'), answers[0]);  // the rest of the line is discarded
    EXPECT_EQ("12", answers[1]);                 // the next answer is the next line
    EXPECT_EQ("", answers[2]);                   // input ended: empty answer

    const auto exact = answers_of(std::string(79, 'a') + "\n" + std::string(80, 'b') + "\n", 2);
    EXPECT_EQ(std::string(79, 'a'), exact[0]);
    EXPECT_EQ(std::string(79, 'b'), exact[1]);

    EXPECT_EQ((std::vector<std::string>{"19", "3", ""}),
              answers_of(std::string("19\0" "90\n3\n", 8), 3));       // NUL ends the answer
    EXPECT_EQ((std::vector<std::string>{"2000\r", "1"}), answers_of("2000\r\n1", 2));
    EXPECT_EQ((std::vector<std::string>{"", "", ""}), answers_of("", 3));
    EXPECT_EQ((std::vector<std::string>{"", "5"}), answers_of("\n5\n", 2));
}

TEST(ReadAnswer, ReportsWhetherTheInputHadALine) {
    const suncoord_test::TempStream in("1\n");
    ASSERT_NE(nullptr, in.get());
    char buffer[suncoord::program::ANSWER_BUFFER_SIZE];
    EXPECT_EQ(AnswerRead::line, suncoord::program::read_answer(in.get(), buffer));
    EXPECT_EQ(AnswerRead::end_of_input, suncoord::program::read_answer(in.get(), buffer));
    EXPECT_STREQ("", buffer);
    EXPECT_EQ(AnswerRead::end_of_input, suncoord::program::read_answer(in.get(), buffer));
}

#if defined(__GLIBC__)
namespace {

// A stream whose reads give `bytes`, then fail with ECONNRESET.
struct ResetInput {
    std::string bytes;
    std::size_t at = 0;
};

ssize_t read_then_reset(void* cookie, char* into, std::size_t size) {
    auto& input = *static_cast<ResetInput*>(cookie);
    if (input.at == input.bytes.size()) {
        errno = ECONNRESET;
        return -1;
    }
    const std::size_t n = std::min(size, input.bytes.size() - input.at);
    std::memcpy(into, input.bytes.data() + input.at, n);
    input.at += n;
    return static_cast<ssize_t>(n);
}

}  // namespace
#endif

// A failed read is not the end of input: the answer holds what came before it, and
// errno says why.
TEST(ReadAnswer, TellsAReadErrorFromTheEndOfInput) {
#if defined(__GLIBC__)
    struct Case {
        const char* bytes;
        std::vector<AnswerRead> reads;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"", {AnswerRead::read_error}, {""}},
        {"2000\n", {AnswerRead::line, AnswerRead::read_error}, {"2000", ""}},
        {"2000\n1", {AnswerRead::line, AnswerRead::read_error}, {"2000", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ResetInput input{c.bytes};
        cookie_io_functions_t io{};
        io.read = read_then_reset;
        std::FILE* in = fopencookie(&input, "r", io);
        ASSERT_NE(nullptr, in);
        for (std::size_t k = 0; k < c.reads.size(); ++k) {
            char buffer[suncoord::program::ANSWER_BUFFER_SIZE];
            errno = 0;
            EXPECT_EQ(c.reads[k], suncoord::program::read_answer(in, buffer));
            EXPECT_EQ(c.answers[k], buffer);
            if (c.reads[k] == AnswerRead::read_error) {
                EXPECT_EQ(ECONNRESET, errno);
            }
        }
        std::fclose(in);
    }
#else
    GTEST_SKIP() << "no stream of the test's own for reading here (fopencookie)";
#endif
}

// The real reader writes the number with the decimal point of the current locale for
// strtod: under a locale whose point is a comma, "1.5" is still 1.5, and "1,5" is 1.
TEST(RealAnswer, DecimalPointOfTheLocale) {
    const suncoord_test::CommaLocale comma;
    if (comma.name() == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma here";
    }
    SCOPED_TRACE(comma.name());
    ASSERT_EQ(1.0, std::strtod("1.5", nullptr));  // the locale is in force for strtod
    EXPECT_TRUE(same_double(1.5, parse_real_answer("1.5")));
    EXPECT_TRUE(same_double(-0.25, parse_real_answer("  -.25")));
    EXPECT_TRUE(same_double(2451545.0, parse_real_answer("2.451545d6")));
    EXPECT_TRUE(same_double(0.1, parse_real_answer("0.1")));
    EXPECT_TRUE(same_double(1.0, parse_real_answer("1,5")));
    EXPECT_EQ(3u, suncoord::program::real_answer_length("1.5,"));
}
