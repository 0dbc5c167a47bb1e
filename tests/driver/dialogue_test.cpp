/*
 * Gives the program typed answers and compares what it prints, mostly byte for byte, with stored
 * transcripts or with tables built from the answers as they should be read. The transcripts are
 * pairs of .in and .out files found by listing the data folder; the other inputs are written out
 * in the tests. Two tests run it through a shell to give it a full device or a departing reader,
 * and bound the time taken. The last calls the library's dialogue directly on a stream of its own,
 * to count the writes.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "suncoord/driver/answers.hpp"
#include "suncoord/driver/dialogue.hpp"
#include "suncoord/suncoord.hpp"
#include "support/exact.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"

using suncoord_test::expected_output;
using suncoord_test::ProgramRun;
using suncoord_test::prompt_bytes;
using suncoord_test::run_program;
using suncoord_test::run_shell;

namespace {

// "-nan" and "nan" print the same NaN.
std::string without_nan_sign(std::string text) {
    // The blank keeps the length, so columns stay aligned: "      -nan" becomes "       nan", just
    // as an unsigned NaN is padded to ten. The new text holds no '-', so searching again from the
    // same position cannot loop forever.
    for (std::size_t at = text.find("-nan"); at != std::string::npos; at = text.find("-nan", at)) {
        text.replace(at, 4, " nan");
    }
    return text;
}

// Names without their ".in" ending, so that the caller can add ".in" or ".out". A folder that
// cannot be opened gives an empty list, which the caller's minimum of 30 turns into a failure.
std::vector<std::string> transcripts() {
    std::vector<std::string> names;
    const std::string dir = std::string(SUNCOORD_TEST_DATA) + "/dialogues";
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            // The size test comes first because size() - 3 is unsigned and would wrap on shorter
            // names; it also skips a file named just ".in".
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".in") == 0) {
                names.push_back(name.substr(0, name.size() - 3));
            }
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Dialogue, ReferenceTranscriptsByteForByte) {
    const std::vector<std::string> names = transcripts();
    ASSERT_GE(names.size(), 30u);
    const std::string dir = std::string(SUNCOORD_TEST_DATA) + "/dialogues/";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ProgramRun run = run_program(suncoord_test::read_file(dir + name + ".in"));
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.err);
        const std::string expected = suncoord_test::read_file(dir + name + ".out");
        // A prefix test on the stored file itself, so a bad transcript is told apart from wrong
        // program output.
        ASSERT_EQ(0u, expected.rfind(prompt_bytes(), 0)) << "transcript without the prompts";
        EXPECT_EQ(without_nan_sign(expected), without_nan_sign(run.out));
    }
}

// Other tests take prompt_bytes() as expected output; this ties it to the library's five prompts
// in the order they are asked.
TEST(Dialogue, PromptsAreTheShiftJisBytes) {
    EXPECT_EQ(prompt_bytes(), std::string(suncoord::PROMPT_START_YEAR) + suncoord::PROMPT_START_MONTH +
                             suncoord::PROMPT_START_DAY + suncoord::PROMPT_LINE_COUNT +
                             suncoord::PROMPT_STEP);
}

// Answers that give no table at all: the five prompts and nothing else.
TEST(Dialogue, NoTableLinesWithoutAPositiveCount) {
    // Counts are cut to 16 bits like the year: 65536 becomes 0 and 40000 becomes 40000 - 65536 =
    // -25536, so neither is positive. The last three inputs end before a count is given.
    const std::string inputs[] = {
        "2000\n1\n1\n0\n1\n",     "2000\n1\n1\n-3\n1\n",   "2000\n1\n1\nabc\n1\n",
        "2000\n1\n1\n65536\n1\n", "2000\n1\n1\n40000\n1\n", "",
        "2000\n1\n",              std::string(10 << 20, '9'),  // one 10 MB line
    };
    for (const std::string& input : inputs) {
        // Cut to 20 characters so that a failure does not print the 10 MB input.
        SCOPED_TRACE(input.substr(0, 20));
        const ProgramRun run = run_program(input);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(prompt_bytes(), run.out);
    }
}

TEST(Dialogue, AnswersAsTheTableShowsThem) {
    // start, step and lines are the values the input should be read as; the expected table is
    // built from them, not from the text.
    struct Case {
        const char* what;
        std::string input;
        suncoord::CalendarDate start;
        double step;
        int lines;
    };
    // A 200-character year answer keeps its first 79 characters.
    const std::string long_year = std::string("2000") + std::string(196, '9');
    // The library's own parser supplies the value of these 79 digits, so the case checks where the
    // line is cut. The other 121 characters must be dropped: read as the next answer, they would
    // spoil the month.
    const std::int16_t long_year_value =
        suncoord::parse_integer_answer(long_year.substr(0, 79).c_str());
    // The NUL case passes its length, 17, because a string built from a bare pointer would end at
    // the NUL. That length leaves out the final line feed.
    const Case cases[] = {
        {"year 40000 wraps to -25536", "40000\n1\n1.0\n2\n1\n", {-25536, 1, 1.0}, 1.0, 2},
        {"blanks, minus sign, digit", "  -5\n3\n1.0\n2\n100\n", {-5, 3, 1.0}, 100.0, 2},
        {"digits then a Shift-JIS character", "1990\x94\x4e\n1\n1.0\n2\n1\n", {1990, 1, 1.0},
         1.0, 2},
        {"letters read as 0", "abc\n1\n1.0\n2\n1\n", {0, 1, 1.0}, 1.0, 2},
        {"a 200-character line", long_year + "\n1\n1.0\n2\n1\n", {long_year_value, 1, 1.0}, 1.0,
         2},
        {"empty day reads 0.0", "2000\n3\n\n2\n1\n", {2000, 3, 0.0}, 1.0, 2},
        {"step .25", "2010\n12\n31.0\n3\n.25\n", {2010, 12, 31.0}, 0.25, 3},
        {"negative step", "2024\n3\n20.25\n3\n-7.5\n", {2024, 3, 20.25}, -7.5, 3},
        {"step 0", "2024\n3\n20.25\n3\n0\n", {2024, 3, 20.25}, 0.0, 3},
        {"CR LF line ends", "2000\r\n1\r\n1.5\r\n3\r\n1\r\n", {2000, 1, 1.5}, 1.0, 3},
        {"NUL ends an answer", std::string("2000\n1\n1.5\0" "99\n2\n1\n", 17), {2000, 1, 1.5},
         1.0, 2},
        {"input ends before the step", "2000\n1\n1.5\n2\n", {2000, 1, 1.5}, 0.0, 2},
        {"last answer without a line feed", "2000\n1\n1.5\n2\n3", {2000, 1, 1.5}, 3.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = run_program(c.input);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(expected_output(c.start, c.lines, c.step), run.out);
    }
}

TEST(Dialogue, FailedWriteIsReportedAndNeverSuccess) {
    // Standard output on a full device: stops at once, one line on stderr.
    const auto start = std::chrono::steady_clock::now();
    // exec puts the program in the shell's place, so the status checked is the program's own.
    const ProgramRun full = run_shell("2000\n1\n1\n32767\n1\n", "exec \"$0\" >/dev/full", 20);
    EXPECT_EQ(1, full.status);
    EXPECT_EQ(1, std::count(full.err.begin(), full.err.end(), '\n')) << full.err;
    EXPECT_NE(std::string::npos, full.err.find("suncoord")) << full.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(Dialogue, EndsPromptlyWhenTheReaderGoesAway) {
    // The reader takes the first line of a 32767-line table and exits; the
    // program must not run on (status of the pipeline is that of head).
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run =
        run_shell("2000\n1\n1\n32767\n1\n", "\"$0\" | head -c 200 >/dev/null; echo done", 20);
    EXPECT_EQ(0, run.status);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

namespace {

// A stream that counts the writes that reach its device.
struct CountingDevice {
    int writes = 0;
    std::size_t bytes = 0;
};

// Claims the full size as written, since a smaller count would be taken by stdio as a failed
// write. The data itself is dropped.
ssize_t count_write(void* cookie, const char*, std::size_t size) {
    auto* device = static_cast<CountingDevice*>(cookie);
    ++device->writes;
    device->bytes += size;
    return static_cast<ssize_t>(size);
}

}  // namespace

TEST(Dialogue, TableLinesAreBufferedOnlyPromptsFlushed) {
    CountingDevice device;
    cookie_io_functions_t io{};
    io.write = count_write;
    std::FILE* out = fopencookie(&device, "w", io);
    ASSERT_NE(nullptr, out);
    // setvbuf has to precede any output on the stream, and the buffer must last until fclose.
    static char buffer[1 << 16];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    const std::string answers = "2000\n1\n1\n3000\n1\n";
    // The stream is opened for reading only, so the const_cast leads to no write into answers.
    std::FILE* in = fmemopen(const_cast<char*>(answers.data()), answers.size(), "r");
    ASSERT_NE(nullptr, in);
    EXPECT_EQ(0, suncoord::run_program(in, out, stderr));
    std::fclose(in);
    // Closing flushes the last partly filled buffer; the counts are complete only after this.
    std::fclose(out);
    // Five flushed prompts, then the 3000 lines in buffer-sized writes.
    EXPECT_EQ(prompt_bytes().size() + 3000u * 47u, device.bytes);
    // A line is 47 bytes, so 3000 lines are 141000 bytes, or two full buffers of 65536 and a rest.
    // The limit is 5 + 2 + 2 = 9 writes, where flushing each line would take over 3000.
    EXPECT_LE(device.writes, 5 + static_cast<int>(3000u * 47u / sizeof buffer) + 2);
}
