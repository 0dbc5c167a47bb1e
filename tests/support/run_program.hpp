// Running the real suncoord executable with given standard input.
#ifndef SUNCOORD_TESTS_SUPPORT_RUN_PROGRAM_HPP
#define SUNCOORD_TESTS_SUPPORT_RUN_PROGRAM_HPP

#include <cstdlib>
#include <string>
#include <vector>

#if !defined(_WIN32)
#  include <sys/wait.h>
#endif

#include "support/process.hpp"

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

#if !defined(_WIN32)
// Runs the shell command (with the executable as "$0") under a time limit of
// `seconds`, input bytes on standard input; stdout and stderr are captured
// unless the command redirects them itself. POSIX only: the callers move to
// run_program with RunOptions.
inline ProgramRun run_shell(const std::string& input, const std::string& command,
                            int seconds = 60) {
    const ScratchDirectory dir;
    write_file(dir.file("in"), input);
    const std::string line = "cd '" + dir.path() + "' && timeout " + std::to_string(seconds) +
                             " sh -c '" + command + "' '" + SUNCOORD_EXECUTABLE +
                             "' <in >out 2>err";
    ProgramRun run;
    const int raw = std::system(line.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = read_file(dir.file("out"));
    run.err = read_file(dir.file("err"));
    return run;
}
#endif

}  // namespace suncoord_test

#endif
