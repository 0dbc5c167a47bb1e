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
#include "support/run_program.hpp"
#include "support/table_text.hpp"

using suncoord_test::expected_output;
using suncoord_test::ProgramRun;
using suncoord_test::prompt_bytes;
using suncoord_test::run_program;
using suncoord_test::run_shell;

namespace {

// The table lines after the prompts, each checked for the shape
// " %12.1f %10.7f %10.7f %10.7f\n"; a line of another shape fails the test.
std::vector<std::string> table_lines(const std::string& output) {
    EXPECT_EQ(0u, output.rfind(prompt_bytes(), 0)) << "output without the five prompts";
    std::vector<std::string> lines;
    std::size_t at = prompt_bytes().size();
    while (at < output.size()) {
        const std::size_t end = output.find('\n', at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without a line feed";
            break;
        }
        const std::string line = output.substr(at, end - at);
        EXPECT_TRUE(suncoord_test::table_line_shape(line))
            << "not a table line: " << line.substr(0, 80);
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// The Julian Day field of a table line, without its padding.
std::string julian_day_field(const std::string& line) {
    const std::size_t start = line.find_first_not_of(' ');
    return line.substr(start, line.find(' ', start) - start);
}

}  // namespace

TEST(Faults, InputEndingAtEachAnswer) {
    // The input ends before answer k, or inside it (its text without a line
    // feed). What was not given reads as 0; the table follows the answers
    // that were read. Each input is given from a file and from a pipe.
    struct Case {
        const char* input;
        suncoord::CalendarDate start;
        int lines;
        double step;
    };
    const Case cases[] = {
        {"", {0, 0, 0.0}, 0, 0.0},
        {"19", {19, 0, 0.0}, 0, 0.0},
        {"1990\n", {1990, 0, 0.0}, 0, 0.0},
        {"1990\n1", {1990, 1, 0.0}, 0, 0.0},
        {"1990\n1\n", {1990, 1, 0.0}, 0, 0.0},
        {"1990\n1\n1.2", {1990, 1, 1.2}, 0, 0.0},
        {"1990\n1\n1.25\n", {1990, 1, 1.25}, 0, 0.0},
        {"1990\n1\n1.25\n3", {1990, 1, 1.25}, 3, 0.0},
        {"1990\n1\n1.25\n3\n", {1990, 1, 1.25}, 3, 0.0},
        {"1990\n1\n1.25\n3\n2.", {1990, 1, 1.25}, 3, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string expected = expected_output(c.start, c.lines, c.step);
        for (const char* command : {"exec \"$0\"", "cat | exec \"$0\""}) {
            SCOPED_TRACE(command);
            const ProgramRun run = run_shell(c.input, command, 20);
            EXPECT_EQ(0, run.status);
            EXPECT_EQ("", run.err);
            EXPECT_EQ(expected, run.out);
            EXPECT_EQ(static_cast<std::size_t>(c.lines), table_lines(run.out).size());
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
    struct Case {
        const char* what;
        std::string input;
        suncoord::CalendarDate start;
        int lines;
        double step;
    };
    const Case cases[] = {
        // 1990 in full-width digits, then the month "1" followed by the
        // kanji for month.
        {"full-width digits read 0", "\x82\x50\x82\x58\x82\x58\x82\x4f\n1\x8c\x8e\n1.5\n2\n1\n",
         {0, 1, 1.5}, 2, 1.0},
        {"kanji after each number",
         "2000\x94\x4e\n3\x8c\x8e\n15.5\x93\xfa\n2\x89\xf1\n0.5\x93\xfa\n", {2000, 3, 15.5}, 2,
         0.5},
        {"the prompt typed back", "\x8c\x76\x8e\x5a\x8a\x4a\x8e\x6e\x94\x4e-----> 1990\n1\n1.5\n2\n1\n",
         {0, 1, 1.5}, 2, 1.0},
        {"full-width blank before the step", "2000\n1\n1.5\n2\n\x81\x40" "7\n", {2000, 1, 1.5}, 2,
         0.0},
        {"kanji count reads 0", "2000\n1\n1.5\n\x89\xf1\n1\n", {2000, 1, 1.5}, 0, 1.0},
        {"every byte above 127 after each answer",
         "2000" + all_high_bytes + "\n1" + all_high_bytes + "\n1.5" + all_high_bytes + "\n2" +
             all_high_bytes + "\n3" + all_high_bytes + "\n",
         {2000, 1, 1.5}, 2, 3.0},
        {"a day of bytes above 127 reads 0.0", "2000\n1\n" + all_high_bytes + "\n2\n1\n",
         {2000, 1, 0.0}, 2, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = run_program(c.input);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        EXPECT_EQ(expected_output(c.start, c.lines, c.step), run.out);
        EXPECT_EQ(static_cast<std::size_t>(c.lines), table_lines(run.out).size());
    }
}

TEST(Faults, AnswersOutOfRangeGiveTableLines) {
    // The low 16 bits of -99999, computed here on plain ints.
    const int low_bits = ((-99999 % 65536) + 65536) % 65536;
    const auto minus_99999 = static_cast<std::int16_t>(low_bits >= 32768 ? low_bits - 65536 : low_bits);
    ASSERT_EQ(31073, minus_99999);

    struct Case {
        const char* input;
        suncoord::CalendarDate start;
        int lines;
        double step;
        std::vector<std::string> julian_days;  // the first field of the first lines
    };
    const double inf = std::numeric_limits<double>::infinity();
    // An infinite step makes line 0 NaN (0 times infinity), line 1 infinite.
    const Case cases[] = {
        {"2000\n1\n1e999\n3\n1\n", {2000, 1, inf}, 3, 1.0, {"inf", "inf", "inf"}},
        {"2000\n1\n-1e999\n3\n1\n", {2000, 1, -inf}, 3, 1.0, {"-inf", "-inf", "-inf"}},
        {"2000\n1\n1.5\n2\n1e999\n", {2000, 1, 1.5}, 2, inf, {"nan", "inf"}},
        {"2000\n1\n1.5\n2\n-1e999\n", {2000, 1, 1.5}, 2, -inf, {"nan", "-inf"}},
        {"-99999\n1\n1.5\n2\n1\n", {minus_99999, 1, 1.5}, 2, 1.0, {}},
        {"2000\n1\n1.5\n2\n1e300\n", {2000, 1, 1.5}, 2, 1e300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ProgramRun run = run_program(c.input);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        const std::vector<std::string> lines = table_lines(run.out);
        ASSERT_EQ(static_cast<std::size_t>(c.lines), lines.size());
        for (std::size_t i = 0; i < c.julian_days.size(); ++i) {
            std::string jd = julian_day_field(lines[i]);
            if (jd == "-nan") {
                jd = "nan";  // the sign of a NaN is not part of the table
            }
            EXPECT_EQ(c.julian_days[i], jd);
        }
        // Same bytes as the arithmetic gives in this process, NaN signs apart.
        std::string expected = expected_output(c.start, c.lines, c.step);
        std::string actual = run.out;
        for (std::string* text : {&expected, &actual}) {
            for (std::size_t at = text->find("-nan"); at != std::string::npos;
                 at = text->find("-nan", at)) {
                text->replace(at, 4, " nan");
            }
        }
        EXPECT_EQ(expected, actual);
    }
}

TEST(Faults, LargestTableWithAHugeStep) {
    // 32767 lines 1e300 days apart: Julian Days of up to 310 digits, every
    // line still of the table's shape, the Julian Day of line i being
    // JD0 + i * 1e300.
    const ProgramRun run = run_program("2000\n1\n1.5\n32767\n1e300\n");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    const std::vector<std::string> lines = table_lines(run.out);
    ASSERT_EQ(32767u, lines.size());
    const double jd0 = suncoord::julian_day_from_date({2000, 1, 1.5});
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
    // table, status 0. Output that cannot be written gives status 1, with or
    // without a standard error to say so.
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
        {"output full, standard error closed", "exec \"$0\" >/dev/full 2>&-", 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = run_shell("2000\n1\n1.5\n3\n1\n", c.command, 20);
        EXPECT_EQ(c.status, run.status);
        if (c.prompts_only) {
            EXPECT_EQ(prompt_bytes(), run.out);
        } else {
            EXPECT_EQ("", run.out);
        }
        EXPECT_EQ(c.error_lines, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
    }
}

TEST(Faults, ReaderLeavingAfterTheFirstLine) {
    // head takes the first output line (the prompts and the first table
    // line) of a 32767-line table and exits. The program ends at its next
    // write: killed by SIGPIPE, or, with SIGPIPE ignored, exit status 1 and
    // one line on standard error. The shell reports the program's status.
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
