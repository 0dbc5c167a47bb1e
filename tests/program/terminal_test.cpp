// SPDX-License-Identifier: MIT
// The program at a terminal (a real pseudo-terminal): the questions in the
// locale's character set, and the end of input at a question. Windows has
// no pseudo-terminals, and a console cannot be driven from a test there:
// those tests are skipped on Windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "program/dialogue/prompts.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"

#if !defined(_WIN32)
#include "support/pty.hpp"
#endif

using suncoord::program::PromptEncoding;

namespace {

#if defined(_WIN32)
const char* const NO_PSEUDO_TERMINALS = "no pseudo-terminals on Windows";
#else
using suncoord_test::run_on_terminal;
#endif

std::string prompts(PromptEncoding encoding) {
    const suncoord::program::PromptSet set = suncoord::program::prompts_in(encoding);
    return std::string(set.start_year) + set.start_month + set.start_day + set.line_count +
           set.step;
}

// The golden transcript of 1990 January 1.0, 5 lines 10 days apart.
const std::string& basic_answers() {
    static const std::string text =
        suncoord_test::read_file(std::string(SUNCOORD_TEST_DATA) + "/pins/dialogues/basic-1990.in");
    return text;
}
const std::string& basic_table() {
    static const std::string text =
        suncoord_test::read_file(std::string(SUNCOORD_TEST_DATA) + "/pins/dialogues/basic-1990.out")
            .substr(suncoord_test::prompt_bytes().size());
    return text;
}

// Japanese locales with the character sets glibc names SHIFT_JIS and
// EUC-JP, compiled once into a scratch directory for LOCPATH; empty when
// localedef is missing or fails.
const std::string& japanese_locales() {
#if defined(_WIN32)
    static const std::string none;
    return none;
#else
    static const suncoord_test::ScratchDirectory scratch;
    static const std::string dir = [] {
        const std::string path = scratch.file("locales");
        const std::string command = "mkdir -p " + path + " && localedef -i ja_JP -f SHIFT_JIS " +
                                    path + "/ja_JP.SJIS >/dev/null 2>&1; localedef -i ja_JP -f " +
                                    "EUC-JP " + path + "/ja_JP.eucJP >/dev/null 2>&1; test -d " +
                                    path + "/ja_JP.SJIS -a -d " + path + "/ja_JP.eucJP";
        return std::system(command.c_str()) == 0 ? path : std::string();
    }();
    return dir;
#endif
}

}  // namespace

TEST(Terminal, QuestionsInTheLocalesCharacterSet) {
#if defined(_WIN32)
    GTEST_SKIP() << NO_PSEUDO_TERMINALS;
#else
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> env;
        PromptEncoding encoding;
    };
    const Case cases[] = {
        {"LC_ALL UTF-8", {}, {"LC_ALL=C.UTF-8"}, PromptEncoding::utf8},
        {"LC_CTYPE UTF-8", {}, {"LC_CTYPE=C.UTF-8"}, PromptEncoding::utf8},
        {"LANG UTF-8", {}, {"LANG=C.UTF-8"}, PromptEncoding::utf8},
        {"LC_ALL before LANG", {}, {"LANG=C", "LC_ALL=C.UTF-8"}, PromptEncoding::utf8},
        {"plain ASCII C locale", {}, {"LC_ALL=C"}, PromptEncoding::utf8},
        {"POSIX locale", {}, {"LC_ALL=POSIX"}, PromptEncoding::utf8},
        {"no locale set", {}, {}, PromptEncoding::utf8},
        {"locale not installed", {}, {"LC_ALL=xx_YY.NONE"}, PromptEncoding::utf8},
        {"Shift-JIS asked for", {"--encoding=shift_jis"}, {"LC_ALL=C.UTF-8"},
         PromptEncoding::shift_jis},
        {"EUC-JP asked for", {"--encoding", "euc-jp"}, {"LC_ALL=C.UTF-8"}, PromptEncoding::euc_jp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const suncoord_test::TerminalRun run = run_on_terminal(basic_answers(), c.args, c.env);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(prompts(c.encoding) + basic_table(), run.out);
    }
#endif
}

TEST(Terminal, JapaneseLocalesGetTheirOwnBytes) {
#if defined(_WIN32)
    GTEST_SKIP() << NO_PSEUDO_TERMINALS;
#else
    const std::string& locales = japanese_locales();
    if (locales.empty()) {
        GTEST_SKIP() << "localedef cannot make the ja_JP locales here";
    }
    const std::string locpath = "LOCPATH=" + locales;
    const std::pair<const char*, PromptEncoding> cases[] = {
        {"LC_ALL=ja_JP.SJIS", PromptEncoding::shift_jis},
        {"LC_ALL=ja_JP.eucJP", PromptEncoding::euc_jp},
    };
    for (const auto& [locale, encoding] : cases) {
        SCOPED_TRACE(locale);
        const suncoord_test::TerminalRun run =
            run_on_terminal(basic_answers(), {}, {locpath, locale});
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(prompts(encoding) + basic_table(), run.out);
    }
#endif
}

// Through a pipe or into a file the questions are the Shift-JIS bytes
// whatever the locale, and input that ends early gets nothing added.
TEST(Terminal, PipesGetTheShiftJisBytesUnderAnyLocale) {
    std::vector<std::vector<std::string>> environments = {
        {"LC_ALL=C.UTF-8"}, {"LANG=C.UTF-8"}, {"LC_ALL=C"}, {}};
    if (!japanese_locales().empty()) {
        environments.push_back({"LOCPATH=" + japanese_locales(), "LC_ALL=ja_JP.eucJP"});
    }
    for (const std::vector<std::string>& env : environments) {
        SCOPED_TRACE(env.empty() ? std::string("no locale") : env.back());
        const suncoord_test::ProgramRun run = suncoord_test::run_program(basic_answers(), {}, env);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(suncoord_test::native_line_ends(suncoord_test::prompt_bytes() + basic_table()),
                  run.out);
        const suncoord_test::ProgramRun early = suncoord_test::run_program("2000\n", {}, env);
        EXPECT_EQ(suncoord_test::prompt_bytes(), early.out);
    }
    // --encoding is obeyed through a pipe too.
    const suncoord_test::ProgramRun forced =
        suncoord_test::run_program(basic_answers(), {"--encoding=utf-8"});
    EXPECT_EQ(suncoord_test::native_line_ends(prompts(PromptEncoding::utf8) + basic_table()),
              forced.out);
}

// Ctrl-D at a question: the prompt line is ended so that the shell's
// prompt starts on a line of its own.
TEST(Terminal, EndOfInputEndsThePromptLine) {
#if defined(_WIN32)
    GTEST_SKIP() << NO_PSEUDO_TERMINALS;
#else
    struct Case {
        const char* what;
        std::string typed;
        std::string table;  // what follows the line feed
    };
    // Four answers, then Ctrl-D: the step reads 0, so the same line twice.
    const std::string& table = basic_table();
    const std::string first_line = table.substr(0, table.find('\n') + 1);
    const std::string first_two = table.substr(0, table.find('\n', first_line.size()) + 1);
    const Case cases[] = {
        {"at the first question", "\x04", ""},
        {"at the third question", "1990\n1\n\x04", ""},
        {"at the step", "1990\n1\n1.0\n2\n\x04", first_line + first_line},
        // The step typed and ended by Ctrl-D instead of Return: 10 days.
        {"inside the step", "1990\n1\n1.0\n2\n10\x04\x04", first_two},
    };
    const std::string utf8 = prompts(PromptEncoding::utf8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const suncoord_test::TerminalRun run = run_on_terminal(c.typed, {}, {"LC_ALL=C.UTF-8"});
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(utf8 + "\n" + c.table, run.out);
    }
    // An answer ended by Return needs no line feed from the program.
    const suncoord_test::TerminalRun typed = run_on_terminal(basic_answers(), {}, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(utf8 + basic_table(), typed.out);
#endif
}

#if !defined(_WIN32)
namespace {

// The table that the dialogue prints for these answers through a pipe, without its
// prompts.
std::string piped_table(const std::string& answers) {
    const suncoord_test::ProgramRun run = suncoord_test::run_program(answers);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(0u, run.out.rfind(suncoord_test::prompt_bytes(), 0));
    return suncoord_test::lf_line_ends(run.out).substr(suncoord_test::prompt_bytes().size());
}

// The five prompts, each followed by the line said of its answer ("" for none).
std::string prompts_and_notes(PromptEncoding encoding, const std::vector<std::string>& notes) {
    const suncoord::program::PromptSet set = suncoord::program::prompts_in(encoding);
    const char* const questions[] = {set.start_year, set.start_month, set.start_day,
                                     set.line_count, set.step};
    std::string out;
    for (std::size_t k = 0; k < 5; ++k) {
        out += questions[k];
        out += k < notes.size() ? notes[k] : "";
    }
    return out;
}

}  // namespace
#endif

// Full-width digits, signs and points typed at a terminal read as their ASCII digits,
// in the locale's character set, and say nothing since they are read as typed.
TEST(Terminal, FullWidthAnswersReadAsTyped) {
#if defined(_WIN32)
    GTEST_SKIP() << NO_PSEUDO_TERMINALS;
#else
    struct Case {
        const char* what;
        std::vector<std::string> env;  // "" in the first: needs the Japanese locales
        PromptEncoding encoding;
        std::string typed;
        std::string ascii;  // the same answers in ASCII
    };
    const std::string locpath = "LOCPATH=" + japanese_locales();
    const std::vector<Case> cases = {
        // UTF-8 text of this file.
        {"UTF-8", {"LC_ALL=C.UTF-8"}, PromptEncoding::utf8, "２０２４\n１\n１．５\n３\n１０\n",
         "2024\n1\n1.5\n3\n10\n"},
        {"UTF-8 signs and the ideographic full stop", {"LANG=C.UTF-8"}, PromptEncoding::utf8,
         "＋２０００\n＋１２\n１。２５\n２\n－０．５\n", "+2000\n+12\n1.25\n2\n-0.5\n"},
        {"UTF-8 minus sign", {"LC_ALL=C.UTF-8"}, PromptEncoding::utf8,
         "２０００\n−１\n−２\n２\n−７\n", "2000\n-1\n-2\n2\n-7\n"},
        {"EUC-JP", {locpath, "LC_ALL=ja_JP.eucJP"}, PromptEncoding::euc_jp,
         "\xA3\xB2\xA3\xB0\xA3\xB2\xA3\xB4\n\xA3\xB1\n\xA3\xB1\xA1\xA5\xA3\xB5\n\xA3\xB3\n"
         "\xA1\xDD\xA3\xB1\xA3\xB0\n",
         "2024\n1\n1.5\n3\n-10\n"},
        {"Shift-JIS", {locpath, "LC_ALL=ja_JP.SJIS"}, PromptEncoding::shift_jis,
         "\x82\x51\x82\x4F\x82\x51\x82\x53\n\x82\x50\n\x82\x50\x81\x42\x82\x54\n\x82\x52\n"
         "\x81\x7B\x82\x50\x82\x4F\n",
         "2024\n1\n1.5\n3\n+10\n"},
        // --encoding names the terminal's characters.
        {"EUC-JP asked for", {"LC_ALL=C.UTF-8"}, PromptEncoding::euc_jp,
         "\xA3\xB1\xA3\xB9\xA3\xB9\xA3\xB0\n\xA3\xB1\n\xA3\xB1\n\xA3\xB2\n\xA3\xB5\n",
         "1990\n1\n1\n2\n5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.env.front() == locpath && japanese_locales().empty()) {
            continue;  // localedef cannot make them here
        }
        std::vector<std::string> args;
        if (std::string(c.what) == "EUC-JP asked for") {
            args = {"--encoding=euc-jp"};
        }
        const suncoord_test::TerminalRun run = run_on_terminal(c.typed, args, c.env);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(0, run.status);
        const std::string table = piped_table(c.ascii);
        EXPECT_NE("", table);
        EXPECT_EQ(prompts(c.encoding) + table, run.out);
    }
    // With an output option the questions and the notes are on standard error and the
    // table alone on standard output, a file here.
    const suncoord_test::ScratchDirectory scratch;
    const std::string file = scratch.file("table.csv");
    const suncoord_test::TerminalRun csv = run_on_terminal(
        "２０００年\n１\n１．５\n２\n０．２５\n", {"--format=csv"}, {"LC_ALL=C.UTF-8"}, 20, file);
    EXPECT_EQ(0, csv.status);
    EXPECT_EQ(prompts_and_notes(PromptEncoding::utf8,
                                {"suncoord: start year \"２０００年\" read as 2000 (\"年\" ignored)\n"}),
              csv.out);
    const suncoord_test::ProgramRun piped =
        suncoord_test::run_program("2000\n1\n1.5\n2\n0.25\n", {"--format=csv"});
    EXPECT_EQ(piped.out, suncoord_test::read_file(file));
    EXPECT_EQ(0u, piped.out.find("jd_tt,x,y,z\n2451545.0,"));
#endif
}

// An answer that is not read as typed gets one line on standard error right after it;
// the table is the one of the answers as they are read.
TEST(Terminal, AnswersNotReadAsTypedAreSaid) {
#if defined(_WIN32)
    GTEST_SKIP() << NO_PSEUDO_TERMINALS;
#else
    struct Case {
        std::string typed;
        std::vector<std::string> notes;  // after each prompt
        std::string ascii;               // the answers as read
    };
    const Case cases[] = {
        {"1990年\n1\n1,5\n3\n10\n",
         {"suncoord: start year \"1990年\" read as 1990 (\"年\" ignored)\n", "",
          "suncoord: start day \"1,5\" read as 1 (\",5\" ignored)\n"},
         "1990\n1\n1\n3\n10\n"},
        {"２０２４年\n１月\n１\n２\n１０日\n",
         {"suncoord: start year \"２０２４年\" read as 2024 (\"年\" ignored)\n",
          "suncoord: start month \"１月\" read as 1 (\"月\" ignored)\n", "", "",
          "suncoord: step \"１０日\" read as 10 (\"日\" ignored)\n"},
         "2024\n1\n1\n2\n10\n"},
        {"67536\n1\n1\n1\n1\n",
         {"suncoord: start year \"67536\" read as 2000 (kept in 16 bits, modulo 65536)\n"},
         "2000\n1\n1\n1\n1\n"},
        {"1990\n1\n\n2\n1e-999\n",
         {"", "", "suncoord: start day \"\" read as 0 (no number)\n", "",
          "suncoord: step \"1e-999\" read as 0 (too small)\n"},
         "1990\n1\n0\n2\n0\n"},
        {"1990\n1\n1\n40000\n10\n",
         {"", "", "",
          "suncoord: line count \"40000\" read as -25536 (kept in 16 bits, modulo 65536): no "
          "table\n"},
         ""},
        {"1990\n1\n1\n0\n10\n", {"", "", "", "suncoord: line count \"0\": no table\n"}, ""},
        {"1990\n1\n1\n-2\n10\n", {"", "", "", "suncoord: line count \"-2\": no table\n"}, ""},
        {"1990\n1\n1\nabc\n10\n",
         {"", "", "", "suncoord: line count \"abc\" read as 0 (no number): no table\n"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const suncoord_test::TerminalRun run = run_on_terminal(c.typed, {}, {"LC_ALL=C.UTF-8"});
        ASSERT_TRUE(run.started);
        EXPECT_EQ(0, run.status);
        const std::string table = c.ascii.empty() ? "" : piped_table(c.ascii);
        EXPECT_EQ(prompts_and_notes(PromptEncoding::utf8, c.notes) + table, run.out);
        // --quiet (-q): the same reading, nothing said.
        const suncoord_test::TerminalRun quiet = run_on_terminal(c.typed, {"-q"}, {"LC_ALL=C.UTF-8"});
        EXPECT_EQ(prompts(PromptEncoding::utf8) + table, quiet.out);
    }
#endif
}

// A line longer than the 79 bytes of an answer is cut on a whole character of the
// terminal's encoding, and the note names what was ignored, the digits past the cut too.
TEST(Terminal, ALongAnswerIsCutOnAWholeCharacter) {
#if defined(_WIN32)
    GTEST_SKIP() << NO_PSEUDO_TERMINALS;
#else
    struct Case {
        const char* what;
        std::vector<std::string> env;  // "" in the first: needs the Japanese locales
        PromptEncoding encoding;
        const char* one;  // a full-width one and full stop in the encoding
        const char* stop;
        int kept_ones;  // of the forty typed after the full stop
    };
    const std::string locpath = "LOCPATH=" + japanese_locales();
    // 42 characters: 26 of three bytes or 39 of two within 79 bytes.
    const Case cases[] = {
        {"UTF-8", {"LC_ALL=C.UTF-8"}, PromptEncoding::utf8, "\xEF\xBC\x91", "\xEF\xBC\x8E", 24},
        {"EUC-JP", {locpath, "LC_ALL=ja_JP.eucJP"}, PromptEncoding::euc_jp, "\xA3\xB1",
         "\xA1\xA5", 37},
        {"Shift-JIS", {locpath, "LC_ALL=ja_JP.SJIS"}, PromptEncoding::shift_jis, "\x82\x50",
         "\x81\x44", 37},
    };
    const auto repeated = [](const std::string& text, int times) {
        std::string out;
        for (int k = 0; k < times; ++k) {
            out += text;
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.env.front() == locpath && japanese_locales().empty()) {
            continue;  // localedef cannot make them here
        }
        const std::string day = c.one + std::string(c.stop) + repeated(c.one, 40);
        const std::string typed = "1990\n1\n" + day + "\n2\n10\n";
        const std::string read = "1." + std::string(static_cast<std::size_t>(c.kept_ones), '1');
        const suncoord_test::TerminalRun run = run_on_terminal(typed, {}, c.env);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(0, run.status);
        const std::string note = "suncoord: start day \"" + day + "\" read as " + read + " (\"" +
                                 repeated(c.one, 40 - c.kept_ones) + "\" ignored)\n";
        EXPECT_EQ(prompts_and_notes(c.encoding, {"", "", note}) +
                      piped_table("1990\n1\n" + read + "\n2\n10\n"),
                  run.out);
    }
    // ASCII digits past the cut, in the day and in the step.
    const std::string ones(100, '1');
    const std::string step = "0.5" + std::string(100, '0') + "7";
    const suncoord_test::TerminalRun ascii = run_on_terminal(
        "1990\n1\n1." + ones + "\n2\n" + step + "\n", {}, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(0, ascii.status);
    const std::string read = "1." + std::string(77, '1');
    EXPECT_EQ(prompts_and_notes(PromptEncoding::utf8,
                                {"", "",
                                 "suncoord: start day \"1." + ones + "\" read as " + read +
                                     " (\"" + std::string(23, '1') + "\" ignored)\n",
                                 "",
                                 "suncoord: step \"" + step + "\" read as 0.5" +
                                     std::string(76, '0') + " (\"" + std::string(24, '0') +
                                     "7\" ignored)\n"}) +
                  piped_table("1990\n1\n" + read + "\n2\n0.5\n"),
              ascii.out);
#endif
}

// Through a pipe or from a file the answers are read byte for byte as always, full-width
// characters too, and nothing is said on standard error.
TEST(Terminal, PipesReadEveryAnswerTheClassicWay) {
    struct Case {
        std::string typed;
        std::string classic;  // the same reading in ASCII answers
    };
    const Case cases[] = {
        {"２０２４\n１\n１．５\n３\n１０\n", "0\n0\n0\n0\n0\n"},
        {"1990\n1\n1\n３\n10\n", "1990\n1\n1\n0\n10\n"},
        {"\xA3\xB2\xA3\xB0\xA3\xB2\xA3\xB4\n1\n1\n2\n1\n", "0\n1\n1\n2\n1\n"},
        {"1990年\n1\n1,5\n3\n10\n", "1990\n1\n1\n3\n10\n"},
        {"1990\n1\n1\n40000\n10\n", "1990\n1\n1\n0\n10\n"},
        {"40000\n1\n1\n1\n1\n", "-25536\n1\n1\n1\n1\n"},
        // The first 79 bytes of a longer line, whatever character the cut splits.
        {"1990\n1\n1." + std::string(100, '1') + "\n2\n10\n",
         "1990\n1\n1." + std::string(77, '1') + "\n2\n10\n"},
        {"1990\n1\n" + std::string(78, '0') + "1\xEF\xBC\x91\n2\n10\n",
         "1990\n1\n" + std::string(78, '0') + "1\n2\n10\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const suncoord_test::ProgramRun run =
            suncoord_test::run_program(c.typed, {}, {"LC_ALL=C.UTF-8"});
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        EXPECT_EQ(suncoord_test::run_program(c.classic).out, run.out);
    }
}

namespace {

// "\r", a progress line of a table of `total` lines (as written: "1,000"), padding, any
// number of times; then the line erased: "\r", blanks, "\r".
::testing::AssertionResult is_progress_of(const std::string& shown, const std::string& total) {
    const std::regex shape("(\\rsuncoord: [0-9,]+/" + total +
                           " lines [0-9]+% [0-9,]+ lines/s ([0-9]+:)?[0-9]+:[0-9][0-9] left *)+"
                           "\\r +\\r");
    if (std::regex_match(shown, shape)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "not a progress line: " << ::testing::PrintToString(shown);
}

}  // namespace

// --progress shows the line whatever the devices, and erases it; the table is unchanged.
TEST(Terminal, ProgressLineWhenAskedFor) {
    const std::vector<std::string> table = {"--jd=2451545", "20000", "0.01"};
    std::vector<std::string> with = table;
    with.insert(with.begin(), "--progress");
    const suncoord_test::ProgramRun plain = suncoord_test::run_program("", table);
    ASSERT_EQ(0, plain.status);
    // Standard error a pipe.
    const suncoord_test::ProgramRun piped = suncoord_test::run_program("", with);
    EXPECT_EQ(0, piped.status);
    EXPECT_EQ(plain.out, piped.out);
    EXPECT_TRUE(is_progress_of(piped.err, "20,000"));
#if !defined(_WIN32)
    // Standard error a terminal, standard output a file; -q does not silence what was
    // asked for.
    const suncoord_test::ScratchDirectory scratch;
    const std::string file = scratch.file("table.txt");
    with.insert(with.begin(), "-q");
    const suncoord_test::TerminalRun run = run_on_terminal("", with, {}, 20, file);
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(is_progress_of(run.out, "20,000"));
    EXPECT_EQ(plain.out, suncoord_test::read_file(file));
    // The dialogue, typed at the terminal: the line follows the questions.
    const suncoord_test::TerminalRun dialogue =
        run_on_terminal(basic_answers(), {"--progress"}, {"LC_ALL=C.UTF-8"}, 20, file);
    EXPECT_EQ(0, dialogue.status);
    EXPECT_TRUE(is_progress_of(dialogue.out, "5"));
    EXPECT_EQ(suncoord_test::prompt_bytes() + basic_table(), suncoord_test::read_file(file));
#endif
}

namespace {

// A table of a million lines on one thread: several seconds.
// Lines enough for more than 2 s on one job of a fast machine (2.4 s a million lines).
const std::vector<std::string> LONG_TABLE = {"--jobs=1", "--jd=2451545", "1500000", "0.001"};
constexpr std::size_t LONG_TABLE_BYTES = 1500000u * 47u;

}  // namespace

// A table that runs longer than 2 s with standard error a terminal and standard output
// not gets the line, erased at the end.
TEST(Terminal, ProgressLineOnALongTable) {
#if defined(_WIN32)
    GTEST_SKIP() << NO_PSEUDO_TERMINALS;
#else
    const suncoord_test::ScratchDirectory scratch;
    const std::string file = scratch.file("table.txt");
    const suncoord_test::TerminalRun run = run_on_terminal("", LONG_TABLE, {}, 120, file);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(LONG_TABLE_BYTES, suncoord_test::read_file(file).size());
    if (run.seconds < 2.5) {
        GTEST_SKIP() << "the table took only " << run.seconds << " s here";
    }
    EXPECT_TRUE(is_progress_of(run.out, "1,500,000"));
    // Each update: lines done, and the rate so far, whose quotient is the time since the
    // table began (the rate is rounded down, so the quotient is never less).
    const std::regex update("\\rsuncoord: ([0-9,]+)/1,500,000 lines [0-9]+% ([0-9,]+) lines/s");
    const auto number = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
        return std::stod(text);
    };
    std::vector<std::pair<double, double>> updates;  // lines done, lines per second
    for (std::sregex_iterator at(run.out.begin(), run.out.end(), update), end; at != end; ++at) {
        updates.emplace_back(number((*at)[1]), number((*at)[2]));
    }
    ASSERT_GE(updates.size(), 2u) << "shown only at the end";
    EXPECT_GE(updates.front().first / updates.front().second, 1.99) << "shown before 2 s";
    EXPECT_LT(updates.front().first, 1500000.0) << "shown only at the end";
    for (std::size_t k = 1; k < updates.size(); ++k) {
        EXPECT_LE(updates[k - 1].first, updates[k].first);
    }
    // At most ten updates a second after the first.
    EXPECT_LE(static_cast<double>(updates.size()), (run.seconds - 2.0) * 10.0 + 1.0);
#endif
}

// No line with --quiet, and none when standard error is no terminal.
TEST(Terminal, NoProgressLineWhenQuiet) {
#if defined(_WIN32)
    GTEST_SKIP() << NO_PSEUDO_TERMINALS;
#else
    const suncoord_test::ScratchDirectory scratch;
    const std::string file = scratch.file("table.txt");
    std::vector<std::string> quiet = LONG_TABLE;
    quiet.insert(quiet.begin(), "--quiet");
    const suncoord_test::TerminalRun run = run_on_terminal("", quiet, {}, 120, file);
    EXPECT_EQ(0, run.status);
    EXPECT_GT(run.seconds, 2.0);
    EXPECT_EQ("", run.out);
    EXPECT_EQ(LONG_TABLE_BYTES, suncoord_test::read_file(file).size());
#endif
}

TEST(Terminal, NoProgressLineWithoutATerminal) {
    const suncoord_test::ScratchDirectory scratch;
    suncoord_test::RunOptions options;
    options.args = LONG_TABLE;
    options.out = suncoord_test::Output::path;
    options.out_path = scratch.file("table.txt");
    options.seconds = 120;
    const suncoord_test::ProgramRun run = suncoord_test::run_program("", options);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    const std::string table = suncoord_test::read_file(options.out_path);
    EXPECT_EQ(1500000, std::count(table.begin(), table.end(), '\n'));
}
