// SPDX-License-Identifier: MIT
// The command line: strict arguments, options, usage errors, and the table
// of the argument form against the dialogue's.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "program/cli/command_line.hpp"
#include "program/cli/options.hpp"
#include "program/program.hpp"
#include "program/request/parse.hpp"
#include "support/exact.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"

using suncoord::program::Action;
using suncoord::program::CommandLine;
using suncoord_test::ProgramRun;
using suncoord_test::run_program_text;

namespace {

using suncoord_test::lines_of;

// Stands in for main's argv: the program name goes in at index 0 and is counted, so parse({})
// passes a count of 1. The array of pointers dies on return, but the arguments given in this file
// are string literals, which outlive the CommandLine handed back.
CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "suncoord");
    return suncoord::program::parse_command_line(static_cast<int>(args.size()), args.data());
}

}  // namespace

// The whole text must be one decimal integer within the bounds. A blank at either end, a second
// sign, a fraction, an exponent, a hexadecimal prefix or trailing bytes make it refused; a leading
// plus and leading zeros do not.
TEST(StrictArguments, Integers) {
    struct Case {
        const char* text;
        // Both bounds are inclusive: with -32768 and 32767 the two ends are accepted, while -32769
        // and 32768, one step outside, are refused.
        std::int64_t min, max;
        bool ok;
        std::int64_t value;
    };
    // The long row of nines is past 64 bits as well as past its bound, so an overflow must be
    // refused and not wrapped into the range. The "-0" row has a minimum of 0 and must still pass,
    // since its value is 0 despite the sign.
    const Case cases[] = {
        {"1990", -32768, 32767, true, 1990},    {"+12", -32768, 32767, true, 12},
        {"-32768", -32768, 32767, true, -32768}, {"32767", -32768, 32767, true, 32767},
        {"007", -32768, 32767, true, 7},         {"-0", 0, 2147483647, true, 0},
        {"2147483647", 0, 2147483647, true, 2147483647},
        {"32768", -32768, 32767, false, 0},      {"-32769", -32768, 32767, false, 0},
        {"2147483648", 0, 2147483647, false, 0}, {"-1", 0, 2147483647, false, 0},
        {"99999999999999999999999", 0, 2147483647, false, 0},
        {"", -32768, 32767, false, 0},           {"+", -32768, 32767, false, 0},
        {"-", -32768, 32767, false, 0},          {" 5", -32768, 32767, false, 0},
        {"5 ", -32768, 32767, false, 0},         {"1990\xe5\xb9\xb4", -32768, 32767, false, 0},
        {"3.9", 0, 2147483647, false, 0},        {"1e1", 0, 2147483647, false, 0},
        {"+-5", -32768, 32767, false, 0},        {"0x10", 0, 2147483647, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker that no row expects as its value. It must still be there after a refusal, so
        // the parser may write its result only on success.
        std::int64_t value = -4242;
        EXPECT_EQ(c.ok, suncoord::program::parse_strict_integer(c.text, c.min, c.max, value));
        EXPECT_EQ(c.ok ? c.value : -4242, value);
    }
}

TEST(StrictArguments, Reals) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The exponent letter may be D or d as in Fortran, so "1.5d1" is 15. The two ends of the range
    // differ: "1e-400" is too small for a double and is accepted as 0, while "1e999" is too large
    // and is refused, like the words inf and nan.
    const Case cases[] = {
        {"1.5", true, 1.5},        {"-7.5", true, -7.5},     {".25", true, 0.25},
        {"5.", true, 5.0},         {"+3", true, 3.0},        {"1.5e1", true, 15.0},
        {"1.5d1", true, 15.0},     {"1.5D1", true, 15.0},    {"25E-1", true, 2.5},
        {"-0", true, -0.0},        {"1e-400", true, 0.0},
        {"1e999", false, 0},       {"-1e999", false, 0},     {"inf", false, 0},
        {"nan", false, 0},         {"", false, 0},           {" 1.5", false, 0},
        {"1.5 ", false, 0},        {"1.5x", false, 0},       {"1e", false, 0},
        {"1e+", false, 0},         {".", false, 0},          {"0x1p3", false, 0},
        {"1.2.3", false, 0},       {"1,5", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 42.0;
        EXPECT_EQ(c.ok, suncoord::program::parse_strict_real(c.text, value));
        // The operator == holds -0.0 and 0.0 equal, so a plain EXPECT_EQ could not notice a lost
        // sign in the "-0" row. The 42.0 is the marker for a result left alone by a refusal.
        EXPECT_TRUE(suncoord_test::same_double(c.ok ? c.value : 42.0, value));
    }
}

TEST(CommandLine, ActionsAndAnswers) {
    EXPECT_EQ(Action::dialogue, parse({}).action);
    EXPECT_EQ(Action::help, parse({"--help"}).action);
    // Help wins over the unknown option after it, which would be a usage error by itself.
    EXPECT_EQ(Action::help, parse({"-h", "--bogus"}).action);
    EXPECT_EQ(Action::version, parse({"-V"}).action);
    // An option is still recognised after an answer, and asking for the version takes precedence
    // over the wrong number of answers.
    EXPECT_EQ(Action::version, parse({"2000", "--version"}).action);

    // "-4" and "-.25" begin with a hyphen but are answers, not options: a hyphen before a number
    // is its sign. Without that rule neither a negative year nor a step backwards could be given
    // unless "--" came first.
    const CommandLine table = parse({"--encoding=utf-8", "-4", "1", "1.5d1", "100000", "-.25"});
    ASSERT_EQ(Action::table, table.action) << table.error;
    // -4 January 15.0 (Julian), 4708 Julian years of 365.25 days after -4712
    // January 1.0 (JD -0.5), plus 14 days.
    EXPECT_TRUE(suncoord_test::same_double(1719610.5, suncoord::program::start_julian_day(table.span.start)));
    EXPECT_EQ(100000, table.span.count);
    EXPECT_TRUE(suncoord_test::same_double(-0.25, table.span.step));
    EXPECT_TRUE(table.option_given(suncoord::program::OptionId::encoding));
    EXPECT_EQ(suncoord::program::PromptEncoding::utf8, table.encoding);

    // "--" ends the options; what follows is an answer even if it looks
    // like an option.
    const CommandLine ended = parse({"--", "2000", "1", "1.5", "2", "1"});
    EXPECT_EQ(Action::table, ended.action);
    // After "--" the text "--help" is taken as the YEAR, which is no integer, so the result is a
    // usage error and not the help.
    EXPECT_EQ(Action::usage_error, parse({"--", "--help", "1", "1.5", "2", "1"}).action);

    // The value may also be the next argument. It must be used up by the option: counted as an
    // answer, it would make one answer of the five and a usage error instead of the dialogue. The
    // name is accepted in capitals here and in small letters above.
    const CommandLine separate = parse({"--encoding", "EUC-JP"});
    EXPECT_EQ(Action::dialogue, separate.action);
    EXPECT_EQ(suncoord::program::PromptEncoding::euc_jp, separate.encoding);
}

// Every usage error: exit status 2, nothing on standard output, and two
// lines on standard error, the first naming what was wrong.
TEST(CommandLine, UsageErrorsNameTheFaultAndPrintNoTable) {
    struct Case {
        std::vector<std::string> args;
        const char* named;  // must appear in the first line of the message
    };
    // With --jd the start is already given, so just LINES and STEP are expected: "3" alone is
    // reported as 1 answer and the full five as 5 answers. The row with LINES "-3" must be refused
    // for its range, under the answer's name, and not as an unknown option.
    const Case cases[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"-x"}, "'-x'"},
        {{"--help=yes"}, "'--help'"},
        {{"--encoding"}, "'--encoding'"},
        {{"--encoding=latin-1"}, "'latin-1'"},
        {{"--encoding="}, "''"},
        {{"2000"}, "1 answer"},
        {{"2000", "1", "1.5", "3"}, "4 answers"},
        {{"2000", "1", "1.5", "3", "1", "7"}, "6 answers"},
        {{"19x0", "1", "1.5", "3", "1"}, "YEAR '19x0'"},
        {{"40000", "1", "1.5", "3", "1"}, "YEAR '40000'"},
        {{"2000", "", "1.5", "3", "1"}, "MONTH ''"},
        {{"2000", "1.0", "1.5", "3", "1"}, "MONTH '1.0'"},
        {{"2000", "1", "1e999", "3", "1"}, "DAY '1e999'"},
        {{"2000", "1", "nan", "3", "1"}, "DAY 'nan'"},
        {{"2000", "1", "1.5 ", "3", "1"}, "DAY '1.5 '"},
        {{"2000", "1", "1.5", "-3", "1"}, "LINES '-3'"},
        {{"2000", "1", "1.5", "2147483648", "1"}, "LINES '2147483648'"},
        {{"2000", "1", "1.5", "1e1", "1"}, "LINES '1e1'"},
        {{"2000", "1", "1.5", "3", "-1e999"}, "STEP '-1e999'"},
        {{"2000", "1", "1.5", "3", "1day"}, "STEP '1day'"},
        {{"--format=xml", "2000", "1", "1.5", "3", "1"}, "--format 'xml'"},
        {{"--frame=j1900", "2000", "1", "1.5", "3", "1"}, "--frame 'j1900'"},
        {{"--time=tai", "2000", "1", "1.5", "3", "1"}, "--time 'tai'"},
        {{"--velocity=yes", "2000", "1", "1.5", "3", "1"}, "'--velocity'"},
        {{"--jobs=0", "2000", "1", "1.5", "3", "1"}, "--jobs '0'"},
        {{"--jobs=two", "2000", "1", "1.5", "3", "1"}, "--jobs 'two'"},
        {{"--jobs"}, "'--jobs'"},
        {{"--jd=J2000", "3", "1"}, "--jd 'J2000'"},
        {{"--jd=1e999", "3", "1"}, "--jd '1e999'"},
        {{"--jd=2451545", "3"}, "1 answer"},
        {{"--jd=2451545", "2000", "1", "1.5", "3", "1"}, "5 answers"},
        {{"--jd=2451545", "-3", "1"}, "LINES '-3'"},
        {{"--jd=2451545", "3", "x"}, "STEP 'x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // Standard input holds five good answers on purpose. If a bad command line fell through to
        // the dialogue, a table would be printed and the checks on status and empty output would
        // fail.
        const ProgramRun run = run_program_text("2000\n1\n1.5\n3\n1\n", c.args);
        EXPECT_EQ(suncoord::program::EXIT_USAGE, run.status);
        EXPECT_EQ("", run.out);
        const std::vector<std::string> err = lines_of(run.err);
        // Fatal, because err[0] and err[1] are indexed below.
        ASSERT_EQ(2u, err.size()) << run.err;
        // Calling rfind with position 0 can match only at the start, so a result of 0 means that
        // the line begins with this text.
        EXPECT_EQ(0u, err[0].rfind("suncoord: ", 0)) << err[0];
        EXPECT_NE(std::string::npos, err[0].find(c.named)) << err[0];
        EXPECT_EQ(0u, err[1].rfind("Try 'suncoord --help'", 0)) << err[1];
    }
}

TEST(CommandLine, HelpAndVersion) {
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun run = run_program_text("", {option});
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        EXPECT_EQ(suncoord::program::help_text(), run.out);
    }
    for (const char* option : {"--version", "-V"}) {
        const ProgramRun run = run_program_text("", {option});
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(std::string("suncoord ") + SUNCOORD_PROJECT_VERSION + "\n", run.out);
    }
    // What the help must tell: usage, the five answers, the exit statuses.
    const std::string help = suncoord::program::help_text();
    // The blanks around the digits belong to the search: they find a status at the start of an
    // indented row and not a digit inside some other number.
    for (const char* part : {"Usage: suncoord", "YEAR MONTH DAY LINES STEP", "astronomical units",
                             "days", "Exit status", "  0 ", "  1 ", "  2 "}) {
        EXPECT_NE(std::string::npos, help.find(part)) << part;
    }
}

// Every option that --help lists is in the manual page and in docs/cli.md.
TEST(CommandLine, HelpManualPageAndReadmeAgree) {
    // The documents are read from the source tree, so this relies on the test data directory lying
    // two levels below the directory that holds man and docs.
    const std::string source = std::string(SUNCOORD_TEST_DATA) + "/../..";
    std::string manual = suncoord_test::read_file(source + "/man/suncoord.1");
    const std::string readme = suncoord_test::read_file(source + "/docs/cli.md");
    // Stops at the cause when a document could not be read; otherwise each option would be
    // reported as absent from it.
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(readme.empty());
    // The manual page writes a hyphen as "\-".
    for (std::size_t at = manual.find("\\-"); at != std::string::npos; at = manual.find("\\-", at)) {
        // Only the backslash is erased, so the position then stands on the hyphen and the search
        // goes on from there. "\-\-help" becomes "--help", which the plain search below can find.
        manual.erase(at, 1);
    }
    std::set<std::string> options;
    const std::string help = suncoord::program::help_text();
    for (const std::string& line : lines_of(help)) {
        const std::size_t first = line.find_first_not_of(' ');
        // An option row is indented by at least two blanks and starts with a hyphen; blank lines,
        // headings and running text are passed over.
        if (first == std::string::npos || line[first] != '-' || first < 2) {
            continue;
        }
        // "  -h, --help  text" and "  --encoding=NAME  text".
        std::size_t at = first;
        while (at < line.size() && line[at] == '-') {
            // A name ends at a blank, a comma or an equals sign, so "--encoding=NAME" is stored as
            // "--encoding". If none follows, the name runs to the end of the line.
            std::size_t end = line.find_first_of(" ,=", at);
            end = end == std::string::npos ? line.size() : end;
            options.insert(line.substr(at, end - at));
            // Goes past the name, with its value if it has one, to the next word. In "  -h, --help
            // text" the position moves from 2 to 6, where "--help" is taken, and then to the
            // description, which ends the loop. A later word must begin with two hyphens, so a
            // description that starts with a single one is not taken for an option.
            at = line.find_first_not_of(" ,", line.find_first_of(" ,", at));
            if (at == std::string::npos || line[at] != '-' || line.compare(at, 2, "--") != 0) {
                break;
            }
        }
    }
    // Guards the loop below, which would pass without checking anything if the layout of the help
    // changed and no names were found.
    EXPECT_GE(options.size(), 5u);
    for (const std::string& option : options) {
        SCOPED_TRACE(option);
        EXPECT_NE(std::string::npos, manual.find(option));
        EXPECT_NE(std::string::npos, readme.find(option));
    }
}

// The table of the argument form is the dialogue's table: the golden
// transcripts whose five answers are valid arguments give their own bytes
// after the prompts; the others (months 0 and 13 among them) are refused and
// print nothing.
TEST(CommandLine, ArgumentsGiveTheDialoguesTable) {
    // Transcripts whose five answer lines are valid arguments standing for
    // the same answers.
    const std::set<std::string> valid = {
        "basic-1990",        "count-zero",          "day-d-exponent",
        "epoch-1900",        "far-future",          "far-past",
        "j2000-half-days",   "many-lines",          "no-final-newline",
        "reform-first-gregorian",
        "reform-last-julian", "reform-skipped-day", "step-negative",
        "step-quarter",      "step-zero",
    };
    // Answers longer than the dialogue's answer buffer are not the same
    // answers, and no answers at all is the dialogue.
    const std::set<std::string> not_comparable = {"long-line-real", "empty-input"};
    const std::string dir = std::string(SUNCOORD_TEST_DATA) + "/pins/dialogues/";
    const std::string prompts = suncoord_test::prompt_bytes();
    // Counts the transcripts whose tables were really compared, for the check after the loop.
    std::size_t compared = 0;
    for (const char* name :
         {"basic-1990", "count-negative", "count-not-a-number", "count-zero", "crlf-line-ends",
          "day-d-exponent", "day-empty", "day-overflows", "empty-input", "epoch-1900",
          "far-future", "far-past", "input-ends-early", "j2000-half-days", "long-line-real",
          "long-line", "many-lines", "month-0", "month-13", "no-final-newline",
          "reform-first-gregorian", "reform-last-julian", "reform-skipped-day", "step-negative",
          "step-quarter", "step-zero", "year-letters", "year-minus-5", "year-with-kanji",
          "year-wraps-40000"}) {
        if (not_comparable.count(name) != 0) {
            continue;
        }
        SCOPED_TRACE(name);
        std::vector<std::string> answers = lines_of(suncoord_test::read_file(dir + name + ".in"));
        // Lines after the fifth are not answers and would spoil the count of arguments. The
        // minimum keeps resize from padding a short transcript with empty strings, so one that
        // ends early is refused for its number of answers.
        answers.resize(std::min<std::size_t>(answers.size(), 5));
        const ProgramRun run = run_program_text("", answers);
        if (valid.count(name) == 0) {
            EXPECT_EQ(suncoord::program::EXIT_USAGE, run.status);
            EXPECT_EQ("", run.out);
            continue;
        }
        const std::string expected = suncoord_test::read_file(dir + name + ".out");
        // Must hold before the substr below, which cuts the prompts off by their length alone.
        ASSERT_EQ(0u, expected.rfind(prompts, 0));
        EXPECT_EQ(0, run.status) << run.err;
        EXPECT_EQ(expected.substr(prompts.size()), run.out);
        ++compared;
    }
    // Catches a name in the valid set that is misspelt or absent from the list above: it would
    // never be compared, and the loop itself would not notice.
    EXPECT_EQ(valid.size(), compared);
}

// Past the dialogue's 16-bit count: 40000 lines from the arguments.
TEST(CommandLine, MoreLinesThanTheDialogueCanAskFor) {
    // 40000 is above 32767, the largest signed 16-bit number, but within the bound that the
    // argument form sets for LINES.
    const ProgramRun run = run_program_text("", {"2000", "1", "1.5", "40000", "0.25"});
    EXPECT_EQ(0, run.status);
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(40000u, lines.size());
    // Its first line is that of the golden transcript from the same date.
    const std::string golden = suncoord_test::read_file(std::string(SUNCOORD_TEST_DATA) +
                                                        "/pins/dialogues/j2000-half-days.out");
    const std::string prompts = suncoord_test::prompt_bytes();
    // The prompts hold no line feed, so the first one in the transcript ends the first table line.
    // Subtracting the length of the prompts turns its position into the length of that line.
    EXPECT_EQ(golden.substr(prompts.size(), golden.find('\n') - prompts.size()), lines[0]);
    // Line 39999 is for JD 2451545.0 + 39999 * 0.25 = 2461544.75.
    EXPECT_EQ(0u, lines[39999].rfind("    2461544.8 ", 0)) << lines[39999];
}
