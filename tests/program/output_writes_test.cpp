// SPDX-License-Identifier: MIT
// How many writes a table takes: standard output goes through a buffer of 64 KiB
// (docs/performance.md), so a table of n bytes is ceil(n / 65536) writes, each of 64 KiB
// but the last, at every thread count. Counted with strace where it is installed.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.hpp"

namespace {

[[maybe_unused]] const char* const STRACE = "/usr/bin/strace";

// The sizes of the writes to standard output in strace's log (not used where
// there is no strace: Windows).
[[maybe_unused]] std::vector<std::size_t> writes_to_standard_output(const std::string& log) {
    std::vector<std::size_t> sizes;
    const std::regex write_call(R"(write\(1, .*\) = ([0-9]+)$)");
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_search(line, match, write_call)) {
            sizes.push_back(static_cast<std::size_t>(std::stoull(match[1].str())));
        }
    }
    return sizes;
}

TEST(OutputWrites, OneWriteEverySixtyFourKibibytes) {
#if defined(_WIN32)
    GTEST_SKIP() << "no strace on Windows";
#else
    if (!std::filesystem::exists(STRACE)) {
        GTEST_SKIP() << "strace is not installed";
    }
    struct Case {
        const char* lines;
        std::size_t at_least;  // bytes of the table, so that the case shows what it is for
        std::size_t at_most;
    };
    const Case cases[] = {
        {"300", 1, 32768},           // well within a buffer
        {"1000", 32769, 65536},      // more than 32 KiB: still one write
        {"1394", 60000, 65536},      // just within 64 KiB
        {"1395", 65537, 70000},      // just past: two writes
        {"3000", 131073, 196608},    // three
    };
    for (const Case& c : cases) {
        for (const char* jobs : {"--jobs=1", "--jobs=4"}) {
            SCOPED_TRACE(std::string(c.lines) + " lines, " + jobs);
            const suncoord_test::ScratchDirectory directory;
            const std::string log = directory.file("strace.log");
            suncoord_test::RunOptions options;
            // The calling thread writes the table: it alone is traced (no -f), so that no
            // other thread's events split its lines.
            options.args = {"-q", "-e", "trace=write", "-e", "signal=none", "-o", log,
                            SUNCOORD_EXECUTABLE, jobs, "--jd=2451545", c.lines, "1"};
            options.out = suncoord_test::Output::path;
            options.out_path = directory.file("table.txt");
            const suncoord_test::ProgramRun run = suncoord_test::run_process(STRACE, "", options);
            const std::string trace = suncoord_test::read_file(log);
            if (trace.find("+++ exited with 0 +++") == std::string::npos) {
                GTEST_SKIP() << "strace cannot trace here: " << run.err;
            }
            ASSERT_EQ(0, run.status) << run.err;
            const std::size_t bytes = suncoord_test::read_file(options.out_path).size();
            ASSERT_GE(bytes, c.at_least);
            ASSERT_LE(bytes, c.at_most);
            std::vector<std::size_t> expected(bytes / 65536, 65536);
            if (bytes % 65536 != 0) {
                expected.push_back(bytes % 65536);
            }
            EXPECT_EQ(expected, writes_to_standard_output(trace));
        }
    }
#endif
}

}  // namespace
