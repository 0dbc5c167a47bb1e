// SPDX-License-Identifier: MIT
// The dialogue with an output option: the prompts on standard error, so that standard
// output holds the table or the records alone; without one, the classic bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/golden_output.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"

using suncoord_test::ProgramRun;
using suncoord_test::run_program_text;

namespace {

const std::string ANSWERS = "2000\n1\n1.5\n2\n1\n";
const std::vector<std::string> ANSWER_ARGS = {"2000", "1", "1.5", "2", "1"};

}  // namespace

// Standard output is what the argument form prints; the five prompts, the original
// Shift-JIS bytes (standard error is no terminal here), are on standard error.
TEST(CleanDialogue, OutputOptionsSendThePromptsToStandardError) {
    const std::vector<std::vector<std::string>> option_sets = {
        {"--format=csv"},   {"--format=json"},  {"--format=ecsv"}, {"--format=table"},
        {"--frame=j2000"},  {"--velocity"},     {"--time=ut"},     {"--time=tt"},
        {"--format=csv", "--frame=ecliptic-j2000", "--velocity", "--jobs=2"},
    };
    for (const std::vector<std::string>& options : option_sets) {
        SCOPED_TRACE(options.front());
        std::vector<std::string> args = options;
        args.insert(args.end(), ANSWER_ARGS.begin(), ANSWER_ARGS.end());
        const ProgramRun table = run_program_text("", args);
        const ProgramRun dialogue = run_program_text(ANSWERS, options);
        EXPECT_EQ(0, dialogue.status);
        EXPECT_FALSE(dialogue.out.empty());
        EXPECT_EQ(table.out, dialogue.out);
        EXPECT_EQ(suncoord_test::prompt_bytes(), dialogue.err);
    }
}

// No output option: the prompts and the table on standard output, as ever.
TEST(CleanDialogue, OtherOptionsKeepTheClassicBytes) {
    const std::string answers = suncoord_test::transcript_input("basic-1990");
    const std::string expected = suncoord_test::transcript_output("basic-1990");
    for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
             {}, {"--jobs=2"}, {"-q"}, {"--quiet"}, {"--encoding=shift_jis"}}) {
        const ProgramRun run = run_program_text(answers, options);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(expected, run.out);
        EXPECT_EQ("", run.err);
    }
}

// Input that ends early: still every prompt on standard error, the records alone on
// standard output (here the header of no lines).
TEST(CleanDialogue, InputEndingEarly) {
    const ProgramRun run = run_program_text("2000\n1\n", {"--format=csv"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("jd_tt,x,y,z\n", run.out);
    EXPECT_EQ(suncoord_test::prompt_bytes(), run.err);
}
