// Running the real suncoord executable with given standard input.
#ifndef SUNCOORD_TESTS_SUPPORT_RUN_PROGRAM_HPP
#define SUNCOORD_TESTS_SUPPORT_RUN_PROGRAM_HPP

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace suncoord_test {

struct ProgramRun {
    int status = -1;          // exit status, or 128 + signal
    std::string out;          // standard output, bytes
    std::string err;          // standard error, bytes
};

inline std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

// A scratch directory for one test.
inline std::string scratch_directory() {
    char pattern[] = "/tmp/suncoord-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir != nullptr ? std::string(dir) : std::string("/tmp");
}

// Runs the shell command (with the executable as "$0") under a time limit of
// `seconds`, input bytes on standard input; stdout and stderr are captured
// unless the command redirects them itself.
inline ProgramRun run_shell(const std::string& input, const std::string& command,
                            int seconds = 60) {
    const std::string dir = scratch_directory();
    write_file(dir + "/in", input);
    const std::string line = "cd " + dir + " && timeout " + std::to_string(seconds) +
                             " sh -c '" + command + "' '" + SUNCOORD_EXECUTABLE +
                             "' <in >out 2>err";
    ProgramRun run;
    const int raw = std::system(line.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = read_file(dir + "/out");
    run.err = read_file(dir + "/err");
    std::system(("rm -rf " + dir).c_str());
    return run;
}

// Text with every single quote written as '\'' (for inside single quotes).
inline std::string quote_escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\'') {
            escaped.append("'\\''");
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

// The program alone, input on standard input, with these arguments and
// these NAME=VALUE settings added to its environment.
inline ProgramRun run_program(const std::string& input, const std::vector<std::string>& args = {},
                              const std::vector<std::string>& env = {}) {
    std::string command = "exec env";
    // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict, a false
    // alarm) about " " + std::string.
    for (const std::string& setting : env) {
        command.append(" '").append(quote_escaped(setting)).append("'");
    }
    command.append(" \"$0\"");
    for (const std::string& arg : args) {
        command.append(" '").append(quote_escaped(arg)).append("'");
    }
    // run_shell puts the command inside single quotes.
    return run_shell(input, quote_escaped(command));
}

}  // namespace suncoord_test

#endif
