// SPDX-License-Identifier: MIT
// --help against its golden text (tests/data/pins/help.txt, which `make golden` rewrites
// for an intended change): the bytes as reviewed, every line within 79 columns so that
// it fits an 80-column terminal, and every option of the option table named in it as
// the parser spells it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "program/cli/options.hpp"
#include "support/process.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"

namespace {

using suncoord_test::lines_of;

std::string golden_help() {
    return suncoord_test::read_file(std::string(SUNCOORD_TEST_DATA) + "/pins/help.txt");
}

// Columns of a line of UTF-8 text: one a character (the help holds no wide ones).
std::size_t columns(const std::string& line) {
    std::size_t count = 0;
    for (const char c : line) {
        count += (static_cast<unsigned char>(c) & 0xc0u) != 0x80u ? 1 : 0;
    }
    return count;
}

TEST(HelpGolden, TheTextIsTheGoldenOne) {
    const std::string golden = golden_help();
    ASSERT_GT(golden.size(), 1000u);
    EXPECT_EQ(golden, suncoord::program::help_text());
}

TEST(HelpGolden, EveryLineFitsSeventyNineColumns) {
    for (const std::string& text : {golden_help(), std::string(suncoord::program::help_text())}) {
        const std::vector<std::string> lines = lines_of(text);
        ASSERT_GT(lines.size(), 40u);
        std::size_t widest = 0;
        for (const std::string& line : lines) {
            EXPECT_LE(columns(line), 79u) << line;
            EXPECT_EQ(std::string::npos, line.find('\t')) << line;
            widest = std::max(widest, columns(line));
        }
        // The text is wrapped near the bound, not far inside it.
        EXPECT_GE(widest, 72u);
    }
}

// The golden text names every option of the table as the parser takes it: "-h, --help",
// "  --jobs=N".
TEST(HelpGolden, NamesEveryOptionOfTheTable) {
    const std::string golden = golden_help();
    for (const suncoord::program::OptionRow& row : suncoord::program::OPTION_TABLE) {
        SCOPED_TRACE(row.name);
        std::string shown = row.short_name != 0
                                ? std::string("  -") + row.short_name + ", " + row.name
                                : std::string("  ") + row.name;
        if (row.value_name != nullptr) {
            shown += std::string("=") + row.value_name;
        }
        EXPECT_NE(std::string::npos, golden.find("\n" + shown + " ")) << shown;
    }
}

TEST(Help, TheProgramPrintsTheGoldenText) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const suncoord_test::ProgramRun run = suncoord_test::run_program_text("", {option});
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        EXPECT_EQ(golden_help(), run.out);
    }
}

}  // namespace
