// SPDX-License-Identifier: MIT
// The dialogue end to end: the reference transcripts byte for byte, how
// each answer is read as the table shows it, and the buffering of the
// output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "program/dialogue/answers.hpp"
#include "program/dialogue/dialogue.hpp"
#include "suncoord/internal.hpp"
#include "support/golden_output.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"
#include "support/temp_stream.hpp"
#include "support/test_device.hpp"

using suncoord_test::golden_output;
using suncoord_test::native_line_ends;
using suncoord_test::ProgramRun;
using suncoord_test::prompt_bytes;
using suncoord_test::run_program;
using suncoord_test::TempStream;
using suncoord_test::TestDevice;
using suncoord_test::transcript_output;

TEST(Dialogue, ReferenceTranscriptsByteForByte) {
    const std::vector<std::string> names = suncoord_test::transcript_names();
    ASSERT_GE(names.size(), 30u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ProgramRun run = run_program(suncoord_test::transcript_input(name));
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        const std::string expected = transcript_output(name);
        ASSERT_EQ(0u, expected.rfind(prompt_bytes(), 0)) << "transcript without the prompts";
        EXPECT_EQ(native_line_ends(expected), run.out);
    }
}

TEST(Dialogue, PromptsAreTheShiftJisBytes) {
    EXPECT_EQ(prompt_bytes(), std::string(suncoord::program::PROMPT_START_YEAR) + suncoord::program::PROMPT_START_MONTH +
                             suncoord::program::PROMPT_START_DAY + suncoord::program::PROMPT_LINE_COUNT +
                             suncoord::program::PROMPT_STEP);
}

// Answers that give no table at all: the five prompts and nothing else.
TEST(Dialogue, NoTableLinesWithoutAPositiveCount) {
    const std::string inputs[] = {
        "2000\n1\n1\n0\n1\n",     "2000\n1\n1\n-3\n1\n",   "2000\n1\n1\nabc\n1\n",
        "2000\n1\n1\n65536\n1\n", "2000\n1\n1\n40000\n1\n", "",
        "2000\n1\n",              std::string(10 << 20, '9'),  // one 10 MB line
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.substr(0, 20));
        const ProgramRun run = run_program(input);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(prompt_bytes(), run.out);
    }
}

// Answers written in other ways than in the transcripts read as there; each
// expected output is a transcript's or, for tables at Julian Days of the
// golden trace, made of the trace coordinates.
TEST(Dialogue, AnswersAsTheTableShowsThem) {
    struct Case {
        const char* what;
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"year 105536 wraps as 40000 does", "105536\n1\n1.0\n2\n1\n",
         transcript_output("year-wraps-40000")},
        {"month 65549 wraps to 13", "2000\n65549\n1.0\n1\n1\n", transcript_output("month-13")},
        {"tab, blanks and letters around -5", "\t  -5abc\n3\n1.0\n2\n100\n",
         transcript_output("year-minus-5")},
        {"plus signs and leading zeros", "+01990\n01\n+01.0\n05\n+010\n",
         transcript_output("basic-1990")},
        {"a letter before the digits reads 0", "x1990\n1\n1.0\n2\n1\n",
         transcript_output("year-letters")},
        {"a 1079-character line keeps its first 79 characters",
         "2000" + std::string(75, '9') + std::string(1000, '7') + "\n1\n1.0\n2\n1\n",
         transcript_output("long-line")},
        {"blanks for the day read 0.0", "2000\n3\n   \n2\n1\n", transcript_output("day-empty")},
        {"whole day, step with an exponent", "2010\n12\n31\n6\n2.5e-1\n",
         transcript_output("step-quarter")},
        {"negative step with a D exponent, first 3 lines", "2024\n3\n20.25\n3\n-0.75D1\n",
         transcript_output("step-negative", 3)},
        {"CR LF and LF line ends mixed", "2000\r\n1\n1.5\r\n3\n1\r\n",
         transcript_output("crlf-line-ends")},
        {"NUL ends an answer", std::string("2000\0" "5\n1\n1.5\0" "99\n3\n0.5\0" "7\n", 24),
         transcript_output("j2000-half-days")},
        {"last answer without a line feed", "1990\n1\n1.0\n5\n10", transcript_output("basic-1990")},
        {"step 0", "1900\n1\n0.5\n3\n0\n", golden_output({2415020.0, 2415020.0, 2415020.0})},
        {"input ends before the step", "2000\n1\n1.5\n2\n", golden_output({2451545.0, 2451545.0})},
        {"a century's step", "1900\n1\n0.5\n2\n36525\n", golden_output({2415020.0, 2451545.0})},
        {"a century's step back", "2000\n1\n1.5\n2\n-36525\n",
         golden_output({2451545.0, 2415020.0})},
        {"first Gregorian day, then the 1900 epoch", "1582\n10\n15\n2\n115859.5\n",
         golden_output({2299160.5, 2415020.0})},
        {"Julian Day 0, then a quarter-day step", "-4712\n1\n1.5\n2\n1000000.25\n",
         golden_output({0.0, 1000000.25})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = run_program(c.input);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        EXPECT_EQ(native_line_ends(c.expected), run.out);
    }
}

// The line count is read as an integer: after white space and one sign, the
// digits up to the first other character. Read as a real number, an
// exponent or a fraction would change it. With step 0 from 2000 January
// 1.5 every line is that of Julian Day 2451545.0.
TEST(Dialogue, LineCountReadAsAnInteger) {
    struct Case {
        const char* count;
        std::size_t lines;
    };
    const Case cases[] = {
        {"1e1", 1},   {"2d0", 2},    {"1e-3", 1},  {"3.9", 3},  {"  +4", 4},  {"-2", 0},
        {"1E1", 1},   {"2D1", 2},    {"0.9e1", 0}, {".5e1", 0}, {"\t 3 4", 3}, {"+-3", 0},
        {"65538", 2}, {"7\x89\xf1", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const TempStream in(std::string("2000\n1\n1.5\n") + c.count + "\n0\n");
        const TempStream out;
        const TempStream err;
        ASSERT_TRUE(in.get() != nullptr && out.get() != nullptr && err.get() != nullptr);
        EXPECT_EQ(0, suncoord::program::run_program(in.get(), out.get(), err.get()));
        const std::string output = out.text();
        EXPECT_EQ("", err.text());
        std::vector<std::string> lines;
        EXPECT_TRUE(suncoord_test::split_table(output, lines));
        EXPECT_EQ(c.lines, lines.size());
        EXPECT_EQ(golden_output(std::vector<double>(c.lines, 2451545.0)), output);
    }
}

TEST(Dialogue, TableLinesAreBufferedOnlyPromptsFlushed) {
    if (!TestDevice::available()) {
        GTEST_SKIP() << "no stream over a device of the test's own here";
    }
    TestDevice device;
    std::FILE* out = device.stream();
    ASSERT_NE(nullptr, out);
    static char buffer[1 << 16];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    const TempStream in("2000\n1\n1\n3000\n1\n");
    ASSERT_NE(nullptr, in.get());
    EXPECT_EQ(0, suncoord::program::run_program(in.get(), out, stderr));
    EXPECT_EQ(0, device.close());
    // Five flushed prompts, then the 3000 lines in buffer-sized writes.
    EXPECT_EQ(prompt_bytes().size() + 3000u * 47u, device.bytes().size());
    EXPECT_LE(device.writes(), 5 + static_cast<int>(3000u * 47u / sizeof buffer) + 2);
}

// A prompt that cannot be written ends the dialogue before its answer is
// read, and a table line that cannot be written ends the table: exit status
// 1 and one line on standard error. The device takes the first `prompts`
// prompts and refuses the next write.
TEST(Dialogue, StopsAtTheFirstWriteThatFails) {
    if (!TestDevice::available()) {
        GTEST_SKIP() << "no stream over a device of the test's own here";
    }
    const std::string answers = "2000\n1\n1.5\n3\n1\n";
    const suncoord::program::PromptSet set = suncoord::program::prompts_in(suncoord::program::PromptEncoding::shift_jis);
    const char* const prompts[] = {set.start_year, set.start_month, set.start_day,
                                   set.line_count, set.step};
    std::size_t taken = 0;      // bytes of the prompts the device takes
    std::size_t answered = 0;   // bytes of the answers read by then
    for (int k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        TestDevice device(taken);
        ASSERT_NE(nullptr, device.stream());
        const TempStream in(answers);
        const TempStream err;
        ASSERT_TRUE(in.get() != nullptr && err.get() != nullptr);
        EXPECT_EQ(1, suncoord::program::run_program(in.get(), device.stream(), err.get()));
        EXPECT_EQ(static_cast<long>(answered), std::ftell(in.get()));
        device.close();
        EXPECT_EQ(prompt_bytes().substr(0, taken), device.bytes());
        const std::string message = err.text();
        EXPECT_EQ(1, std::count(message.begin(), message.end(), '\n')) << message;
        EXPECT_EQ(0u, message.find("suncoord: cannot write the output: ")) << message;
        if (k < 5) {
            taken += std::string(prompts[k]).size();
            answered = answers.find('\n', answered) + 1;
        }
    }
}
