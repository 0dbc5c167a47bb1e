// SPDX-License-Identifier: MIT
// A standard input in non-blocking mode (O_NONBLOCK, as a parent may leave a pipe or a
// terminal) whose answers come later: the dialogue waits for them as a blocking read
// does, and prints the same bytes with the same status as from a file.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.hpp"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#endif

namespace {

#if !defined(_WIN32)
struct PipeRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return text;
        }
    }
}

// The program with a non-blocking pipe on standard input, into which `pieces` are
// written one after the other, `pause` apart, the first after a pause too.
PipeRun run_with_nonblocking_input(const std::vector<std::string>& pieces,
                               std::chrono::milliseconds pause) {
    int in[2];
    int out[2];
    int err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    // The flag is of the open file, shared with the child.
    fcntl(in[0], F_SETFL, fcntl(in[0], F_GETFL) | O_NONBLOCK);
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        execl(SUNCOORD_EXECUTABLE, SUNCOORD_EXECUTABLE, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    std::string text;
    std::thread reader([&] { text = read_all(out[0]); });
    std::string errors;
    std::thread error_reader([&] { errors = read_all(err[0]); });
    for (const std::string& piece : pieces) {
        std::this_thread::sleep_for(pause);
        EXPECT_EQ(static_cast<ssize_t>(piece.size()), write(in[1], piece.data(), piece.size()));
    }
    close(in[1]);
    reader.join();
    error_reader.join();
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    PipeRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = text;
    run.err = errors;
    return run;
}
#endif

TEST(NonBlockingInput, TheDialogueWaitsForItsAnswers) {
#if defined(_WIN32)
    GTEST_SKIP() << "O_NONBLOCK pipes: POSIX";
#else
    const std::string answers = "1990\n1\n1.0\n3\n10\n";
    const suncoord_test::ProgramRun from_file = suncoord_test::run_program(answers);
    ASSERT_EQ(0, from_file.status);
    // The answers at once after a pause, and one by one, a line split in two.
    const std::vector<std::vector<std::string>> deliveries = {
        {answers}, {"1990\n", "1\n", "1.", "0\n", "3\n10\n"}};
    for (const auto& pieces : deliveries) {
        SCOPED_TRACE(pieces.size());
        const PipeRun run = run_with_nonblocking_input(pieces, std::chrono::milliseconds(150));
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        EXPECT_EQ(from_file.out, run.out);
    }
    // The end of input without answers, late: as from an empty file.
    const suncoord_test::ProgramRun empty = suncoord_test::run_program("");
    const PipeRun late_end = run_with_nonblocking_input({}, std::chrono::milliseconds(0));
    EXPECT_EQ(empty.status, late_end.status);
    EXPECT_EQ(empty.out, late_end.out);
    EXPECT_EQ(empty.err, late_end.err);
#endif
}

}  // namespace
