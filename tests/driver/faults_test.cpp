// The real program on input that ends early, holds bytes above 127 or asks
// for values out of range, and on a pipe whose reader goes away: the output
// stays the five prompts and table lines of the one line format.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "suncoord/driver/answers.hpp"
#include "suncoord/driver/dialogue.hpp"
#include "suncoord/suncoord.hpp"
#include "support/golden_output.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"

using suncoord_test::golden_output;
using suncoord_test::ProgramRun;
using suncoord_test::prompt_bytes;
using suncoord_test::run_program;
using suncoord_test::run_shell;
using suncoord_test::transcript_output;
using suncoord_test::without_nan_sign;

namespace {

// The table lines after the prompts, each checked for the shape
// " %12.1f %10.7f %10.7f %10.7f\n"; a line of another shape fails the test.
std::vector<std::string> table_lines(const std::string& output) {
    std::vector<std::string> lines;
    EXPECT_TRUE(suncoord_test::split_table(output, lines))
        << "not the five prompts and table lines: " << output.substr(0, 300);
    return lines;
}

// The Julian Day field of a table line, without its padding.
std::string julian_day_field(const std::string& line) {
    const std::size_t start = line.find_first_not_of(' ');
    return line.substr(start, line.find(' ', start) - start);
}

// A table line for a Julian Day whose coordinates are NaN.
std::string nan_line(const std::string& julian_day) {
    char line[512];
    std::snprintf(line, sizeof line, " %12s %10s %10s %10s\n", julian_day.c_str(), "nan", "nan",
                  "nan");
    return line;
}

}  // namespace

TEST(Faults, InputEndingAtEachAnswer) {
    // The input ends before answer k, or inside it (its text without a line
    // feed). What was not given reads as 0; the table follows the answers
    // that were read: 1900 January 0.5 is Julian Day 2415020.0, a century
    // later 2451545.0. Each input is given from a file and from a pipe.
    struct Case {
        const char* input;
        std::vector<double> julian_days;  // of the table lines
    };
    const Case cases[] = {
        {"", {}},
        {"19", {}},
        {"1900\n", {}},
        {"1900\n1", {}},
        {"1900\n1\n", {}},
        {"1900\n1\n0.", {}},
        {"1900\n1\n0.5\n", {}},
        {"1900\n1\n0.5\n2", {2415020.0, 2415020.0}},
        {"1900\n1\n0.5\n2\n", {2415020.0, 2415020.0}},
        {"1900\n1\n0.5\n2\n36525.", {2415020.0, 2451545.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string expected = golden_output(c.julian_days);
        for (const char* command : {"exec \"$0\"", "cat | exec \"$0\""}) {
            SCOPED_TRACE(command);
            const ProgramRun run = run_shell(c.input, command, 20);
            EXPECT_EQ(0, run.status);
            EXPECT_EQ("", run.err);
            EXPECT_EQ(expected, run.out);
            EXPECT_EQ(c.julian_days.size(), table_lines(run.out).size());
        }
    }
}

TEST(Faults, BytesAbove127InAnswers) {
    // No byte above 127 is a blank, a sign, a digit, a point or an exponent
    // mark: before a number it makes the answer read 0, after it it is
    // ignored. Shift-JIS text and full-width digits are such bytes.
    for (int byte = 0x80; byte <= 0xff; ++byte) {
        SCOPED_TRACE(byte);
        const std::string b(1, static_cast<char>(byte));
        EXPECT_EQ(0, suncoord::parse_integer_answer((b + "7").c_str()));
        EXPECT_EQ(7, suncoord::parse_integer_answer(("7" + b).c_str()));
        EXPECT_EQ(0.0, suncoord::parse_real_answer((b + "2.5").c_str()));
        EXPECT_EQ(2.5, suncoord::parse_real_answer(("2.5" + b).c_str()));
        EXPECT_EQ(2.5, suncoord::parse_real_answer(("2.5" + b + "1").c_str()));
        EXPECT_EQ(2.0, suncoord::parse_real_answer(("2" + b + "5").c_str()));
    }

    std::string all_high_bytes;
    for (int byte = 0x80; byte <= 0xff; ++byte) {
        all_high_bytes.push_back(static_cast<char>(byte));
    }
    // Each expected output is a transcript's, or made of the golden trace
    // coordinates at 2000 January 1.5 (Julian Day 2451545.0).
    struct Case {
        const char* what;
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        // 1990 in full-width digits, then the month "1" followed by the
        // kanji for month.
        {"full-width digits read 0", "\x82\x50\x82\x58\x82\x58\x82\x4f\n1\x8c\x8e\n1.0\n2\n1\n",
         transcript_output("year-letters")},
        {"kanji after each number",
         "1990\x94\x4e\n1\x8c\x8e\n1.0\x93\xfa\n5\x89\xf1\n10\x93\xfa\n",
         transcript_output("basic-1990")},
        {"the prompt typed back", "\x8c\x76\x8e\x5a\x8a\x4a\x8e\x6e\x94\x4e-----> 1990\n1\n1.0\n2\n1\n",
         transcript_output("year-letters")},
        {"full-width blank before the step", "2000\n1\n1.5\n2\n\x81\x40" "7\n",
         golden_output({2451545.0, 2451545.0})},
        {"kanji count reads 0", "2000\n1\n1.5\n\x89\xf1\n1\n", golden_output({})},
        {"every byte above 127 after each answer",
         "1990" + all_high_bytes + "\n1" + all_high_bytes + "\n1.0" + all_high_bytes + "\n5" +
             all_high_bytes + "\n10" + all_high_bytes + "\n",
         transcript_output("basic-1990")},
        {"a day of bytes above 127 reads 0.0", "2000\n3\n" + all_high_bytes + "\n2\n1\n",
         transcript_output("day-empty")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = run_program(c.input);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        EXPECT_EQ(c.expected, run.out);
    }
}

TEST(Faults, AnswersOutOfRangeGiveTableLines) {
    // A Julian Day that is not finite, or so large that the powers of T
    // overflow, gives NaN coordinates. An infinite step makes line 0 NaN
    // (0 times infinity) and line 1 infinite. The year -99999 keeps its low
    // 16 bits and reads as 31073, whose January 1.5 is Julian Day 13070241.0.
    char far_day[512];
    std::snprintf(far_day, sizeof far_day, "%.1f", 1e300);
    const std::string prompts = prompt_bytes();
    struct Case {
        const char* input;
        std::vector<std::string> julian_days;  // the first field of every line
        std::string expected;                  // the output, NaN signs apart
    };
    const Case cases[] = {
        {"2000\n1\n1e999\n3\n1\n", {"inf", "inf", "inf"},
         prompts + nan_line("inf") + nan_line("inf") + nan_line("inf")},
        {"2000\n1\n-1e999\n3\n1\n", {"-inf", "-inf", "-inf"},
         prompts + nan_line("-inf") + nan_line("-inf") + nan_line("-inf")},
        {"2000\n1\n1.5\n2\n1e999\n", {"nan", "inf"}, prompts + nan_line("nan") + nan_line("inf")},
        {"2000\n1\n1.5\n2\n-1e999\n", {"nan", "-inf"},
         prompts + nan_line("nan") + nan_line("-inf")},
        // The same table as for the answer 31073.
        {"-99999\n1\n1.5\n2\n1\n", {"13070241.0", "13070242.0"},
         run_program("31073\n1\n1.5\n2\n1\n").out},
        {"2000\n1\n1.5\n2\n1e300\n", {"2451545.0", far_day},
         golden_output({2451545.0}) + nan_line(far_day)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun run = run_program(c.input);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        const std::vector<std::string> lines = table_lines(without_nan_sign(run.out));
        ASSERT_EQ(c.julian_days.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(c.julian_days[i], julian_day_field(lines[i]));
        }
        EXPECT_EQ(without_nan_sign(c.expected), without_nan_sign(run.out));
    }
}

TEST(Faults, LargestTableWithAHugeStep) {
    // 32767 lines 1e300 days apart: Julian Days of up to 310 digits, every
    // line still of the table's shape, the Julian Day of line i being
    // JD0 + i * 1e300 (JD0 = 2451545.0, 2000 January 1.5).
    const ProgramRun run = run_program("2000\n1\n1.5\n32767\n1e300\n");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    const std::vector<std::string> lines = table_lines(run.out);
    ASSERT_EQ(32767u, lines.size());
    const double jd0 = 2451545.0;
    int wrong = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        char jd[512];
        std::snprintf(jd, sizeof jd, "%.1f", jd0 + static_cast<double>(i) * 1e300);
        wrong += julian_day_field(lines[i]) != jd ? 1 : 0;
    }
    EXPECT_EQ(0, wrong);
    EXPECT_GT(lines.back().size(), 300u);
}

TEST(Faults, NonFiniteJulianDayGivesNanCoordinates) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double jd : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(jd);
        const suncoord::Vector3 v = suncoord::sun_rectangular_coordinates(jd);
        EXPECT_TRUE(std::isnan(v.x) && std::isnan(v.y) && std::isnan(v.z));
    }
}

TEST(Faults, ClosedOrUnreadableStreams) {
    // Input that cannot be read reads as the end of input: five prompts, no
    // table, status 0. Output that cannot be written stops the program at
    // once, even with a 32767-line table asked for: status 1, with one line
    // on standard error to say so unless that is closed too.
    struct Case {
        const char* what;
        const char* command;
        int status;
        bool prompts_only;  // standard output is the five prompts
        int error_lines;
    };
    const Case cases[] = {
        {"standard input closed", "exec \"$0\" <&-", 0, true, 0},
        {"standard input a directory", "exec \"$0\" <.", 0, true, 0},
        {"standard output closed", "exec \"$0\" >&-", 1, false, 1},
        {"output full", "exec \"$0\" >/dev/full", 1, false, 1},
        {"output full, standard error closed", "exec \"$0\" >/dev/full 2>&-", 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = run_shell("2000\n1\n1.5\n32767\n1\n", c.command, 20);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(c.status, run.status);
        if (c.prompts_only) {
            EXPECT_EQ(prompt_bytes(), run.out);
        } else {
            EXPECT_EQ("", run.out);
        }
        EXPECT_EQ(c.error_lines, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
        if (c.error_lines > 0) {
            EXPECT_NE(std::string::npos, run.err.find("suncoord")) << run.err;
        }
    }
}

TEST(Faults, ReaderLeavingEarly) {
    // The reader takes the first output line (the prompts and the first
    // table line), or the first 200 bytes, of a 32767-line table and exits.
    // The program ends at its next write: killed by SIGPIPE, or, with
    // SIGPIPE ignored, exit status 1 and one line on standard error. The
    // shell reports the program's status.
    struct Case {
        const char* what;
        const char* command;
        std::vector<int> statuses;
    };
    const Case cases[] = {
        {"SIGPIPE as inherited",
         "{ \"$0\"; echo \"status $?\" >&3; } 3>status | head -n 1 >/dev/null", {128 + 13, 1}},
        {"SIGPIPE ignored",
         "trap \"\" PIPE; { \"$0\"; echo \"status $?\" >&3; } 3>status | head -n 1 >/dev/null",
         {1}},
        {"reader taking 200 bytes",
         "{ \"$0\"; echo \"status $?\" >&3; } 3>status | head -c 200 >/dev/null", {128 + 13, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const std::string command = std::string(c.command) + "; cat status >&2";
        const ProgramRun run = run_shell("2000\n1\n1.5\n32767\n1\n", command, 20);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        const std::size_t at = run.err.rfind("status ");
        ASSERT_NE(std::string::npos, at) << run.err;
        const int status = std::stoi(run.err.substr(at + 7));
        EXPECT_NE(c.statuses.end(), std::find(c.statuses.begin(), c.statuses.end(), status))
            << status;
        if (status == 1) {
            const std::string message = run.err.substr(0, at);
            EXPECT_EQ(1, std::count(message.begin(), message.end(), '\n')) << message;
            EXPECT_NE(std::string::npos, message.find("suncoord")) << message;
        }
    }
}
