// SPDX-License-Identifier: MIT
// The table engine: the same bytes at every thread count and block size,
// blocks too long for their buffer, a failing stream that stops every
// worker, and a closed pipe that ends the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#else
#  include <unistd.h>
#endif

#include "program/output/writer.hpp"
#include "suncoord/internal.hpp"
#include "support/run_program.hpp"
#include "support/temp_stream.hpp"
#include "support/test_device.hpp"

namespace {

using suncoord::program::LineSource;
using suncoord_test::TempStream;
using suncoord_test::TestDevice;

// What write_lines writes into a scratch file, read back.
std::string written_bytes(const LineSource& source, std::int64_t count, int jobs,
                          std::int64_t block_lines = 0) {
    const TempStream file;
    EXPECT_NE(nullptr, file.get());
    if (file.get() == nullptr) {
        return {};
    }
    EXPECT_TRUE(suncoord::program::write_lines(file.get(), source, count, jobs, block_lines));
    return file.text();
}

// 64-bit FNV-1a of the bytes.
std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

// The classic table line by line, as the single loop of the dialogue forms it.
std::string classic_reference(double jd0, double step, std::int64_t count) {
    std::string text;
    char line[suncoord::TABLE_LINE_MAX_LENGTH + 1];
    for (std::int64_t i = 0; i < count; ++i) {
        const double jd = jd0 + static_cast<double>(i) * step;
        suncoord::format_table_line(line, sizeof line, jd,
                                    suncoord::sun_rectangular_coordinates(jd));
        text += line;
    }
    return text;
}

// The classic line of a table from jd0 in steps of step days.
struct TableDates {
    double jd0;
    double step;
};

std::size_t format_classic_line(const void* context, std::int64_t index, char* line) {
    const auto& dates = *static_cast<const TableDates*>(context);
    const double jd = dates.jd0 + static_cast<double>(index) * dates.step;
    return static_cast<std::size_t>(suncoord::format_table_line(
        line, suncoord::TABLE_LINE_MAX_LENGTH + 1, jd, suncoord::sun_rectangular_coordinates(jd)));
}

TEST(ParallelTable, SameBytesAtOneTwoAndSevenThreads) {
    // 5003 lines in blocks of 64: 78 full blocks and one of 11 lines.
    const TableDates dates{2451545.0, 0.37};
    const LineSource source{format_classic_line, &dates,
                            suncoord::TABLE_LINE_MAX_LENGTH};
    const std::int64_t count = 5003;
    ASSERT_NE(0, count % 64);
    const std::string reference = classic_reference(dates.jd0, dates.step, count);
    const std::uint64_t reference_hash = fnv1a(reference);
    for (const int jobs : {1, 2, 7}) {
        SCOPED_TRACE(jobs);
        const std::string bytes = written_bytes(source, count, jobs, 64);
        EXPECT_EQ(reference_hash, fnv1a(bytes));
        EXPECT_EQ(reference, bytes);
    }
}

TEST(ParallelTable, SameBytesWithTheDefaultBlocksAndEveryCore) {
    // The dialogue's largest table, in the blocks the engine chooses.
    const TableDates dates{2415020.0, 1.0};
    const LineSource source{format_classic_line, &dates,
                            suncoord::TABLE_LINE_MAX_LENGTH};
    const std::int64_t count = 32767;
    const std::string reference = classic_reference(dates.jd0, dates.step, count);
    for (const int jobs : {7, 0}) {
        SCOPED_TRACE(jobs);
        EXPECT_EQ(fnv1a(reference), fnv1a(written_bytes(source, count, jobs)));
    }
}

TEST(ParallelTable, DialogueTableOnThreads) {
    // write_table with jobs gives what the dialogue's single loop gives,
    // including lines hundreds of characters long.
    struct Request {
        suncoord::CalendarDate start;
        std::int64_t line_count;
        double step;
    };
    const Request requests[] = {
        {{2000, 1, 1.5}, 3001, 0.5},
        {{2000, 1, 1.5}, 2000, 1e300},
        {{1900, 1, 0.5}, 1, 1.0},
    };
    for (const auto& request : requests) {
        suncoord::program::TableRequest table;
        table.span.start = suncoord::program::TableStart::at_julian_day(
            suncoord::julian_day_from_date(request.start));
        table.span.count = request.line_count;
        table.span.step = request.step;
        SCOPED_TRACE(request.step);
        std::string results[2];
        for (int k = 0; k < 2; ++k) {
            const TempStream file;
            ASSERT_NE(nullptr, file.get());
            ASSERT_TRUE(suncoord::program::write_table(file.get(), table, k == 0 ? 1 : 5));
            results[k] = file.text();
        }
        EXPECT_EQ(classic_reference(suncoord::julian_day_from_date(request.start), request.step,
                                    request.line_count),
                  results[0]);
        EXPECT_EQ(results[0], results[1]);
    }
}

// Lines of 1 to 4000 bytes, so that a block of 64 lines holds about 128 KB.
std::size_t format_long_line(const void*, std::int64_t index, char* line) {
    const auto length = static_cast<std::size_t>(1 + (index * 7919) % 4000);
    std::memset(line, 'a' + static_cast<int>(index % 26), length - 1);
    line[length - 1] = '\n';
    return length;
}

TEST(ParallelTable, BlocksOfLongLines) {
    const LineSource source{format_long_line, nullptr, 4000};
    const std::int64_t count = 3001;
    std::string reference;
    char line[4001];
    for (std::int64_t i = 0; i < count; ++i) {
        reference.append(line, format_long_line(nullptr, i, line));
    }
    ASSERT_GT(reference.size() / (count / 64), std::size_t{100000});
    for (const int jobs : {1, 2, 7}) {
        SCOPED_TRACE(jobs);
        EXPECT_EQ(reference, written_bytes(source, count, jobs, 64));
    }
}

TEST(ParallelTable, LinesLongerThanAnyBufferAreRefused) {
    const LineSource source{format_long_line, nullptr, suncoord::program::LINE_MAX_LENGTH + 1};
    const TempStream file;
    ASSERT_NE(nullptr, file.get());
    errno = 0;
    EXPECT_FALSE(suncoord::program::write_lines(file.get(), source, 10, 2));
    EXPECT_EQ(EINVAL, errno);
    EXPECT_EQ(0L, std::ftell(file.get()));
}

// The classic line, counting the lines formatted.
struct CountedDates {
    TableDates dates;
    mutable std::atomic<std::int64_t> formatted{0};
};

std::size_t format_counted_line(const void* context, std::int64_t index, char* line) {
    const auto& counted = *static_cast<const CountedDates*>(context);
    counted.formatted.fetch_add(1, std::memory_order_relaxed);
    return format_classic_line(&counted.dates, index, line);
}

// A stream on a pipe whose reader has gone; nullptr if none can be made.
// POSIX: the caller ignores SIGPIPE, so that the write fails with EPIPE.
std::FILE* pipe_without_reader() {
    int ends[2];
#if defined(_WIN32)
    if (_pipe(ends, 4096, _O_BINARY) != 0) {
        return nullptr;
    }
    _close(ends[0]);
    return _fdopen(ends[1], "wb");
#else
    if (pipe(ends) != 0) {
        return nullptr;
    }
    close(ends[0]);
    return fdopen(ends[1], "w");
#endif
}

#if !defined(_WIN32)
// SIGPIPE ignored while the object lives, so that a write to a pipe without
// reader fails with EPIPE instead of ending the test program.
struct IgnoredSigpipe {
    struct sigaction previous {};
    IgnoredSigpipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previous);
    }
    ~IgnoredSigpipe() { sigaction(SIGPIPE, &previous, nullptr); }
    IgnoredSigpipe(const IgnoredSigpipe&) = delete;
    IgnoredSigpipe& operator=(const IgnoredSigpipe&) = delete;
};
#endif

TEST(ParallelTable, FailingStreamStopsEveryWorker) {
    // Every write fails: the device is full (ENOSPC), where there is
    // /dev/full, or a pipe has lost its reader (EPIPE; Windows gives the
    // C runtime's errno for it).
#if !defined(_WIN32)
    const IgnoredSigpipe ignored;
#endif
    struct Case {
        const char* what;
        std::FILE* stream;
        int error;  // errno of the failed write; 0: any
    };
    std::vector<Case> cases;
    if (std::filesystem::exists("/dev/full")) {
        cases.push_back({"/dev/full", std::fopen("/dev/full", "w"), ENOSPC});
    }
#if defined(_WIN32)
    cases.push_back({"pipe without reader", pipe_without_reader(), 0});
#else
    cases.push_back({"pipe without reader", pipe_without_reader(), EPIPE});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(nullptr, c.stream);
        std::setvbuf(c.stream, nullptr, _IONBF, 0);
        CountedDates counted{{2451545.0, 1.0}};
        const LineSource source{format_counted_line, &counted, suncoord::TABLE_LINE_MAX_LENGTH};
        const int jobs = 4;
        const std::int64_t block_lines = 256;
        errno = 0;
        // The largest table of the argument form: it must not run on.
        EXPECT_FALSE(suncoord::program::write_lines(c.stream, source, 2147483647, jobs, block_lines));
        if (c.error != 0) {
            EXPECT_EQ(c.error, errno);
        } else {
            EXPECT_NE(0, errno);
        }
        std::fclose(c.stream);
        // The first block failed: at most the blocks of the workers' buffers
        // were formatted.
        EXPECT_GT(counted.formatted.load(), 0);
        EXPECT_LE(counted.formatted.load(), 2 * jobs * block_lines);
    }
}

TEST(ParallelTable, FailureInTheMiddleKeepsWhatWasWrittenInOrder) {
    if (!TestDevice::available()) {
        GTEST_SKIP() << "no stream over a device of the test's own here";
    }
    // A device that takes whole writes up to 1000003 bytes in all, then
    // fails every write.
    TestDevice device(1000003);
    std::FILE* out = device.stream();
    ASSERT_NE(nullptr, out);
    std::setvbuf(out, nullptr, _IONBF, 0);
    CountedDates counted{{2451545.0, 0.25}};
    const LineSource source{format_counted_line, &counted, suncoord::TABLE_LINE_MAX_LENGTH};
    const int jobs = 6;
    const std::int64_t block_lines = 128;
    errno = 0;
    EXPECT_FALSE(suncoord::program::write_lines(out, source, 2147483647, jobs, block_lines));
    EXPECT_EQ(TestDevice::refused_errno(), errno);
    device.close();
    // What reached the device is the start of the table, and the workers
    // stopped within their buffers' blocks beyond it.
    const std::string& bytes = device.bytes();
    const auto lines = static_cast<std::int64_t>(bytes.size() / 47);
    EXPECT_GT(lines, 0);
    EXPECT_EQ(classic_reference(2451545.0, 0.25, lines + 1).substr(0, bytes.size()), bytes);
    EXPECT_LE(counted.formatted.load(), lines + (2 * jobs + 1) * block_lines);
}

TEST(ParallelTable, ClosedPipeEndsTheProgram) {
    // The program's largest table, on four threads, into a pipe whose
    // reader has gone before the first byte: killed by SIGPIPE (its default
    // action) at the first write. Windows has no such signal: the first
    // write fails, exit status 1 and a line on standard error. The table
    // leaves the span of known accuracy: --quiet keeps its warning away.
    suncoord_test::RunOptions options;
    options.args = {"--quiet", "--jobs=4", "2000", "1", "1.5", "2147483647", "1"};
    options.out_limit = 0;
    options.seconds = 60;
    const suncoord_test::ProgramRun run = suncoord_test::run_program("", options);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ("", run.out);
#if defined(_WIN32)
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
    EXPECT_EQ(0u, run.err.find("suncoord: cannot write the output: ")) << run.err;
#else
    EXPECT_EQ(128 + SIGPIPE, run.status);
    EXPECT_EQ("", run.err);
#endif
}

// Lines of 47 bytes: the index, blanks, a line feed.
std::size_t format_index_line(const void*, std::int64_t index, char* line) {
    const int n = std::snprintf(line, 48, "%-46lld\n", static_cast<long long>(index));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::string index_lines(std::int64_t count) {
    std::string text;
    char line[48];
    for (std::int64_t i = 0; i < count; ++i) {
        text.append(line, format_index_line(nullptr, i, line));
    }
    return text;
}

// A sink that keeps the bytes and counts the writes, and the reports it was given.
struct Recorded {
    std::string bytes;
    std::int64_t writes = 0;
    std::vector<std::int64_t> done;
    bool totals_right = true;
    std::int64_t total = 0;
};

bool record_bytes(void* context, const char* bytes, std::size_t length) {
    auto& recorded = *static_cast<Recorded*>(context);
    recorded.bytes.append(bytes, length);
    ++recorded.writes;
    return true;
}

void record_report(void* context, std::int64_t lines_done, std::int64_t lines_total) {
    auto& recorded = *static_cast<Recorded*>(context);
    recorded.done.push_back(lines_done);
    recorded.totals_right = recorded.totals_right && lines_total == recorded.total;
}

// Without block_lines the writer leaves the blocks to the engine: about eight a worker
// (docs/performance.md), each one write and one report, the lines done so far in steps
// of a block.
TEST(WriterBlocks, OneWriteAndOneReportABlock) {
    struct Case {
        std::int64_t count;
        int jobs;
        std::int64_t block_lines;  // -1: the default
        std::int64_t lines_a_block;
    };
    const Case cases[] = {
        {1600, 2, -1, 100},  // 1600 / (8 * 2)
        {3200, 4, -1, 100},  // 3200 / (8 * 4)
        {4800, 3, 0, 200},   // 4800 / (8 * 3)
        {160, 2, -1, 16},    // at least 16 lines a block
        {1600, 2, 400, 400},
        {1600, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " lines, jobs " << c.jobs
                                          << ", block_lines " << c.block_lines);
        const LineSource source{format_index_line, nullptr, 47};
        Recorded recorded;
        recorded.total = c.count;
        const suncoord::program::Sink sink{record_bytes, &recorded};
        const suncoord::program::Progress progress{record_report, &recorded};
        const bool written =
            c.block_lines < 0
                ? suncoord::program::write_lines(sink, source, c.count, c.jobs, &progress)
                : suncoord::program::write_lines(sink, source, c.count, c.jobs, &progress, c.block_lines);
        EXPECT_TRUE(written);
        EXPECT_TRUE(recorded.bytes == index_lines(c.count));
        const std::int64_t blocks = (c.count + c.lines_a_block - 1) / c.lines_a_block;
        EXPECT_EQ(blocks, recorded.writes);
        ASSERT_EQ(static_cast<std::size_t>(blocks), recorded.done.size());
        for (std::size_t k = 0; k < recorded.done.size(); ++k) {
            EXPECT_EQ(std::min<std::int64_t>(c.count, static_cast<std::int64_t>(k + 1) *
                                                          c.lines_a_block),
                      recorded.done[k]);
        }
        EXPECT_TRUE(recorded.totals_right);
    }
}

// A whole table on two threads: 1600 lines in 16 blocks, so 16 reports.
TEST(WriterBlocks, ATableOfSixteenHundredLinesOnTwoThreads) {
    suncoord::program::TableRequest request;
    request.span.start = suncoord::program::TableStart::at_julian_day(2451545.0);
    request.span.step = 0.5;
    request.span.count = 1600;
    Recorded recorded;
    recorded.total = 1600;
    const suncoord::program::Sink sink{record_bytes, &recorded};
    const suncoord::program::Progress progress{record_report, &recorded};
    EXPECT_TRUE(suncoord::program::write_table(request, sink, 2, &progress));
    EXPECT_EQ(classic_reference(2451545.0, 0.5, 1600), recorded.bytes);
    ASSERT_EQ(16u, recorded.done.size());
    EXPECT_EQ(100, recorded.done.front());
    EXPECT_EQ(1600, recorded.done.back());
}

}  // namespace
