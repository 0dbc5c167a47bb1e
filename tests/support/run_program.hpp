// SPDX-License-Identifier: MIT
// Running the real suncoord executable with given standard input.
#ifndef SUNCOORD_TESTS_SUPPORT_RUN_PROGRAM_HPP
#define SUNCOORD_TESTS_SUPPORT_RUN_PROGRAM_HPP

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process.hpp"
#include "support/table_text.hpp"

namespace suncoord_test {

// The program, its standard input and outputs, arguments, environment and
// time limit as the options say.
inline ProgramRun run_program(const std::string& input, const RunOptions& options) {
    return run_process(SUNCOORD_EXECUTABLE, input, options);
}

// The program alone, input from a file on standard input, with these
// arguments and these NAME=VALUE settings added to its environment.
inline ProgramRun run_program(const std::string& input, const std::vector<std::string>& args = {},
                              const std::vector<std::string>& env = {}) {
    RunOptions options;
    options.args = args;
    options.env = env;
    return run_program(input, options);
}

// As run_program, with standard output and error read as text: every line
// end must be the platform's (CR LF on Windows), and each is given as a line
// feed.
inline ProgramRun run_program_text(const std::string& input,
                                   const std::vector<std::string>& args = {},
                                   const std::vector<std::string>& env = {}) {
    ProgramRun run = run_program(input, args, env);
    for (std::string* text : {&run.out, &run.err}) {
        const std::string lf = lf_line_ends(*text);
        EXPECT_EQ(*text, native_line_ends(lf)) << "line ends not the platform's";
        *text = lf;
    }
    return run;
}

}  // namespace suncoord_test

#endif
