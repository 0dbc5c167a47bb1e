// SPDX-License-Identifier: MIT
// Every failure of the real program said as it is: read errors apart from the end of
// input, months the date formula cannot take, messages that quote their values safely,
// negative numbers as answers, exact encoding names, memory that runs out, standard
// output that fails at its close, and the bounds the messages name. Each case runs the
// program and checks its status, standard error and standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "program/program.hpp"
#include "support/golden_output.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"

#if defined(__GLIBC__)
#  include <sys/types.h>
#endif

using suncoord_test::golden_table;
using suncoord_test::Input;
using suncoord_test::Output;
using suncoord_test::ProgramRun;
using suncoord_test::prompt_bytes;
using suncoord_test::run_program;
using suncoord_test::RunOptions;
using suncoord_test::transcript_input;
using suncoord_test::transcript_output;

namespace {

const std::string TRY_HELP = "Try 'suncoord --help' for more information.\n";

// The whole standard error of a usage error whose first line is `fault`.
std::string usage(const std::string& fault) { return "suncoord: " + fault + "\n" + TRY_HELP; }

// The program run with these arguments; its standard output and error with the line
// ends of POSIX systems (a Windows program writes CR LF).
ProgramRun run_args(const std::vector<std::string>& args, const std::string& input = "") {
    RunOptions options;
    options.args = args;
    options.seconds = 20;
    ProgramRun run = run_program(input, options);
    run.out = suncoord_test::lf_line_ends(run.out);
    run.err = suncoord_test::lf_line_ends(run.err);
    return run;
}

// The Julian Day field of each table line of text (no prompts before them).
std::vector<std::string> julian_days_of(const std::string& text) {
    std::vector<std::string> days;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(at, end - at);
        const std::size_t start = line.find_first_not_of(' ');
        days.push_back(start == std::string::npos ? ""
                                                  : line.substr(start, line.find(' ', start) - start));
        at = end + 1;
    }
    return days;
}

// The prompts of the Shift-JIS dialogue, the first `count` of them (for the read errors
// of POSIX systems).
[[maybe_unused]] std::string first_prompts(std::size_t count) {
    const std::string all = prompt_bytes();
    std::size_t end = 0;
    for (std::size_t k = 0; k < count; ++k) {
        end = all.find("-----> ", end) + 7;
    }
    return all.substr(0, end);
}

}  // namespace

// A read error on standard input is not its end: the prompts written so far, one line
// with the reason, no table, status 1. A reset after the last answer's line feed is never
// read, and the table is as usual.
TEST(Failures, ReadErrorsAreNotTheEndOfInput) {
#if defined(_WIN32)
    GTEST_SKIP() << "POSIX descriptors: a reset connection, a directory, a closed descriptor";
#else
    struct Case {
        const char* what;
        Input input;
        std::string path;
        std::string answers;
        int status;
        std::string out;
        int error;  // errno of the message, 0 for none
    };
    std::vector<Case> cases = {
        {"reset after four answers", Input::reset_socket, "", "2000\n1\n1.5\n4\n", 1,
         prompt_bytes(), ECONNRESET},
        {"reset inside the fifth answer", Input::reset_socket, "", "2000\n1\n1.5\n4\n1", 1,
         prompt_bytes(), ECONNRESET},
        {"reset after the first answer", Input::reset_socket, "", "2000\n", 1, first_prompts(2),
         ECONNRESET},
        {"reset before any answer", Input::reset_socket, "", "", 1, first_prompts(1), ECONNRESET},
        {"reset after the last line feed", Input::reset_socket, "",
         transcript_input("basic-1990"), 0, transcript_output("basic-1990"), 0},
        {"a directory", Input::directory, "", "", 1, first_prompts(1), EISDIR},
        {"closed", Input::closed, "", "", 1, first_prompts(1), EBADF},
        {"input that ends is still the end", Input::pipe, "", "2000\n1\n1.5\n", 0,
         prompt_bytes(), 0},
    };
#if defined(__GLIBC__)
    // Opened by the starting process, whose memory (posix_spawn shares the test's) lives
    // on: address 0 is never mapped there, and reading it fails with EIO. (Opened by a
    // shell before exec, the memory is gone by the first read, which then reads the end.)
    if (std::filesystem::exists("/proc/self/mem")) {
        cases.push_back({"/proc/self/mem", Input::path, "/proc/self/mem", "", 1, first_prompts(1),
                         EIO});
    }
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions options;
        options.input = c.input;
        options.in_path = c.path;
        options.seconds = 20;
        const ProgramRun run = run_program(c.answers, options);
        EXPECT_EQ(c.status, run.status);
        EXPECT_EQ(c.out, run.out);
        EXPECT_EQ(c.error == 0 ? std::string()
                               : std::string("suncoord: cannot read the answers: ") +
                                     std::strerror(c.error) + "\n",
                  run.err);
    }
#endif
}

// MONTH as an argument is 1 to 12; the dialogue still reads any month as it always did.
TEST(Failures, MonthArgumentIsOneToTwelve) {
    for (const char* month : {"0", "13", "14", "15", "-1", "-2", "32767", "-32768", "40000"}) {
        SCOPED_TRACE(month);
        const ProgramRun run = run_args({"2000", month, "1", "1", "1"});
        EXPECT_EQ(suncoord::program::EXIT_USAGE, run.status);
        EXPECT_EQ("", run.out);
        EXPECT_EQ(usage(std::string("invalid MONTH '") + month +
                        "': an integer from 1 to 12 is needed"),
                  run.err);
    }
    // 2000 January 1.0 is JD 2451544.5; December 1.0 is 335 days later.
    struct Accepted {
        const char* month;
        const char* julian_day;
    };
    for (const Accepted& c : {Accepted{"1", "2451544.5"}, Accepted{"+1", "2451544.5"},
                              Accepted{"12", "2451879.5"}, Accepted{"012", "2451879.5"},
                              Accepted{"3", "2451604.5"}}) {
        SCOPED_TRACE(c.month);
        const ProgramRun run = run_args({"2000", c.month, "1", "1", "1"});
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        EXPECT_EQ(std::vector<std::string>{c.julian_day}, julian_days_of(run.out));
    }
    // The dialogue: month 15 is still taken, one table line.
    const ProgramRun dialogue = run_program("2000\n15\n1\n1\n1\n");
    EXPECT_EQ(0, dialogue.status);
    EXPECT_EQ("", dialogue.err);
    EXPECT_EQ(1, std::count(dialogue.out.begin(), dialogue.out.end(), '\n'));
}

// A value in a message is quoted safely: every usage error is two lines of printable
// text whatever the argument holds.
TEST(Failures, MessagesQuoteTheirValuesSafely) {
    const std::string lines_need = ": a whole number from 0 to 2147483647 is needed";
    const std::string year_need = ": an integer from -32768 to 32767 is needed";
    const std::string encodings = " (use shift_jis, shift-jis, sjis, cp932, utf-8, utf8, euc-jp, eucjp)";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string fault;  // the first line, without "suncoord: "
    };
    const std::string sixty(60, '7');
    const Case cases[] = {
        {"a forged line", {"2000", "1", "1.5", "x\nsuncoord: fake", "1"},
         "invalid LINES 'x\\nsuncoord: fake'" + lines_need},
        {"escape sequences", {"--time=\x1b[2J\x1b[31m", "2000", "1", "1", "1", "1"},
         "invalid --time '\\x1b[2J\\x1b[31m' (use tt, ut, utc)"},
        {"carriage return and tab", {"--bogus\r\t"}, "unknown option '--bogus\\r\\t'"},
        {"other control bytes", {"--encoding=\x01\x7f"}, "unknown encoding '\\x01\\x7f'" + encodings},
        {"invalid UTF-8", {"19\xff\xfe" "90", "1", "1", "1", "1"},
         "invalid YEAR '19\\xff\\xfe90'" + year_need},
        {"valid UTF-8 kept", {"1990\xe5\xb9\xb4", "1", "1", "1", "1"},
         "invalid YEAR '1990\xe5\xb9\xb4'" + year_need},
        {"two-byte UTF-8 kept", {"caf\xc3\xa9", "1", "1", "1", "1"},
         "invalid YEAR 'caf\xc3\xa9'" + year_need},
        {"two-byte UTF-8 of Cyrillic letters",
         {"2000", "1", "1.5", "3", "\xd0\xbc\xd0\xb8\xd1\x80"},
         "invalid STEP '\xd0\xbc\xd0\xb8\xd1\x80': a finite decimal number is needed"},
        {"overlong form", {"\xc0\xaf", "1", "1", "1", "1"}, "invalid YEAR '\\xc0\\xaf'" + year_need},
        {"surrogate", {"\xed\xa0\x80", "1", "1", "1", "1"},
         "invalid YEAR '\\xed\\xa0\\x80'" + year_need},
        {"a character cut short", {"7\xe5\xb9", "1", "1", "1", "1"},
         "invalid YEAR '7\\xe5\\xb9'" + year_need},
        {"C1 control (CSI)", {"\xc2\x9b" "31m", "1", "1", "1", "1"},
         "invalid YEAR '\\xc2\\x9b31m'" + year_need},
        {"right-to-left override", {"1\xe2\x80\xae" "0991", "1", "1", "1", "1"},
         "invalid YEAR '1\\xe2\\x80\\xae0991'" + year_need},
        {"quote and backslash", {"a\\b'c", "1", "1", "1", "1"},
         "invalid YEAR 'a\\\\b\\'c'" + year_need},
        {"60 characters, whole", {"2000", "1", "1.5", sixty, "1"},
         "invalid LINES '" + sixty + "'" + lines_need},
        {"61 characters, cut", {"2000", "1", "1.5", sixty + "8", "1"},
         "invalid LINES '" + sixty + "'... (61 bytes)" + lines_need},
        {"131000 bytes", {"2000", "1", "1.5", std::string(131000, '7'), "1"},
         "invalid LINES '" + sixty + "'... (131000 bytes)" + lines_need},
        {"escapes never cut in half", {"2000", "1", "1.5", std::string(40, '\n'), "1"},
         "invalid LINES '" + [] {
             std::string s;
             for (int k = 0; k < 30; ++k) {
                 s += "\\n";
             }
             return s;
         }() + "'... (40 bytes)" + lines_need},
        {"characters never cut in half", {"2000", "1", "1.5", [] {
             std::string s;
             for (int k = 0; k < 70; ++k) {
                 s += "\xe5\xb9\xb4";
             }
             return s;
         }(), "1"},
         "invalid LINES '" + [] {
             std::string s;
             for (int k = 0; k < 60; ++k) {
                 s += "\xe5\xb9\xb4";
             }
             return s;
         }() + "'... (210 bytes)" + lines_need},
        {"an option with a value it does not take", {"--velocity=\n"},
         "option '--velocity' takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
#if defined(_WIN32)
        // A Windows program's arguments come through the code page, bytes above 0x7f
        // not as they were typed, and a command line holds at most 32767 characters.
        bool not_passed_as_typed = false;
        for (const std::string& arg : c.args) {
            not_passed_as_typed = not_passed_as_typed || arg.size() > 30000;
            for (const char ch : arg) {
                not_passed_as_typed = not_passed_as_typed || static_cast<unsigned char>(ch) > 0x7f;
            }
        }
        if (not_passed_as_typed) {
            continue;
        }
#endif
        const ProgramRun run = run_args(c.args);
        EXPECT_EQ(suncoord::program::EXIT_USAGE, run.status);
        EXPECT_EQ("", run.out);
        EXPECT_EQ(usage(c.fault), run.err);
        EXPECT_EQ(2, std::count(run.err.begin(), run.err.end(), '\n'));
        EXPECT_LT(run.err.size(), 400u);  // bytes; at most 60 characters of the value
    }
}

// '-' followed by what a number reader takes is an answer, checked as the answer it is.
TEST(Failures, NegativeNumbersAreAnswers) {
    const std::string finite = ": a finite decimal number is needed";
    struct Case {
        std::vector<std::string> args;
        std::string fault;
    };
    const Case cases[] = {
        {{"2000", "1", "-inf", "1", "1"}, "invalid DAY '-inf': DAY must be a finite number"},
        {{"2000", "1", "-Infinity", "1", "1"},
         "invalid DAY '-Infinity': DAY must be a finite number"},
        {{"2000", "1", "1e999", "1", "1"}, "invalid DAY '1e999': DAY must be a finite number"},
        {{"2000", "1", "1.5", "1", "-nan"}, "invalid STEP '-nan': STEP must be a finite number"},
        {{"--jd", "-inf", "1", "1"}, "invalid --jd '-inf': --jd must be a finite number"},
        {{"-inf", "1", "1.5", "1", "1"},
         "invalid YEAR '-inf': an integer from -32768 to 32767 is needed"},
        {{"2000", "-1e5", "1", "1", "1"}, "invalid MONTH '-1e5': an integer from 1 to 12 is needed"},
        {{"2000", "1", "1.5", "-.5", "1"},
         "invalid LINES '-.5': a whole number from 0 to 2147483647 is needed"},
        {{"2000", "1", "1.5", "1", "-0x10"}, "invalid STEP '-0x10'" + finite},
        {{"2000", "1", "-nanx", "1", "1"}, "invalid DAY '-nanx'" + finite},
        // Not numbers: options.
        {{"-x"}, "unknown option '-x'"},
        {{"-i"}, "unknown option '-i'"},
        {{"-e5", "1", "1", "1", "1"}, "unknown option '-e5'"},
        {{"- 5", "1", "1", "1", "1"}, "unknown option '- 5'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const ProgramRun run = run_args(c.args);
        EXPECT_EQ(suncoord::program::EXIT_USAGE, run.status);
        EXPECT_EQ("", run.out);
        EXPECT_EQ(usage(c.fault), run.err);
    }
    // Day -1e5 of 2000 January (JD 2451544.5 - 100001) at a step of -.5: the dialogue's
    // table for the same answers.
    // (The dates are before 1800: --quiet keeps the span's warning away.)
    const ProgramRun run = run_args({"--quiet", "2000", "1", "-1e5", "2", "-.5"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    EXPECT_EQ((std::vector<std::string>{"2351543.5", "2351543.0"}), julian_days_of(run.out));
    const ProgramRun dialogue = run_program("2000\n1\n-1e5\n2\n-.5\n");
    EXPECT_EQ(prompt_bytes() + run.out, suncoord_test::lf_line_ends(dialogue.out));
}

// --encoding takes the names of its list exactly, in any letter case.
TEST(Failures, EncodingNamesExactly) {
    for (const char* name : {" U T F - 8 ", "s-h-i-f-t_j-i-s", "UTF_8", "utf 8", "utf-8 ",
                             "shiftjis", "shift jis", "euc_jp", "euc-jp-ms", "ms_kanji", "u-t-f8"}) {
        SCOPED_TRACE(name);
        const ProgramRun run = run_args({std::string("--encoding=") + name});
        EXPECT_EQ(suncoord::program::EXIT_USAGE, run.status);
        EXPECT_EQ("", run.out);
        EXPECT_EQ(usage(std::string("unknown encoding '") + name +
                        "' (use shift_jis, shift-jis, sjis, cp932, utf-8, utf8, euc-jp, eucjp)"),
                  run.err);
    }
    const std::string answers = transcript_input("basic-1990");
    const std::string shift_jis = transcript_output("basic-1990");
    const ProgramRun euc_jp = run_args({"--encoding=euc-jp"}, answers);
    ASSERT_EQ(0, euc_jp.status);
    struct Accepted {
        const char* name;
        std::string start;  // the output begins with it
    };
    const Accepted accepted[] = {
        {"shift_jis", shift_jis}, {"SHIFT_JIS", shift_jis}, {"Shift-JIS", shift_jis},
        {"sjis", shift_jis},      {"SJIS", shift_jis},      {"cp932", shift_jis},
        {"CP932", shift_jis},     {"utf-8", "\xe8\xa8\x88\xe7\xae\x97\xe9\x96\x8b\xe5\xa7\x8b\xe5\xb9\xb4-----> "},
        {"UTF-8", "\xe8\xa8\x88\xe7\xae\x97\xe9\x96\x8b\xe5\xa7\x8b\xe5\xb9\xb4-----> "},
        {"Utf8", "\xe8\xa8\x88\xe7\xae\x97\xe9\x96\x8b\xe5\xa7\x8b\xe5\xb9\xb4-----> "},
        {"EUC-JP", euc_jp.out},   {"eucjp", euc_jp.out},    {"EucJP", euc_jp.out},
    };
    for (const Accepted& c : accepted) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = run_args({std::string("--encoding=") + c.name}, answers);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        EXPECT_EQ(0u, run.out.rfind(c.start, 0));
    }
    EXPECT_NE(shift_jis, euc_jp.out);
}

// Memory that runs out, at every address-space limit from one too small to start the
// program to one where it completes: a complete output, or "suncoord: out of memory"
// with status 1 and a prefix of the complete output; never an abort. The limit is set
// by the shell the program is started from.
TEST(Failures, OutOfMemoryIsSaid) {
#if defined(_WIN32)
    GTEST_SKIP() << "no address-space limit here";
#else
    if (!std::filesystem::exists("/bin/sh")) {
        GTEST_SKIP() << "no /bin/sh";
    }
    struct Scenario {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        bool out_of_memory_seen;  // at some limit (allocating paths only)
    };
    const Scenario scenarios[] = {
        {"the table from the arguments", {"2000", "1", "1.5", "3", "1"}, "", true},
        {"help", {"--help"}, "", true},
        {"a long table on threads", {"--jobs=8", "--format=csv", "2000", "1", "1.5", "20000", "1"},
         "", true},
        {"the dialogue", {}, transcript_input("basic-1990"), false},
    };
    // Runs the program under a limit of `kib` KiB.
    const auto run_limited = [](const Scenario& s, long kib) {
        RunOptions options;
        options.args = {"-c", "ulimit -v \"$0\" && exec \"$@\"", std::to_string(kib),
                        SUNCOORD_EXECUTABLE};
        options.args.insert(options.args.end(), s.args.begin(), s.args.end());
        options.seconds = 20;
        return suncoord_test::run_process("/bin/sh", s.input, options);
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        const ProgramRun full = run_limited(s, 1L << 22);  // 4 GiB
        if (full.status != 0) {
            GTEST_SKIP() << "the program does not run under an address-space limit here "
                            "(a sanitizer build?): "
                         << full.err;
        }
        // The smallest limit (to 4 KiB) at which the program completes, found by halving.
        long low = 256;       // the program cannot start
        long high = 1L << 22;  // it completes
        while (high - low > 4) {
            const long mid = (low + high) / 2;
            (run_limited(s, mid).status == 0 ? high : low) = mid;
        }
        int started = 0;
        int out_of_memory = 0;
        int not_started = 0;
        for (long kib = high + 64; kib > 256 && not_started < 16; kib -= 4) {
            const ProgramRun run = run_limited(s, kib);
            SCOPED_TRACE(kib);
            if (run.status == 0) {
                EXPECT_EQ(full.out, run.out);
                EXPECT_EQ("", run.err);
                ++started;
            } else if (run.err.rfind("suncoord: ", 0) == 0) {
                EXPECT_EQ(1, run.status);
                EXPECT_EQ("suncoord: out of memory\n", run.err);
                EXPECT_EQ(0u, full.out.rfind(run.out, 0)) << "not a prefix";
                ++started;
                ++out_of_memory;
            } else {
                // The dynamic loader or the shell could not start it: status 127 or 126.
                EXPECT_TRUE(run.status == 127 || run.status == 126) << run.status << run.err;
                EXPECT_EQ("", run.out);
                ++not_started;
            }
        }
        EXPECT_GT(started, 0);
        EXPECT_EQ(16, not_started);
        if (s.out_of_memory_seen) {
            EXPECT_GT(out_of_memory, 0);
        }
    }
#endif
}

#if defined(__GLIBC__)
namespace {

// A device whose writes succeed and whose close fails (EIO), or the reverse.
struct CloseDevice {
    bool close_fails = false;
    bool write_fails = false;
    std::string bytes;
};

ssize_t device_write(void* cookie, const char* data, std::size_t size) {
    auto& device = *static_cast<CloseDevice*>(cookie);
    if (device.write_fails) {
        errno = ENOSPC;
        return -1;
    }
    device.bytes.append(data, size);
    return static_cast<ssize_t>(size);
}

int device_close(void* cookie) {
    if (static_cast<CloseDevice*>(cookie)->close_fails) {
        errno = EIO;
        return -1;
    }
    return 0;
}

}  // namespace
#endif

// The end of the program: output that fails at its close is a failed write; a status
// already reported stays; a descriptor never open with nothing to write is no failure.
TEST(Failures, CloseOfTheOutputIsChecked) {
#if defined(__GLIBC__)
    struct Case {
        const char* what;
        bool close_fails;
        bool write_fails;
        bool table;         // the program's table from the arguments (run_main), else "abc"
        int status_before;  // the status that close_output is given
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"close fails after the table", true, false, true, 0, 1,
         "suncoord: cannot write the output: Input/output error\n"},
        {"close fails with bytes pending", true, false, false, 0, 1,
         "suncoord: cannot write the output: Input/output error\n"},
        {"the pending bytes fail", false, true, false, 0, 1,
         "suncoord: cannot write the output: No space left on device\n"},
        {"close fails after a usage error", true, false, false, 2, 2, ""},
        {"close fails after a failure already said", true, true, false, 1, 1, ""},
        {"all well", false, false, true, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseDevice device{c.close_fails, c.write_fails, ""};
        cookie_io_functions_t io{};
        io.write = device_write;
        io.close = device_close;
        std::FILE* out = fopencookie(&device, "w", io);
        ASSERT_NE(nullptr, out);
        static char buffer[1 << 12];
        std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
        const suncoord_test::ScratchFile err_file;
        std::FILE* err = err_file.open("wb");
        ASSERT_NE(nullptr, err);
        std::string expected;
        if (c.table) {
            const char* const argv[] = {"suncoord", "2000", "1", "1.5", "1", "1"};
            EXPECT_EQ(0, suncoord::program::run_main(6, argv, stdin, out, err));
            expected = golden_table({2451545.0});
        } else {
            std::fputs("abc", out);
            expected = "abc";
        }
        EXPECT_EQ(c.status, suncoord::program::close_output(out, err, c.status_before));
        std::fclose(err);
        EXPECT_EQ(c.message, err_file.contents());
        EXPECT_EQ(c.write_fails ? "" : expected, device.bytes);
    }
#else
    GTEST_SKIP() << "no stream over a device of the test's own here (fopencookie)";
#endif
}

// The real program's own output: a device that takes nothing, and a standard output that
// was never open.
TEST(Failures, OutputFailuresOfTheRealProgram) {
#if defined(_WIN32)
    GTEST_SKIP() << "no /dev/full, and no closed descriptor 1, here";
#else
    const std::string no_space =
        std::string("suncoord: cannot write the output: ") + std::strerror(ENOSPC) + "\n";
    const std::string bad_fd =
        std::string("suncoord: cannot write the output: ") + std::strerror(EBADF) + "\n";
    struct Case {
        const char* what;
        Output out;
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    std::vector<Case> cases = {
        {"--help, closed", Output::closed, {"--help"}, 1, bad_fd},
        {"--version, closed", Output::closed, {"--version"}, 1, bad_fd},
        {"a table, closed", Output::closed, {"2000", "1", "1.5", "2", "1"}, 1, bad_fd},
        {"no line asked, closed", Output::closed, {"2000", "1", "1.5", "0", "1"}, 0, ""},
        {"a usage error, closed", Output::closed, {"2000", "13", "1.5", "2", "1"}, 2,
         usage("invalid MONTH '13': an integer from 1 to 12 is needed")},
    };
    if (std::filesystem::exists("/dev/full")) {
        cases.push_back({"--help, full", Output::path, {"--help"}, 1, no_space});
        cases.push_back({"--version, full", Output::path, {"--version"}, 1, no_space});
        cases.push_back({"a table, full", Output::path, {"2000", "1", "1.5", "2", "1"}, 1, no_space});
        cases.push_back({"no line asked, full", Output::path, {"2000", "1", "1.5", "0", "1"}, 0, ""});
        cases.push_back({"the dialogue, full", Output::path, {}, 1, no_space});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions options;
        options.args = c.args;
        options.out = c.out;
        options.out_path = "/dev/full";
        options.seconds = 20;
        const ProgramRun run = run_program(transcript_input("basic-1990"), options);
        EXPECT_EQ(c.status, run.status);
        EXPECT_EQ(c.err, run.err);
    }
#endif
}

// The bounds that the messages name are the bounds taken, and the first wrong argument
// is the one named.
TEST(Failures, BoundsAndTheArgumentNamed) {
    const std::string lines_need = ": a whole number from 0 to 2147483647 is needed";
    const std::string year_need = ": an integer from -32768 to 32767 is needed";
    struct Refused {
        std::vector<std::string> args;
        std::string fault;
    };
    const Refused refused[] = {
        {{"2000", "1", "1.5", "2147483648", "1"}, "invalid LINES '2147483648'" + lines_need},
        {{"2000", "1", "1.5", "-1", "1"}, "invalid LINES '-1'" + lines_need},
        {{"--jd=2451545", "2147483648", "1"}, "invalid LINES '2147483648'" + lines_need},
        {{"-32769", "1", "1.5", "1", "1"}, "invalid YEAR '-32769'" + year_need},
        {{"32768", "1", "1.5", "1", "1"}, "invalid YEAR '32768'" + year_need},
        // Two or more wrong: the first in order, options before answers.
        {{"19x0", "13", "x", "-1", "y"}, "invalid YEAR '19x0'" + year_need},
        {{"2000", "13", "x", "-1", "y"}, "invalid MONTH '13': an integer from 1 to 12 is needed"},
        {{"2000", "1", "x", "-1", "y"}, "invalid DAY 'x': a finite decimal number is needed"},
        {{"2000", "1", "1", "-1", "y"}, "invalid LINES '-1'" + lines_need},
        {{"19x0", "1", "1", "1", "1", "--time=x"}, "invalid --time 'x' (use tt, ut, utc)"},
        {{"--jobs=0", "--time=x", "19x0", "1", "1", "1", "1"},
         "invalid --jobs '0': a whole number from 1 to 256 is needed"},
        {{"--jd=x", "-1", "y"}, "invalid --jd 'x': a finite decimal number is needed"},
        {{"--jd=1", "-1", "y"}, "invalid LINES '-1'" + lines_need},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.fault);
        const ProgramRun run = run_args(c.args);
        EXPECT_EQ(suncoord::program::EXIT_USAGE, run.status);
        EXPECT_EQ("", run.out);
        EXPECT_EQ(usage(c.fault), run.err);
    }
    // The extreme years are taken: the dialogue's table for the same answers.
    for (const char* year : {"-32768", "32767"}) {
        SCOPED_TRACE(year);
        const ProgramRun run = run_args({"-q", year, "1", "1.5", "2", "1"});
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        const ProgramRun dialogue = run_program(std::string(year) + "\n1\n1.5\n2\n1\n");
        EXPECT_EQ(prompt_bytes() + run.out, suncoord_test::lf_line_ends(dialogue.out));
        EXPECT_EQ(2u, julian_days_of(run.out).size());
    }
    // The largest count is taken: the table starts (the reader leaves after its first
    // line, which ends the program).
    RunOptions options;
    options.args = {"--jd=2451545", "2147483647", "0"};
    options.out_first_line = true;
    options.ignore_sigpipe = true;
    options.seconds = 20;
    const ProgramRun run = run_program("", options);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(golden_table({2451545.0}), suncoord_test::lf_line_ends(run.out));
}
