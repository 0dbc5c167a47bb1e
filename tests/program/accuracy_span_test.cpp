// SPDX-License-Identifier: MIT
// The span where the theory's error is known, 1800-2200: one warning on standard error
// for a table that leaves it, the table unchanged, nothing with --quiet, nothing in the
// dialogue through a pipe; and the figures of docs/accuracy.md that the span rests on.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "program/output/accuracy_span.hpp"
#include "program/output/ecsv.hpp"
#include "suncoord/accuracy.hpp"
#include "suncoord/frames.hpp"
#include "support/comma_locale.hpp"
#include "support/golden_output.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"
#include "support/temp_stream.hpp"

#if !defined(_WIN32)
#include "support/pty.hpp"
#endif

using suncoord_test::ProgramRun;
using suncoord_test::run_program_text;

namespace {

// The warning for a table whose first date outside the span is `date`.
std::string warning_for(const std::string& date) {
    return "suncoord: warning: " + date +
           " is outside 1800-2200 (JD 2378496.5 to 2524593.5), where the theory's error is "
           "known (at most 0.62\"); the table is printed all the same\n";
}

std::vector<std::string> with(std::vector<std::string> args, const char* option) {
    args.insert(args.begin(), option);
    return args;
}

struct SpanCase {
    std::vector<std::string> args;
    const char* first_outside;  // "JD ... (date)", or "" when the table stays within
};

// Julian Days of the edges: 1800 January 1.0 is JD 2378496.5, 2200 January 1.0 is JD
// 2524593.5 (Gregorian), both within.
const SpanCase SPAN_CASES[] = {
    {{"1990", "1", "1.0", "5", "10"}, ""},
    {{"1800", "1", "1.0", "2", "0"}, ""},
    {{"2199", "12", "31", "3", "0.5"}, ""},  // ends on 2200 January 1.0
    {{"3000", "1", "1", "0", "1"}, ""},      // no line
    {{"1799", "12", "31.5", "3", "1"}, "JD 2378496.0 (1799 December 31.5)"},
    {{"2199", "12", "31", "4", "0.5"}, "JD 2524594.0 (2200 January 1.5)"},
    {{"2000", "1", "1.5", "3", "36525"}, "JD 2524595.0 (2200 January 2.5)"},
    {{"1800", "1", "2.0", "3", "-0.75"}, "JD 2378496.0 (1799 December 31.5)"},
    {{"2200", "1", "1.25", "1", "0"}, "JD 2524593.75 (2200 January 1.25)"},
    {{"1582", "10", "4.5", "1", "0"}, "JD 2299160.0 (1582 October 4.5, Julian calendar)"},
    {{"--jd=0", "3", "1e308"}, "JD 0.0 (-4712 January 1.5, Julian calendar)"},
    {{"--jd=2451545", "3", "1e308"}, "JD 1e+308 (no calendar date)"},
    {{"--time=ut", "--format=csv", "2200", "1", "1.0", "2", "0.5"},
     "JD 2524594.0 (2200 January 1.5)"},
    {{"--format=ecsv", "--frame=ecliptic-j2000", "--velocity", "2400", "1", "1", "2", "1"},
     "JD 2597641.5 (2400 January 1.0)"},
};

}  // namespace

// One warning naming the first date outside, the table the same bytes as without it, the
// status 0; -q and --quiet take the warning away and nothing else.
TEST(AccuracySpan, OneWarningForATableThatLeavesTheSpan) {
    for (const SpanCase& c : SPAN_CASES) {
        std::string named;
        for (const std::string& arg : c.args) {
            named += arg + " ";
        }
        SCOPED_TRACE(named);
        const ProgramRun run = run_program_text("", c.args);
        EXPECT_EQ(0, run.status);
        const std::string first_outside = c.first_outside;
        EXPECT_EQ(first_outside.empty() ? "" : warning_for(first_outside), run.err);
        for (const char* quiet : {"-q", "--quiet"}) {
            const ProgramRun quiet_run = run_program_text("", with(c.args, quiet));
            EXPECT_EQ(0, quiet_run.status);
            EXPECT_EQ("", quiet_run.err) << quiet;
            EXPECT_TRUE(quiet_run.out == run.out) << quiet;
        }
    }
}

// The warning gives the largest error of the table's frame over the span, as
// docs/accuracy.md measures it: 0.766" in B1950.0, 2.305" in the frame of date (IAU 2006).
TEST(AccuracySpan, TheWarningGivesTheFramesFigure) {
    const struct {
        const char* frame;
        const char* figure;
    } cases[] = {{"--frame=b1950", "0.77"}, {"--frame=date", "2.31"}, {"--frame=j2000", "0.62"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const ProgramRun run = run_program_text("", {c.frame, "2300", "1", "1.0", "1", "0"});
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("suncoord: warning: JD 2561117.5 (2300 January 1.0) is outside 1800-2200 (JD "
                  "2378496.5 to 2524593.5), where the theory's error is known (at most " +
                      std::string(c.figure) + "\"); the table is printed all the same\n",
                  run.err);
    }
}

// The words do not depend on the locale: under one whose decimal point is a comma (a
// Python or C program that called setlocale) the dates and figures keep their point.
TEST(AccuracySpan, TheWordsAreTheSameUnderADecimalCommaLocale) {
    const std::string c_locale_header = suncoord::program::ecsv_header(suncoord::program::TableOptions{});
    const suncoord_test::CommaLocale comma(LC_ALL);
    if (comma.name() == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma here";
    }
    SCOPED_TRACE(comma.name());
    const struct {
        double jd;
        suncoord::Frame frame;
        const char* date;
        const char* figure;
    } cases[] = {
        {2378496.0, suncoord::Frame::classic, "JD 2378496.0 (1799 December 31.5)", "0.62"},
        {2524593.75, suncoord::Frame::j2000, "JD 2524593.75 (2200 January 1.25)", "0.62"},
        {2299160.0, suncoord::Frame::b1950, "JD 2299160.0 (1582 October 4.5, Julian calendar)",
         "0.77"},
        {2561117.5, suncoord::Frame::date, "JD 2561117.5 (2300 January 1.0)", "2.31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(std::string(c.date) +
                      " is outside 1800-2200 (JD 2378496.5 to 2524593.5), where the theory's "
                      "error is known (at most " + c.figure + "\")",
                  suncoord::program::outside_accuracy_span_text(c.jd, c.frame));
    }
    const std::string header = suncoord::program::ecsv_header(suncoord::program::TableOptions{});
    EXPECT_NE(std::string::npos, header.find("#     max_error_arcsec: 0.62\n")) << header;
    EXPECT_NE(std::string::npos, header.find("#     rms_error_arcsec: 0.21\n")) << header;
    EXPECT_EQ(c_locale_header, header);
}

// The golden transcripts of the far future and past: the argument form prints their
// tables unchanged, with one warning however many lines leave the span.
TEST(AccuracySpan, TablesUnchangedOneWarningPerTable) {
    const std::string prompts = suncoord_test::prompt_bytes();
    for (const char* name : {"far-future", "far-past"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> answers;
        std::istringstream input(suncoord_test::transcript_input(name));
        for (std::string answer; std::getline(input, answer);) {
            answers.push_back(answer);
        }
        const ProgramRun run = run_program_text("", answers);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(suncoord_test::transcript_output(name).substr(prompts.size()), run.out);
        EXPECT_EQ(0u, run.err.rfind("suncoord: warning: JD ", 0)) << run.err;
        EXPECT_EQ(1u + run.err.find('\n'), run.err.size()) << run.err;
    }
    // 40000 lines, every one outside.
    const ProgramRun many = run_program_text("", {"3000", "1", "1.5", "40000", "0.25"});
    EXPECT_EQ(0, many.status);
    EXPECT_EQ(warning_for("JD 2816788.0 (3000 January 1.5)"), many.err);
}

// The dialogue from a file or a pipe is the classic one: the golden bytes, nothing on
// standard error, with an output option (the prompts then on standard error) or without.
TEST(AccuracySpan, NoWarningInTheDialogueThroughAPipe) {
    for (const char* name : {"far-future", "far-past"}) {
        SCOPED_TRACE(name);
        const ProgramRun run = run_program_text(suncoord_test::transcript_input(name));
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(suncoord_test::transcript_output(name), run.out);
        EXPECT_EQ("", run.err);
        const ProgramRun csv =
            run_program_text(suncoord_test::transcript_input(name), {"--format=csv"});
        EXPECT_EQ(0, csv.status);
        EXPECT_EQ(suncoord_test::prompt_bytes(), csv.err);
    }
}

// At a terminal the dialogue warns as the argument form does, after the answers.
TEST(AccuracySpan, WarningInTheDialogueAtATerminal) {
#if defined(_WIN32)
    GTEST_SKIP() << "no pseudo-terminals on Windows";
#else
    const std::string answers = suncoord_test::transcript_input("far-future");
    const suncoord_test::TerminalRun run = suncoord_test::run_on_terminal(answers, {}, {});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(0, run.status);
    const std::string warning = "suncoord: warning: JD ";
    const std::size_t at = run.out.find(warning);
    ASSERT_NE(std::string::npos, at) << run.out;
    EXPECT_EQ(std::string::npos, run.out.find(warning, at + 1));
    EXPECT_NE(std::string::npos, run.out.find("is outside 1800-2200", at));
    // The table follows the warning.
    EXPECT_NE(std::string::npos, run.out.find("    3912573.5  0.2221778", at));

    for (const char* quiet : {"-q", "--quiet"}) {
        const suncoord_test::TerminalRun still = suncoord_test::run_on_terminal(answers, {quiet}, {});
        EXPECT_EQ(0, still.status);
        EXPECT_EQ(std::string::npos, still.out.find("warning")) << quiet;
        EXPECT_NE(std::string::npos, still.out.find("    3912573.5  0.2221778")) << quiet;
    }
    const suncoord_test::TerminalRun within =
        suncoord_test::run_on_terminal(suncoord_test::transcript_input("basic-1990"), {}, {});
    EXPECT_EQ(0, within.status);
    EXPECT_EQ(std::string::npos, within.out.find("warning"));
#endif
}

// The span and its figures are those `make accuracy` measured (docs/accuracy.md): every
// century within it has its largest angular error within the stated 0.62" (to the two
// decimals stated), the next one does not, and the 1800-2200 headline row is 0.62" and
// 0.21" RMS.
TEST(AccuracySpan, TheFiguresOfDocsAccuracyBearItOut) {
    const std::string report = suncoord_test::read_file(std::string(SUNCOORD_TEST_DATA) +
                                                        "/../../docs/accuracy.md");
    ASSERT_FALSE(report.empty());
    // The first two numbers of the table row that begins "| label |".
    auto row = [&](const std::string& label, double& first, double& second) {
        const std::size_t at = report.find("\n| " + label + " | ");
        if (at == std::string::npos) {
            ADD_FAILURE() << "no row " << label;
            return;
        }
        char* end = nullptr;
        first = std::strtod(report.c_str() + at + 6 + label.size(), &end);
        second = std::strtod(end + 3, nullptr);
    };
    double max = 0.0;
    double rms = 0.0;
    row("1800-2200", max, rms);
    EXPECT_NEAR(0.62, max, 0.005);
    EXPECT_NEAR(0.21, rms, 0.005);
    for (const char* century : {"1800-1900", "1900-2000", "2000-2100", "2100-2200"}) {
        row(century, max, rms);
        EXPECT_LT(max, 0.625) << century;
    }
    row("2200-2300", max, rms);
    EXPECT_GT(max, 0.625);
    // --help states the span and the figures.
    const std::string help = run_program_text("", {"--help"}).out;
    EXPECT_NE(std::string::npos,
              help.find("known for 1800-2200 (JD 2378496.5 to\n2524593.5): at most 0.62\" "
                        "(RMS 0.21\")"))
        << help;
}

// Each frame's figures (accuracy.hpp) are those `make accuracy` measured for it, by its
// name, in the rows of "Each frame" of docs/accuracy.md, to the digits the figures give.
TEST(AccuracySpan, EachFramesFiguresAreThoseOfDocsAccuracy) {
    const std::string report = suncoord_test::read_file(std::string(SUNCOORD_TEST_DATA) +
                                                        "/../../docs/accuracy.md");
    const std::size_t section = report.find("\n## Each frame\n");
    ASSERT_NE(std::string::npos, section);
    // Half a unit in the last digit of x as its shortest decimal gives it.
    const auto half_unit = [](double x) {
        char text[32];
        for (int digits = 1; digits <= 3; ++digits) {
            std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
            if (std::strtod(text, nullptr) == x) {
                const int exponent = std::atoi(std::strchr(text, 'e') + 1);
                return 0.5 * std::pow(10.0, exponent - (digits - 1));
            }
        }
        return 0.0;
    };
    for (std::size_t k = 0; k < suncoord::frame_count(); ++k) {
        const suncoord::Frame frame = suncoord::frame_at(k);
        const std::string name = suncoord::frame_name(frame);
        SCOPED_TRACE(name);
        const std::size_t at = report.find("\n| `" + name + "` | ", section);
        ASSERT_NE(std::string::npos, at) << "docs/accuracy.md has no row of " << name;
        // The columns after the reference: max angle, RMS angle, max velocity error.
        const std::size_t line_end = report.find('\n', at + 1);
        std::vector<double> numbers;
        std::size_t cell = report.find(" | ", report.find("` | ", at) + 4);
        while (cell != std::string::npos && cell < line_end) {
            numbers.push_back(std::strtod(report.c_str() + cell + 3, nullptr));
            cell = report.find(" | ", cell + 3);
        }
        ASSERT_GE(numbers.size(), 3u);
        const suncoord::FrameAccuracy& figures = suncoord::frame_accuracy(frame);
        EXPECT_EQ(frame, figures.frame);
        EXPECT_NEAR(figures.max_arcsec, numbers[0], half_unit(figures.max_arcsec) + 1e-12);
        EXPECT_NEAR(figures.rms_arcsec, numbers[1], half_unit(figures.rms_arcsec) + 1e-12);
        EXPECT_NEAR(figures.max_velocity, numbers[2] * 1e-9,
                    half_unit(figures.max_velocity) * 1.000001);
    }
}

// The writer of the warning says whether it wrote one: true exactly when the table
// leaves the span and the line is on the stream, false with nothing written otherwise.
TEST(AccuracySpanWarning, ReturnsWhetherItWarned) {
    struct Case {
        double jd0;
        double step;
        std::int64_t count;
        const char* first_outside;  // "" when the table stays within
    };
    // 1800 January 1.0 is JD 2378496.5, 2200 January 1.0 is JD 2524593.5.
    const Case cases[] = {
        {2451545.0, 1.0, 10, ""},
        {2378496.5, 0.0, 3, ""},
        {2524592.5, 0.5, 3, ""},
        {3000000.5, 1.0, 0, ""},
        {2524592.5, 0.5, 4, "JD 2524594.0 (2200 January 1.5)"},
        {2378497.0, -0.5, 3, "JD 2378496.0 (1799 December 31.5)"},
        {0.0, 1.0, 1, "JD 0.0 (-4712 January 1.5, Julian calendar)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd0);
        suncoord::program::TableRequest request;
        request.span.start = suncoord::program::TableStart::at_julian_day(c.jd0);
        request.span.step = c.step;
        request.span.count = c.count;
        const suncoord_test::TempStream err;
        ASSERT_NE(nullptr, err.get());
        const bool warned = suncoord::program::warn_outside_accuracy_span(request, err.get());
        const std::string first_outside = c.first_outside;
        EXPECT_EQ(!first_outside.empty(), warned);
        EXPECT_EQ(first_outside.empty() ? "" : warning_for(first_outside), err.text());
    }
}
