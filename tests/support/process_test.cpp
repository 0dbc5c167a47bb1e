// SPDX-License-Identifier: MIT
// The process runner of the tests against a probe program that shows what
// it was given (tests/support/process_probe.cpp).
#include "support/process.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using suncoord_test::Input;
using suncoord_test::Output;
using suncoord_test::ProgramRun;
using suncoord_test::RunOptions;

namespace {

// Each process test goes through here. SUNCOORD_PROCESS_PROBE has to be a path to the probe
// program, since run_process does not search PATH. The input bytes reach the probe only in the way
// options.input says.
ProgramRun probe(const std::string& input, RunOptions options) {
    return suncoord_test::run_process(SUNCOORD_PROCESS_PROBE, input, options);
}

// The first element selects the probe's mode and the rest are that mode's operands. Everything
// else keeps the RunOptions defaults: input from a file, both outputs captured, a limit of 60
// seconds.
RunOptions with_args(std::vector<std::string> args) {
    RunOptions options;
    options.args = std::move(args);
    return options;
}

// Bytes that a text-mode stream or a shell would change: CR LF, a lone CR,
// NUL, Ctrl-Z, bytes above 127.
std::string awkward_bytes() {
    std::string bytes = "line\r\nlone\rcr\n";
    // The explicit length 9 keeps the bytes after the NUL; built from the literal alone, the
    // string would end at "nul".
    bytes += std::string("nul\0byte\n", 9);
    bytes += "ctrl-z \x1a then more\n";
    // The counter is an int because a char type could not go past 0xff to end the loop. These 128
    // bytes bring the whole string to 170, with 0xff last.
    for (int b = 0x80; b <= 0xff; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

}  // namespace

TEST(Process, ArgumentsArriveAsGiven) {
    const std::vector<std::string> args = {
        "plain",        "two words", "",          "quote\"inside", "trailing\\",
        "back\\\\\"q",  "\ttab",     "'single'",  "$HOME",         "a*b?",
        "--option=1 2", "\\\\server\\share\\",
    };
    RunOptions options = with_args({"args"});
    // Appended after "args", because the probe reads its mode from the first argument and prints
    // those that follow.
    options.args.insert(options.args.end(), args.begin(), args.end());
    const ProgramRun run = probe("", options);
    ASSERT_EQ(0, run.status) << run.err;
    std::string expected;
    for (const std::string& arg : args) {
        // The length in front exposes an argument that was split, joined or dropped: "two words"
        // must come back as "9:two words" and the empty argument as "0:".
        expected += std::to_string(arg.size()) + ":" + arg + "\n";
    }
    EXPECT_EQ(expected, run.out);
}

TEST(Process, EnvironmentSettingsAreAddedAndReplace) {
    // A variable of this process, replaced; one added; one not set.
#if defined(_WIN32)
    _putenv_s("SUNCOORD_PROBE_OUTER", "outer");
#else
    setenv("SUNCOORD_PROBE_OUTER", "outer", 1);
#endif
    RunOptions options =
        with_args({"env", "SUNCOORD_PROBE_OUTER", "SUNCOORD_PROBE_ADDED", "SUNCOORD_PROBE_NONE"});
    // The second value holds a space and a further equals sign, so only the first "=" may separate
    // name from value.
    options.env = {"SUNCOORD_PROBE_OUTER=inner", "SUNCOORD_PROBE_ADDED=a b=c"};
    const ProgramRun run = probe("", options);
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ(
        "SUNCOORD_PROBE_OUTER=inner\nSUNCOORD_PROBE_ADDED=a b=c\nSUNCOORD_PROBE_NONE unset\n",
        run.out);
    // Without settings, the program sees this process's environment.
    const ProgramRun plain = probe("", with_args({"env", "SUNCOORD_PROBE_OUTER"}));
    // Also shows that "inner" above went to that one child and left this process's own variable
    // alone.
    EXPECT_EQ("SUNCOORD_PROBE_OUTER=outer\n", plain.out);
}

TEST(Process, InputFromAFileOrAPipeArrivesByteForByte) {
    // A megabyte through the pipe: more than a pipe holds, written while
    // the program reads.
    std::string big;
    // Adds 170 bytes at a time and so ends a little above the megabyte, at 1048730 bytes.
    while (big.size() < (1u << 20)) {
        big += awkward_bytes();
    }
    for (const Input input : {Input::file, Input::pipe}) {
        // The empty string checks that the probe meets end of file at once instead of waiting for
        // input.
        for (const std::string& bytes : {awkward_bytes(), big, std::string()}) {
            SCOPED_TRACE(input == Input::file ? "file" : "pipe");
            RunOptions options = with_args({"cat"});
            options.input = input;
            const ProgramRun run = probe(bytes, options);
            EXPECT_EQ(0, run.status) << run.err;
            // Compared inside EXPECT_TRUE so that a failure prints two sizes and not a megabyte of
            // binary data.
            EXPECT_TRUE(run.out == bytes) << run.out.size() << " bytes, not " << bytes.size();
        }
    }
}

TEST(Process, OutputAndErrorAreCapturedApart) {
    // Both streams far beyond a pipe's buffer, in turns: no deadlock, and
    // every byte in its own stream.
    const ProgramRun run = probe("", with_args({"split", "1000000"}));
    EXPECT_EQ(0, run.status);
    EXPECT_FALSE(run.timed_out);
    EXPECT_TRUE(run.out == std::string(1000000, 'o')) << run.out.size();
    EXPECT_TRUE(run.err == std::string(1000000, 'e')) << run.err.size();
}

TEST(Process, ExitStatusIsReported) {
    // 255 is the largest status that fits the eight bits POSIX passes on, and it must not turn
    // into -1, the value ProgramRun starts with.
    for (const int status : {0, 1, 2, 77, 255}) {
        SCOPED_TRACE(status);
        EXPECT_EQ(status, probe("", with_args({"exit", std::to_string(status)})).status);
    }
}

TEST(Process, InputClosedOrADirectory) {
    for (const Input input : {Input::closed, Input::directory}) {
        SCOPED_TRACE(input == Input::closed ? "closed" : "directory");
        RunOptions options = with_args({"read"});
        options.input = input;
        const ProgramRun run = probe("bytes that must not arrive", options);
        EXPECT_EQ(0, run.status) << run.err;
        // "eof" here would mean the program was given an empty input instead of one that cannot be
        // read.
        EXPECT_EQ("error\n", run.out);
    }
}

TEST(Process, WritesToAClosedOrReadOnlyOutputFail) {
    for (const Output out : {Output::closed, Output::read_only}) {
        SCOPED_TRACE(out == Output::closed ? "closed" : "read only");
        RunOptions options = with_args({"write"});
        options.out = out;
        const ProgramRun run = probe("", options);
        // The probe flushes after its line, so a failure that buffering would hide until exit is
        // seen in time to choose status 3.
        EXPECT_EQ(3, run.status);
        EXPECT_EQ("", run.out);
        EXPECT_EQ("process_probe: write failed\n", run.err);
    }
    // With standard error closed too, only the status tells.
    RunOptions options = with_args({"write"});
    options.out = Output::read_only;
    options.err = Output::closed;
    const ProgramRun run = probe("", options);
    // The probe ignores the result of writing its message, so a closed standard error does not
    // change the status.
    EXPECT_EQ(3, run.status);
    EXPECT_EQ("", run.err);
}

TEST(Process, OutputToAPath) {
    const suncoord_test::ScratchDirectory dir;
    RunOptions options = with_args({"write"});
    options.out = Output::path;
    options.out_path = dir.file("written");
    const ProgramRun run = probe("", options);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.out);
    // Has to be read while dir is alive, as its destructor removes the file.
    EXPECT_EQ("a line\n", suncoord_test::read_file(options.out_path));
}

TEST(Process, OutputToAFullDevice) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no device that is always full";
#else
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    RunOptions options = with_args({"write"});
    options.out = Output::path;
    options.out_path = "/dev/full";
    const ProgramRun run = probe("", options);
    // Opening the device succeeds; the error comes only when the probe flushes its line.
    EXPECT_EQ(3, run.status);
    EXPECT_EQ("process_probe: write failed\n", run.err);
#endif
}

TEST(Process, ReaderThatLeavesEarly) {
    // The reader takes 200 bytes, or the first line, and closes the pipe;
    // the program's next write fails (or, on POSIX with SIGPIPE at its
    // default action, the signal ends it).
    struct Case {
        const char* what;
        std::size_t limit;
        bool first_line;
        bool ignore_sigpipe;
        std::string read;
    };
    // "first line\n" is 11 bytes, so 189 of the flood's 'x' bytes fill up the 200.
    const std::string first_200 = "first line\n" + std::string(200 - 11, 'x');
    const Case cases[] = {
        {"200 bytes", 200, false, true, first_200},
        {"first line", static_cast<std::size_t>(-1), true, true, "first line\n"},
        {"200 bytes, SIGPIPE at its default", 200, false, false, first_200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions options = with_args({"flood"});
        options.out_limit = c.limit;
        options.out_first_line = c.first_line;
        options.ignore_sigpipe = c.ignore_sigpipe;
        // Twice the 10 seconds allowed below, so a pipe left open shows up as a slow run as well
        // as a timeout.
        options.seconds = 20;
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = probe("", options);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(c.read, run.out);
#if defined(_WIN32)
        EXPECT_EQ(4, run.status);
#else
        // With the default action the signal ends the probe inside its write, before it can print
        // its message or return 4.
        EXPECT_EQ(c.ignore_sigpipe ? 4 : 128 + SIGPIPE, run.status);
#endif
        EXPECT_EQ(run.status == 4 ? "process_probe: write failed\n" : "", run.err);
    }
}

TEST(Process, TimeLimitEndsTheProgram) {
    RunOptions options = with_args({"sleep"});
    options.seconds = 1;
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run = probe("", options);
    EXPECT_TRUE(run.timed_out);
    EXPECT_NE(0, run.status);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(Scratch, DirectoriesAreNewAndGoAway) {
    std::string first_path;
    {
        const suncoord_test::ScratchDirectory first;
        const suncoord_test::ScratchDirectory second;
        // Copied, because path() returns a reference into an object that is gone after this block.
        first_path = first.path();
        EXPECT_NE(first.path(), second.path());
        EXPECT_TRUE(std::filesystem::is_directory(first.path()));
        EXPECT_TRUE(std::filesystem::is_empty(first.path()));
        // Leaves a file behind, so the destructor has to remove a directory that is not empty.
        suncoord_test::write_file(first.file("a"), "x");
        EXPECT_EQ("x", suncoord_test::read_file(first.file("a")));
    }
    EXPECT_FALSE(std::filesystem::exists(first_path));
}

TEST(Scratch, FileStreamsAreBinary) {
    // Read back byte for byte, and written byte for byte.
    const suncoord_test::ScratchFile in(awkward_bytes());
    std::FILE* stream = in.open("rb");
    ASSERT_NE(nullptr, stream);
    std::string read;
    // The int keeps byte 0xff (255) apart from EOF; in a signed char the two would compare equal
    // and the last byte would be lost.
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
        read.push_back(static_cast<char>(c));
    }
    std::fclose(stream);
    EXPECT_TRUE(read == awkward_bytes());

    const suncoord_test::ScratchFile out;
    stream = out.open("wb");
    ASSERT_NE(nullptr, stream);
    const std::string bytes = awkward_bytes();
    EXPECT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), stream));
    // Closing writes out what the stream still buffers, so contents() must come after it.
    std::fclose(stream);
    EXPECT_TRUE(out.contents() == bytes);
}
