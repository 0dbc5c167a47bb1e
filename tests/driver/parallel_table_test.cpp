// The table engine: the same bytes at every thread count and block size,
// blocks too long for their buffer, a failing stream that stops every
// worker, and a closed pipe that ends the program.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "suncoord/driver/parallel_table.hpp"
#include "suncoord/driver/worker_threads.hpp"
#include "suncoord/driver/table.hpp"
#include "suncoord/sun/position.hpp"

namespace {

using suncoord::LineSource;

// What write_lines writes into a temporary file, read back.
std::string written_bytes(const LineSource& source, std::int64_t count, int jobs,
                          std::int64_t block_lines = 0) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(nullptr, file);
    if (file == nullptr) {
        return {};
    }
    EXPECT_TRUE(suncoord::write_lines(file, source, count, jobs, block_lines));
    std::string bytes;
    EXPECT_EQ(0, std::fseek(file, 0, SEEK_SET));
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.append(chunk, got);
    }
    std::fclose(file);
    return bytes;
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

TEST(ParallelTable, SameBytesAtOneTwoAndSevenThreads) {
    // 5003 lines in blocks of 64: 78 full blocks and one of 11 lines.
    const suncoord::TableDates dates{2451545.0, 0.37};
    const LineSource source{suncoord::format_classic_line, &dates,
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
    // The dialogue's largest table: blocks of table_block_lines lines, the
    // last one short.
    const suncoord::TableDates dates{2415020.0, 1.0};
    const LineSource source{suncoord::format_classic_line, &dates,
                            suncoord::TABLE_LINE_MAX_LENGTH};
    const std::int64_t count = 32767;
    const std::string reference = classic_reference(dates.jd0, dates.step, count);
    for (const int jobs : {7, 0}) {
        SCOPED_TRACE(jobs);
        EXPECT_NE(0, count % suncoord::table_block_lines(count, jobs));
        EXPECT_EQ(fnv1a(reference), fnv1a(written_bytes(source, count, jobs)));
    }
}

TEST(ParallelTable, DialogueTableOnThreads) {
    // write_table with jobs gives what the dialogue's single loop gives,
    // including lines hundreds of characters long.
    const suncoord::TableRequest requests[] = {
        {{2000, 1, 1.5}, 3001, 0.5},
        {{2000, 1, 1.5}, 2000, 1e300},
        {{1900, 1, 0.5}, 1, 1.0},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.step);
        std::string results[2];
        for (int k = 0; k < 2; ++k) {
            std::FILE* file = std::tmpfile();
            ASSERT_NE(nullptr, file);
            ASSERT_TRUE(suncoord::write_table(file, request, k == 0 ? 1 : 5));
            const long size = std::ftell(file);
            std::rewind(file);
            results[k].resize(static_cast<std::size_t>(size));
            ASSERT_EQ(results[k].size(), std::fread(results[k].data(), 1, results[k].size(), file));
            std::fclose(file);
        }
        EXPECT_EQ(classic_reference(suncoord::julian_day_from_date(request.start), request.step,
                                    request.line_count),
                  results[0]);
        EXPECT_EQ(results[0], results[1]);
    }
}

// Lines of 1 to 4000 bytes, so that a block of 64 lines holds about 128 KB
// and is handed to the writer in parts.
std::size_t format_long_line(const void*, std::int64_t index, char* line) {
    const auto length = static_cast<std::size_t>(1 + (index * 7919) % 4000);
    std::memset(line, 'a' + static_cast<int>(index % 26), length - 1);
    line[length - 1] = '\n';
    return length;
}

TEST(ParallelTable, BlocksLongerThanTheirBuffer) {
    const LineSource source{format_long_line, nullptr, 4000};
    const std::int64_t count = 3001;
    std::string reference;
    char line[4001];
    for (std::int64_t i = 0; i < count; ++i) {
        reference.append(line, format_long_line(nullptr, i, line));
    }
    ASSERT_GT(reference.size() / (count / 64), suncoord::BLOCK_BUFFER_SIZE);
    for (const int jobs : {1, 2, 7}) {
        SCOPED_TRACE(jobs);
        EXPECT_EQ(reference, written_bytes(source, count, jobs, 64));
    }
}

TEST(ParallelTable, LinesLongerThanAnyBufferAreRefused) {
    const LineSource source{format_long_line, nullptr, suncoord::LINE_MAX_LENGTH + 1};
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    errno = 0;
    EXPECT_FALSE(suncoord::write_lines(file, source, 10, 2));
    EXPECT_EQ(EINVAL, errno);
    EXPECT_EQ(0L, std::ftell(file));
    std::fclose(file);
}

// The classic line, counting the lines formatted.
struct CountedDates {
    suncoord::TableDates dates;
    mutable std::atomic<std::int64_t> formatted{0};
};

std::size_t format_counted_line(const void* context, std::int64_t index, char* line) {
    const auto& counted = *static_cast<const CountedDates*>(context);
    counted.formatted.fetch_add(1, std::memory_order_relaxed);
    return suncoord::format_classic_line(&counted.dates, index, line);
}

TEST(ParallelTable, FullDeviceStopsEveryWorker) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) {
        GTEST_SKIP() << "no /dev/full here";
    }
    std::setvbuf(full, nullptr, _IONBF, 0);
    CountedDates counted{{2451545.0, 1.0}};
    const LineSource source{format_counted_line, &counted, suncoord::TABLE_LINE_MAX_LENGTH};
    const int jobs = 4;
    const std::int64_t block_lines = 256;
    errno = 0;
    // The largest table of the argument form: it must not run on.
    EXPECT_FALSE(suncoord::write_lines(full, source, 2147483647, jobs, block_lines));
    EXPECT_EQ(ENOSPC, errno);
    std::fclose(full);
    // The first block failed: at most the blocks of the workers' buffers
    // were formatted.
    EXPECT_GT(counted.formatted.load(), 0);
    EXPECT_LE(counted.formatted.load(), 2 * jobs * block_lines);
}

// A device that takes whole writes up to `limit` bytes in all, then fails
// every write with EIO.
struct LimitedDevice {
    std::string bytes;
    std::size_t limit;
};

ssize_t limited_write(void* cookie, const char* data, std::size_t size) {
    auto& device = *static_cast<LimitedDevice*>(cookie);
    if (device.bytes.size() + size > device.limit) {
        device.limit = 0;
        errno = EIO;
        return -1;
    }
    device.bytes.append(data, size);
    return static_cast<ssize_t>(size);
}

TEST(ParallelTable, FailureInTheMiddleKeepsWhatWasWrittenInOrder) {
    LimitedDevice device{{}, 1000003};
    cookie_io_functions_t io{};
    io.write = limited_write;
    std::FILE* out = fopencookie(&device, "w", io);
    ASSERT_NE(nullptr, out);
    std::setvbuf(out, nullptr, _IONBF, 0);
    CountedDates counted{{2451545.0, 0.25}};
    const LineSource source{format_counted_line, &counted, suncoord::TABLE_LINE_MAX_LENGTH};
    const int jobs = 6;
    const std::int64_t block_lines = 128;
    errno = 0;
    EXPECT_FALSE(suncoord::write_lines(out, source, 2147483647, jobs, block_lines));
    EXPECT_EQ(EIO, errno);
    std::fclose(out);
    // What reached the device is the start of the table, and the workers
    // stopped within their buffers' blocks beyond it.
    const auto lines = static_cast<std::int64_t>(device.bytes.size() / 47);
    EXPECT_EQ(classic_reference(2451545.0, 0.25, lines + 1).substr(0, device.bytes.size()),
              device.bytes);
    EXPECT_LE(counted.formatted.load(), lines + (2 * jobs + 1) * block_lines);
}

TEST(ParallelTable, ClosedPipeEndsTheProgram) {
    // In a child process: a pipe whose reader has gone, a table on four
    // threads. SIGPIPE (default action) must end the child at the first
    // write; the alarm ends it instead if the table ran on.
    int fds[2];
    ASSERT_EQ(0, pipe(fds));
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        signal(SIGPIPE, SIG_DFL);
        alarm(60);
        close(fds[0]);
        std::FILE* out = fdopen(fds[1], "w");
        const suncoord::TableDates dates{2451545.0, 1.0};
        const LineSource source{suncoord::format_classic_line, &dates,
                                suncoord::TABLE_LINE_MAX_LENGTH};
        suncoord::write_lines(out, source, 2147483647, 4);
        _exit(0);
    }
    close(fds[0]);
    close(fds[1]);
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SIGPIPE, WTERMSIG(status));
}

}  // namespace

TEST(Workers, EveryStartedThreadRunsOnceWithItsIndex) {
    struct Seen {
        std::atomic<int> runs[8];
    } seen{};
    {
        suncoord::WorkerThreads threads(
            8, [](void* context, int k) { ++static_cast<Seen*>(context)->runs[k]; }, &seen);
        EXPECT_EQ(8, threads.started());
    }
    for (const auto& runs : seen.runs) {
        EXPECT_EQ(1, runs.load());
    }
}

