// The program at a terminal (a real pseudo-terminal): the questions in the
// locale's character set, and the end of input at a question. Windows has
// no pseudo-terminals, and a console cannot be driven from a test there:
// those tests are skipped on Windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "program/dialogue/prompts.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"

#if !defined(_WIN32)
#include "support/pty.hpp"
#endif

using suncoord::PromptEncoding;

namespace {

#if defined(_WIN32)
const char* const NO_PSEUDO_TERMINALS = "no pseudo-terminals on Windows";
#else
using suncoord_test::run_on_terminal;
#endif

std::string prompts(PromptEncoding encoding) {
    const suncoord::PromptSet set = suncoord::prompts_in(encoding);
    return std::string(set.start_year) + set.start_month + set.start_day + set.line_count +
           set.step;
}

// The golden transcript of 1990 January 1.0, 5 lines 10 days apart.
const std::string& basic_answers() {
    static const std::string text =
        suncoord_test::read_file(std::string(SUNCOORD_TEST_DATA) + "/dialogues/basic-1990.in");
    return text;
}
const std::string& basic_table() {
    static const std::string text =
        suncoord_test::read_file(std::string(SUNCOORD_TEST_DATA) + "/dialogues/basic-1990.out")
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
