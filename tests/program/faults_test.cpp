// SPDX-License-Identifier: MIT
// The real program on input that ends early, holds bytes above 127 or asks
// for values out of range, and on a pipe whose reader goes away: the output
// stays the five prompts and table lines of the one line format.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "program/request/numbers.hpp"
#include "program/dialogue/dialogue.hpp"
#include "suncoord/internal.hpp"
#include "support/golden_output.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"

using suncoord_test::golden_output;
using suncoord_test::Input;
using suncoord_test::native_line_ends;
using suncoord_test::Output;
using suncoord_test::ProgramRun;
using suncoord_test::prompt_bytes;
using suncoord_test::run_program;
using suncoord_test::RunOptions;
using suncoord_test::transcript_output;

namespace {

// The table lines after the prompts of the program's output, each checked
// for the shape " %12.1f %10.7f %10.7f %10.7f\n" and for the platform's line
// end; a line of another shape fails the test.
std::vector<std::string> table_lines(const std::string& output) {
    const std::string lf = suncoord_test::lf_line_ends(output);
    EXPECT_TRUE(native_line_ends(lf) == output) << "line ends not the platform's";
    std::vector<std::string> lines;
    EXPECT_TRUE(suncoord_test::split_table(lf, lines))
        << "not the five prompts and table lines: " << lf.substr(0, 300);
    return lines;
}

// The answers of a 32767-line table of 2000 January 1.5, a day apart.
const char* const LONGEST_TABLE = "2000\n1\n1.5\n32767\n1\n";

// The exit statuses of a program whose output pipe has lost its reader:
// killed by SIGPIPE, or, where that is ignored, a failed write (status 1).
// Windows has no such signal: the write fails there.
std::vector<int> closed_pipe_statuses(bool sigpipe_ignored) {
#if defined(_WIN32)
    (void)sigpipe_ignored;
    return {1};
#else
    return sigpipe_ignored ? std::vector<int>{1} : std::vector<int>{128 + SIGPIPE, 1};
#endif
}

// The Julian Day field of a table line, without its padding.
std::string julian_day_field(const std::string& line) {
    const std::size_t start = line.find_first_not_of(' ');
    return line.substr(start, line.find(' ', start) - start);
}

// A table line for a Julian Day whose coordinates are NaN, each written -nan
// as in the transcript day-overflows.
std::string nan_line(const std::string& julian_day) {
    char line[512];
    std::snprintf(line, sizeof line, " %12s %10s %10s %10s\n", julian_day.c_str(), "-nan",
                  "-nan", "-nan");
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
        const std::string expected = native_line_ends(golden_output(c.julian_days));
        for (const Input input : {Input::file, Input::pipe}) {
            SCOPED_TRACE(input == Input::file ? "from a file" : "from a pipe");
            RunOptions options;
            options.input = input;
            options.seconds = 20;
            const ProgramRun run = run_program(c.input, options);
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
        EXPECT_EQ(0, suncoord::program::parse_integer_answer((b + "7").c_str()));
        EXPECT_EQ(7, suncoord::program::parse_integer_answer(("7" + b).c_str()));
        EXPECT_EQ(0.0, suncoord::program::parse_real_answer((b + "2.5").c_str()));
        EXPECT_EQ(2.5, suncoord::program::parse_real_answer(("2.5" + b).c_str()));
        EXPECT_EQ(2.5, suncoord::program::parse_real_answer(("2.5" + b + "1").c_str()));
        EXPECT_EQ(2.0, suncoord::program::parse_real_answer(("2" + b + "5").c_str()));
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
        EXPECT_EQ(native_line_ends(c.expected), run.out);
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
        std::string expected;                  // the output
    };
    const Case cases[] = {
        {"2000\n1\n1e999\n3\n1\n", {"inf", "inf", "inf"},
         prompts + nan_line("inf") + nan_line("inf") + nan_line("inf")},
        {"2000\n1\n-1e999\n3\n1\n", {"-inf", "-inf", "-inf"},
         prompts + nan_line("-inf") + nan_line("-inf") + nan_line("-inf")},
        {"2000\n1\n1.5\n2\n1e999\n", {"-nan", "inf"},
         prompts + nan_line("-nan") + nan_line("inf")},
        {"2000\n1\n1.5\n2\n-1e999\n", {"-nan", "-inf"},
         prompts + nan_line("-nan") + nan_line("-inf")},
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
        const std::vector<std::string> lines = table_lines(run.out);
        ASSERT_EQ(c.julian_days.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(c.julian_days[i], julian_day_field(lines[i]));
        }
        EXPECT_EQ(native_line_ends(suncoord_test::lf_line_ends(c.expected)), run.out);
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
    // Input that cannot be read is not the end of input: the first prompt,
    // then one line saying why, no table, status 1. Output that cannot be
    // written stops the program at once, even with a 32767-line table asked
    // for: status 1, with one line on standard error to say so unless that
    // is closed too.
    const std::string first_prompt = suncoord::program::PROMPT_START_YEAR;
    struct Case {
        const char* what;
        Input input;
        Output out;
        Output err;
        int status;
        std::string out_bytes;
        std::string message;  // exact; "suncoord" alone: one line naming the program
    };
    const Case cases[] = {
        {"standard input closed", Input::closed, Output::capture, Output::capture, 1,
         first_prompt, "suncoord: cannot read the answers: Bad file descriptor\n"},
        {"standard input a directory", Input::directory, Output::capture, Output::capture, 1,
         first_prompt, "suncoord: cannot read the answers: Is a directory\n"},
        {"standard output closed", Input::file, Output::closed, Output::capture, 1, "",
         "suncoord"},
        {"output a file open for reading only", Input::file, Output::read_only, Output::capture,
         1, "", "suncoord"},
        {"output read-only, standard error closed", Input::file, Output::read_only,
         Output::closed, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions options;
        options.input = c.input;
        options.out = c.out;
        options.err = c.err;
        options.seconds = 20;
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = run_program(LONGEST_TABLE, options);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(c.status, run.status);
        EXPECT_EQ(c.out_bytes, run.out);
        if (c.message == "suncoord") {
            EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
            EXPECT_EQ(0u, run.err.find("suncoord: cannot write the output: ")) << run.err;
        } else {
#if defined(_WIN32)
            // The C runtime's own words for the reasons.
            EXPECT_EQ(c.message.empty() ? 0 : 1, std::count(run.err.begin(), run.err.end(), '\n'));
#else
            EXPECT_EQ(c.message, run.err);
#endif
        }
    }
}

TEST(Faults, OutputToAFullDevice) {
    // Every write fails (ENOSPC): status 1 at the first prompt, one line on
    // standard error unless that is closed.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here (Windows has no such device; a read-only file "
                        "and a closed pipe show a failed write there)";
    }
    for (const Output err : {Output::capture, Output::closed}) {
        SCOPED_TRACE(err == Output::closed ? "standard error closed" : "standard error captured");
        RunOptions options;
        options.out = Output::path;
        options.out_path = "/dev/full";
        options.err = err;
        options.seconds = 20;
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = run_program(LONGEST_TABLE, options);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(1, run.status);
        const int error_lines = err == Output::closed ? 0 : 1;
        EXPECT_EQ(error_lines, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
        if (error_lines > 0) {
            EXPECT_NE(std::string::npos, run.err.find("suncoord")) << run.err;
        }
    }
}

TEST(Faults, ReaderLeavingEarly) {
    // The reader takes the first output line (the prompts and the first
    // table line), or the first 200 bytes, of a 32767-line table and closes
    // its end of the pipe. The program ends at its next write: killed by
    // SIGPIPE, or, with SIGPIPE ignored (and on Windows), exit status 1 and
    // one line on standard error.
    struct Case {
        const char* what;
        bool first_line;
        std::size_t bytes;
        bool ignore_sigpipe;
    };
    const Case cases[] = {
        {"SIGPIPE as inherited", true, 0, false},
        {"SIGPIPE ignored", true, 0, true},
        {"reader taking 200 bytes", false, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions options;
        options.out_first_line = c.first_line;
        if (!c.first_line) {
            options.out_limit = c.bytes;
        }
        options.ignore_sigpipe = c.ignore_sigpipe;
        options.seconds = 20;
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = run_program(LONGEST_TABLE, options);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_FALSE(run.timed_out);
        const std::vector<int> statuses = closed_pipe_statuses(c.ignore_sigpipe);
        EXPECT_NE(statuses.end(), std::find(statuses.begin(), statuses.end(), run.status))
            << run.status;
        // What the reader took: the prompts and the first line, and for 200
        // bytes the start of the second line.
        const std::string first = native_line_ends(golden_output({2451545.0}));
        EXPECT_EQ(first, run.out.substr(0, first.size()));
        EXPECT_EQ(c.first_line ? first.size() : c.bytes, run.out.size());
        if (run.status == 1) {
            EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
            EXPECT_NE(std::string::npos, run.err.find("suncoord")) << run.err;
        } else {
            EXPECT_EQ("", run.err);
        }
    }
}
