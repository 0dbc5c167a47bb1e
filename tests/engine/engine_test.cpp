// SPDX-License-Identifier: MIT
// The thread engine: the bytes of every item whatever its length and the
// thread count, 64-bit indices, the failed consume that stops everything,
// the threads it runs, and the core count.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "suncoord/engine/engine.hpp"

namespace {

using suncoord::detail::BlockStats;
using suncoord::detail::BlockWork;

// Runs `body` on a thread of its own; when it has not ended after `seconds`
// the engine hangs: the test program reports it and ends at once.
void within_seconds(int seconds, const std::function<void()>& body) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread runner([&] {
        body();
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        ended.notify_one();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ended.wait_for(lock, std::chrono::seconds(seconds), [&] { return done; })) {
            std::fprintf(stderr, "FAILED: run_blocks still running after %d s (a hang)\n",
                         seconds);
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
    runner.join();
}

// The bytes of item `index`, `length` of them: the index in hex digits,
// over and over, and a line feed last.
void item_bytes(std::int64_t index, std::size_t length, char* out) {
    static const char digits[] = "0123456789abcdef";
    const auto bits = static_cast<std::uint64_t>(index);
    for (std::size_t k = 0; k + 1 < length; ++k) {
        out[k] = digits[(bits >> (4 * (k % 16))) & 15u];
    }
    if (length > 0) {
        out[length - 1] = '\n';
    }
}

// Items of at most max_bytes bytes: all of max_bytes, or of lengths 1 ..
// max_bytes that vary with the index.
struct Lines {
    std::size_t max_bytes;
    bool varied;

    std::size_t length(std::int64_t index) const {
        if (!varied) {
            return max_bytes;
        }
        return 1 + static_cast<std::size_t>((static_cast<std::uint64_t>(index) * 7919u) %
                                            max_bytes);
    }
};

std::size_t produce_lines(const void* context, std::int64_t begin, std::int64_t end,
                          char* bytes) {
    const auto& lines = *static_cast<const Lines*>(context);
    std::size_t written = 0;
    for (std::int64_t i = begin; i < end; ++i) {
        const std::size_t length = lines.length(i);
        item_bytes(i, length, bytes + written);
        written += length;
    }
    return written;
}

// What the consumer saw: the bytes, and whether the blocks came in order
// and within their room.
struct Collected {
    std::int64_t next = 0;  // the item the next block must begin with
    std::size_t max_item_bytes = 0;
    std::string bytes;
    std::int64_t calls = 0;
    bool in_order = true;
    bool within_room = true;
};

bool collect(void* context, std::int64_t begin, std::int64_t end, const char* bytes,
             std::size_t length) {
    auto& collected = *static_cast<Collected*>(context);
    ++collected.calls;
    collected.in_order = collected.in_order && begin == collected.next && end > begin;
    collected.within_room = collected.within_room &&
                            length <= static_cast<std::size_t>(end - begin) *
                                          collected.max_item_bytes;
    collected.next = end;
    collected.bytes.append(bytes, length);
    return true;
}

// The expected bytes of items [first, first + count), item by item.
std::string expected_lines(const Lines& lines, std::int64_t first, std::int64_t count) {
    std::string text;
    std::vector<char> item(lines.max_bytes);
    for (std::int64_t i = first; i < first + count; ++i) {
        const std::size_t length = lines.length(i);
        item_bytes(i, length, item.data());
        text.append(item.data(), length);
    }
    return text;
}

struct LinesRun {
    bool result = false;
    Collected collected;
    BlockStats stats{};
};

LinesRun run_lines(const Lines& lines, std::int64_t first, std::int64_t count, int jobs,
                   std::int64_t block_items = 0) {
    LinesRun run;
    run.collected.next = first;
    run.collected.max_item_bytes = lines.max_bytes;
    const BlockWork work{produce_lines, &lines, collect, &run.collected, lines.max_bytes,
                         block_items};
    within_seconds(60, [&] {
        run.result = suncoord::detail::run_blocks(work, first, count, jobs, &run.stats);
    });
    return run;
}

TEST(Engine, ItemsOfEveryLengthAtEveryThreadCount) {
    // Lines that fill their room to the last byte, and lines of varied
    // length, from 1 byte to longer than a block's usual bytes.
    const int jobs_list[] = {1, 2, 3, 4, 7, 16, 0};
    const std::size_t lengths[] = {1, 64, 135, 4096, 100000};
    for (const std::size_t max_bytes : lengths) {
        for (const bool varied : {false, true}) {
            const Lines lines{max_bytes, varied};
            const std::int64_t count =
                std::max<std::int64_t>(40, static_cast<std::int64_t>(2000000 / max_bytes));
            const std::string expected = expected_lines(lines, 0, count);
            for (const int jobs : jobs_list) {
                SCOPED_TRACE(::testing::Message() << max_bytes << " bytes, varied " << varied
                                                  << ", jobs " << jobs);
                const LinesRun run = run_lines(lines, 0, count, jobs);
                EXPECT_TRUE(run.result);
                EXPECT_TRUE(run.collected.in_order);
                EXPECT_TRUE(run.collected.within_room);
                EXPECT_EQ(count, run.collected.next);
                ASSERT_EQ(expected.size(), run.collected.bytes.size());
                ASSERT_TRUE(expected == run.collected.bytes);
                // A block holds at most BLOCK_BYTES of room, or one item.
                EXPECT_LE(static_cast<std::size_t>(run.stats.block_items) * max_bytes,
                          std::max(suncoord::detail::BLOCK_BYTES, max_bytes));
            }
        }
    }
}

TEST(Engine, TenMegabytesOfLinesThatFillTheirRoom) {
    // Every line as long as max_item_bytes: a block one byte short of room
    // loses or overwrites a byte.
    for (const std::size_t max_bytes : {std::size_t{135}, std::size_t{4096}}) {
        const Lines lines{max_bytes, false};
        const auto count = static_cast<std::int64_t>(10000000 / max_bytes);
        const std::string expected = expected_lines(lines, 0, count);
        for (const int jobs : {1, 4}) {
            SCOPED_TRACE(::testing::Message() << max_bytes << " bytes, jobs " << jobs);
            const LinesRun run = run_lines(lines, 0, count, jobs);
            EXPECT_TRUE(run.result);
            ASSERT_EQ(expected.size(), run.collected.bytes.size());
            EXPECT_TRUE(expected == run.collected.bytes);
            EXPECT_GT(run.stats.blocks, jobs == 1 ? 1 : 8);
        }
    }
}

TEST(Engine, BlockSizesGivenByTheCaller) {
    const Lines lines{300, true};
    const std::int64_t count = 3001;
    const std::string expected = expected_lines(lines, 0, count);
    for (const std::int64_t block_items : {1, 7, 64, 5000, 100000}) {
        SCOPED_TRACE(block_items);
        const LinesRun run = run_lines(lines, 0, count, 5, block_items);
        EXPECT_TRUE(run.result);
        EXPECT_TRUE(run.collected.in_order);
        EXPECT_TRUE(expected == run.collected.bytes);
        // At most BLOCK_BYTES of room a block.
        EXPECT_EQ(std::min<std::int64_t>(block_items, suncoord::detail::BLOCK_BYTES / 300),
                  run.stats.block_items);
    }
}

// Items that are their own 64-bit index, 8 bytes each.
std::size_t produce_indices(const void*, std::int64_t begin, std::int64_t end, char* bytes) {
    for (std::int64_t i = begin; i < end; ++i) {
        std::memcpy(bytes + 8 * (i - begin), &i, 8);
    }
    return static_cast<std::size_t>(8 * (end - begin));
}

struct IndicesSeen {
    std::int64_t next;
    bool right = true;
};

bool check_indices(void* context, std::int64_t begin, std::int64_t end, const char* bytes,
                   std::size_t length) {
    auto& seen = *static_cast<IndicesSeen*>(context);
    seen.right = seen.right && begin == seen.next && end > begin &&
                 length == static_cast<std::size_t>(8 * (end - begin));
    for (std::size_t k = 0; seen.right && k < length / 8; ++k) {
        std::int64_t index = 0;
        std::memcpy(&index, bytes + 8 * k, 8);
        seen.right = index == begin + static_cast<std::int64_t>(k);
    }
    seen.next = end;
    return true;
}

// Work without output: marks each index of [first, first + seen.size()).
struct Marks {
    std::int64_t first;
    std::vector<std::atomic<int>>* marks;
    std::atomic<int>* outside;
};

std::size_t mark_indices(const void* context, std::int64_t begin, std::int64_t end, char*) {
    const auto& marks = *static_cast<const Marks*>(context);
    for (std::int64_t i = begin; i < end; ++i) {
        const std::int64_t k = i - marks.first;
        if (i < marks.first || k >= static_cast<std::int64_t>(marks.marks->size())) {
            marks.outside->fetch_add(1);
        } else {
            (*marks.marks)[static_cast<std::size_t>(k)].fetch_add(1);
        }
    }
    return 0;
}

TEST(Engine, IndicesPastTwoToThe31AndThe32) {
    const std::int64_t firsts[] = {(std::int64_t{1} << 31) - 3000, (std::int64_t{1} << 32) - 3000,
                                   (std::int64_t{1} << 62) + 5, INT64_MAX - 6000};
    const std::int64_t count = 6000;
    for (const std::int64_t first : firsts) {
        for (const int jobs : {1, 4}) {
            SCOPED_TRACE(::testing::Message() << "first " << first << ", jobs " << jobs);
            IndicesSeen seen{first};
            const BlockWork work{produce_indices, nullptr, check_indices, &seen, 8, 0};
            bool result = false;
            within_seconds(60, [&] { result = suncoord::detail::run_blocks(work, first, count, jobs); });
            EXPECT_TRUE(result);
            EXPECT_TRUE(seen.right);
            EXPECT_EQ(first + count, seen.next);

            std::vector<std::atomic<int>> marks(static_cast<std::size_t>(count));
            std::atomic<int> outside{0};
            const Marks context{first, &marks, &outside};
            const BlockWork array{mark_indices, &context, nullptr, nullptr, 0, 0};
            within_seconds(60, [&] { result = suncoord::detail::run_blocks(array, first, count, jobs); });
            EXPECT_TRUE(result);
            EXPECT_EQ(0, outside.load());
            EXPECT_TRUE(std::all_of(marks.begin(), marks.end(),
                                    [](const std::atomic<int>& m) { return m.load() == 1; }));
        }
    }
}

TEST(Engine, RangesOutOfReachAndEmptyOnes) {
    std::atomic<int> outside{0};
    std::vector<std::atomic<int>> marks(10);
    const Marks context{0, &marks, &outside};
    const BlockWork array{mark_indices, &context, nullptr, nullptr, 0, 0};
    // first + count past INT64_MAX: nothing runs.
    EXPECT_FALSE(suncoord::detail::run_blocks(array, INT64_MAX - 5, 10, 4));
    EXPECT_TRUE(suncoord::detail::run_blocks(array, 0, 0, 4));
    EXPECT_TRUE(suncoord::detail::run_blocks(array, 0, -5, 4));
    EXPECT_EQ(0, outside.load());
    EXPECT_TRUE(std::all_of(marks.begin(), marks.end(),
                            [](const std::atomic<int>& m) { return m.load() == 0; }));
}

// A consumer that refuses its call number `fail_at` (1 for the first), and
// a producer that counts its calls.
struct Refusing {
    std::int64_t fail_at;
    std::int64_t calls = 0;
};

bool refuse(void* context, std::int64_t, std::int64_t, const char*, std::size_t) {
    auto& refusing = *static_cast<Refusing*>(context);
    return ++refusing.calls != refusing.fail_at;
}

std::size_t produce_counted(const void* context, std::int64_t begin, std::int64_t end,
                            char* bytes) {
    const_cast<std::atomic<std::int64_t>*>(static_cast<const std::atomic<std::int64_t>*>(context))
        ->fetch_add(1);
    std::memset(bytes, 'x', static_cast<std::size_t>(end - begin) * 16);
    return static_cast<std::size_t>(end - begin) * 16;
}

TEST(Engine, TheFirstFailedConsumeEndsTheRun) {
    // The single loop (jobs 1), one block on several threads, and several
    // threads; the consumer fails on its first, third or last call.
    struct Case {
        int jobs;
        std::int64_t count;
        std::int64_t block_items;
    };
    const Case cases[] = {{1, 100000, 0}, {6, 10, 0}, {4, 100000, 100}};
    for (const Case& c : cases) {
        // The calls a run that does not fail makes.
        std::atomic<std::int64_t> produced{0};
        Refusing never{-1};
        const BlockWork counting{produce_counted, &produced, refuse, &never, 16, c.block_items};
        ASSERT_TRUE(suncoord::detail::run_blocks(counting, 0, c.count, c.jobs));
        const std::int64_t all_calls = never.calls;
        ASSERT_GE(all_calls, c.jobs == 6 ? 1 : 3);
        for (const std::int64_t fail_at : {std::int64_t{1}, std::int64_t{3}, all_calls}) {
            if (fail_at > all_calls) {
                continue;
            }
            SCOPED_TRACE(::testing::Message() << "jobs " << c.jobs << ", failing call "
                                              << fail_at << " of " << all_calls);
            produced = 0;
            Refusing refusing{fail_at};
            const BlockWork work{produce_counted, &produced, refuse, &refusing, 16,
                                 c.block_items};
            bool result = true;
            within_seconds(60, [&] { result = suncoord::detail::run_blocks(work, 0, c.count, c.jobs); });
            EXPECT_FALSE(result);
            EXPECT_EQ(fail_at, refusing.calls);
            // Each worker at most two buffers ahead of the failed block.
            EXPECT_LE(produced.load(), fail_at + 2 * c.jobs);
        }
    }
}

// Records the threads that produce. A thread's first block waits (at most 30 s) until
// `expected` threads have produced, so that every worker started gets a block of its
// own however slowly the system starts them.
struct ThreadsSeen {
    std::mutex mutex;
    std::condition_variable arrived;
    std::set<std::thread::id> ids;
    std::size_t expected = 0;
    std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(30);
};

std::size_t produce_on_threads(const void* context, std::int64_t begin, std::int64_t end,
                               char* bytes) {
    auto& seen = *const_cast<ThreadsSeen*>(static_cast<const ThreadsSeen*>(context));
    {
        std::unique_lock<std::mutex> lock(seen.mutex);
        if (seen.ids.insert(std::this_thread::get_id()).second) {
            seen.arrived.notify_all();
            seen.arrived.wait_until(lock, seen.deadline,
                                    [&] { return seen.ids.size() >= seen.expected; });
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (bytes == nullptr) {
        return 0;
    }
    std::memset(bytes, 'z', static_cast<std::size_t>(end - begin));
    return static_cast<std::size_t>(end - begin);
}

bool accept(void*, std::int64_t, std::int64_t, const char*, std::size_t) { return true; }

TEST(Engine, EveryRequestedWorkerRuns) {
    // jobs -> workers, with blocks enough for all: up to MAX_JOBS.
    struct Case {
        int jobs;
        int workers;
    };
    const Case cases[] = {{2, 2}, {9, 9}, {255, 255}, {256, 256}, {300, 256}, {INT_MAX, 256}};
    for (const Case& c : cases) {
        for (const bool output : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "jobs " << c.jobs << ", output " << output);
            ThreadsSeen seen;
            seen.expected = static_cast<std::size_t>(c.workers);
            const BlockWork work{produce_on_threads, &seen, output ? accept : nullptr, nullptr,
                                 output ? std::size_t{1} : std::size_t{0}, 4};
            // 16 blocks of 4 items a worker.
            BlockStats stats{};
            bool result = false;
            within_seconds(120, [&] {
                result = suncoord::detail::run_blocks(work, 0, 16 * 4 * c.workers, c.jobs, &stats);
            });
            EXPECT_TRUE(result);
            EXPECT_EQ(16 * c.workers, stats.blocks);
            EXPECT_EQ(c.workers, stats.workers);
            // Every worker a thread of its own.
            EXPECT_EQ(static_cast<std::size_t>(c.workers), seen.ids.size());
        }
    }
}

TEST(Engine, NoMoreWorkersThanBlocks) {
    ThreadsSeen seen;
    const BlockWork work{produce_on_threads, &seen, accept, nullptr, 1, 10};
    BlockStats stats{};
    EXPECT_TRUE(suncoord::detail::run_blocks(work, 0, 35, 16, &stats));
    EXPECT_EQ(4, stats.blocks);
    EXPECT_EQ(4, stats.workers);
    EXPECT_LE(seen.ids.size(), 4u);
}

// The processors of this process's affinity mask, from /proc/self/status
// ("Cpus_allowed_list: 0-3,8,10-11"); 0 when there is no such file.
int cpus_allowed() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        const std::string key = "Cpus_allowed_list:";
        if (line.compare(0, key.size(), key) != 0) {
            continue;
        }
        std::istringstream list(line.substr(key.size()));
        std::string range;
        int count = 0;
        while (std::getline(list, range, ',')) {
            const auto dash = range.find('-');
            const int low = std::stoi(range.substr(0, dash));
            const int high = dash == std::string::npos ? low : std::stoi(range.substr(dash + 1));
            count += high - low + 1;
        }
        return count;
    }
    return 0;
}

TEST(Engine, CoresAreThoseOfTheAffinityMask) {
    const int allowed = cpus_allowed();
    if (allowed == 0) {
        GTEST_SKIP() << "no /proc/self/status with Cpus_allowed_list here";
    }
    EXPECT_EQ(std::min(allowed, suncoord::detail::MAX_JOBS), suncoord::detail::available_cores());
}

TEST(Engine, JobsRequested) {
    const int cores = suncoord::detail::available_cores();
    struct Case {
        int jobs;
        int threads;
    };
    const Case cases[] = {{0, cores}, {-3, cores}, {INT_MIN, cores}, {1, 1},   {3, 3},
                          {255, 255}, {256, 256},  {257, 256},       {INT_MAX, 256}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.threads, suncoord::detail::resolve_jobs(c.jobs)) << "jobs " << c.jobs;
    }
}

// Work whose items give no bytes: what it was handed, from every thread.
struct Tally {
    std::int64_t first;
    std::int64_t count;
    std::atomic<std::int64_t> items{0};
    std::atomic<std::int64_t> calls{0};
    std::atomic<std::int64_t> outside{0};  // calls with items outside [first, first + count)
};

std::size_t tally_items(const void* context, std::int64_t begin, std::int64_t end, char*) {
    auto& tally = *const_cast<Tally*>(static_cast<const Tally*>(context));
    tally.calls.fetch_add(1, std::memory_order_relaxed);
    tally.items.fetch_add(end - begin, std::memory_order_relaxed);
    if (end <= begin || begin < tally.first || end > tally.first + tally.count) {
        tally.outside.fetch_add(1, std::memory_order_relaxed);
    }
    return 0;
}

// The consumer of such work: the blocks in order, and how many.
struct Order {
    std::int64_t next;
    std::int64_t calls = 0;
    bool in_order = true;
};

bool follow(void* context, std::int64_t begin, std::int64_t end, const char*, std::size_t) {
    auto& order = *static_cast<Order*>(context);
    ++order.calls;
    order.in_order = order.in_order && begin == order.next && end > begin;
    order.next = end;
    return true;
}

// How the engine splits a run, as documented (docs/performance.md, engine.hpp): about
// eight blocks a worker, at least 16 items a block, at most 256 KiB of the longest item
// a block (one item when it is longer), at most 4096 items without output; or the
// caller's block size within those bytes. The figures here are worked out by hand.
TEST(Engine, BlocksOfTheDocumentedSizes) {
    struct Case {
        std::int64_t count;
        int jobs;
        std::size_t max_item_bytes;  // 0: no output
        std::int64_t asked;          // block_items asked for
        std::int64_t block_items;
        std::int64_t blocks;
    };
    const Case cases[] = {
        {1600, 2, 100, 0, 100, 16},      // 1600 / (8 * 2)
        {3200, 4, 100, 0, 100, 32},      // 3200 / (8 * 4)
        {48000, 3, 100, 0, 2000, 24},    // 48000 / (8 * 3)
        {160, 2, 100, 0, 16, 10},        // 10 raised to 16
        {100000, 2, 1000, 0, 262, 382},      // 6250 cut to 262144 / 1000 = 262.1
        {100000, 3, 4097, 0, 63, 1588},      // 4167 cut to 262144 / 4097 = 63.98
        {64, 2, 131072, 0, 2, 32},           // 16 cut to 2 by the bytes
        {10, 2, 262144, 0, 1, 10},           // one item fills a block
        {10, 2, 300000, 0, 1, 10},           // one item larger than a block
        {1000000, 4, 0, 0, 4096, 245},       // no output: 31250 cut to 4096
        {3200, 4, 0, 0, 100, 32},            // no output: 3200 / (8 * 4)
        {1000, 3, 100, 100, 100, 10},        // asked
        {100000, 2, 100, 5000, 2621, 39},    // asked, cut to 262144 / 100
        {1000, 2, 100, 1, 1, 1000},          // asked: one item a block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " items of " << c.max_item_bytes
                                          << " bytes, jobs " << c.jobs << ", asked "
                                          << c.asked);
        Tally tally{0, c.count};
        Order order{0};
        const BlockWork work{tally_items, &tally, c.max_item_bytes == 0 ? nullptr : follow,
                             &order, c.max_item_bytes, c.asked};
        BlockStats stats{};
        bool result = false;
        within_seconds(60, [&] { result = suncoord::detail::run_blocks(work, 0, c.count, c.jobs, &stats); });
        EXPECT_TRUE(result);
        EXPECT_EQ(c.block_items, stats.block_items);
        EXPECT_EQ(c.blocks, stats.blocks);
        EXPECT_EQ(c.jobs, stats.workers);
        EXPECT_EQ(c.blocks, tally.calls.load());
        EXPECT_EQ(c.count, tally.items.load());
        EXPECT_EQ(0, tally.outside.load());
        if (c.max_item_bytes != 0) {
            EXPECT_EQ(c.blocks, order.calls);
            EXPECT_TRUE(order.in_order);
            EXPECT_EQ(c.count, order.next);
        }
    }
}

// One run of more than 2^31 and 2^32 items, their bytes none: every item is handed out
// once, at its own index, on one thread and on several, with and without output.
TEST(Engine, RunsOfMoreThanTwoToThe31Items) {
    struct Case {
        std::int64_t first;
        std::int64_t count;
        int jobs;
        bool output;  // items of at most 1 byte, all empty
    };
    const std::int64_t past_31 = (std::int64_t{1} << 31) + (std::int64_t{1} << 20);
    const std::int64_t past_32 = (std::int64_t{1} << 32) + 12345;
    const Case cases[] = {
        {0, past_31, 1, false},
        {0, past_31, 3, false},
        {std::int64_t{1} << 40, past_31, 2, false},
        {0, past_31, 1, true},
        {0, past_32, 4, true},
        {(std::int64_t{1} << 33) + 7, past_31, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first " << c.first << ", " << c.count
                                          << " items, jobs " << c.jobs << ", output "
                                          << c.output);
        Tally tally{c.first, c.count};
        Order order{c.first};
        const BlockWork work{tally_items, &tally, c.output ? follow : nullptr, &order,
                             c.output ? std::size_t{1} : std::size_t{0}, 0};
        BlockStats stats{};
        bool result = false;
        within_seconds(60,
                       [&] { result = suncoord::detail::run_blocks(work, c.first, c.count, c.jobs, &stats); });
        EXPECT_TRUE(result);
        EXPECT_EQ(c.count, tally.items.load());
        EXPECT_EQ(0, tally.outside.load());
        if (c.output) {
            EXPECT_TRUE(order.in_order);
            EXPECT_EQ(c.first + c.count, order.next);
        }
        if (c.jobs > 1) {
            // 262144 one-byte items a block; 4096 items without output.
            const std::int64_t items = c.output ? 262144 : 4096;
            EXPECT_EQ(items, stats.block_items);
            EXPECT_EQ((c.count + items - 1) / items, stats.blocks);
        }
    }
}

// An item of more than 4 GiB: its length reaches the consumer whole. The single loop
// allocates the item's room and the item writes its first and last bytes only, so that
// no more than two pages of the 4 GiB are ever touched.
struct HugeItem {
    std::size_t length;
};

std::size_t produce_huge(const void* context, std::int64_t begin, std::int64_t end, char* bytes) {
    const auto& item = *static_cast<const HugeItem*>(context);
    std::size_t written = 0;
    for (std::int64_t i = begin; i < end; ++i) {
        bytes[written] = 'a';
        bytes[written + item.length - 1] = '\n';
        written += item.length;
    }
    return written;
}

struct HugeSeen {
    std::vector<std::size_t> lengths;
    bool ends_right = true;
};

bool see_huge(void* context, std::int64_t, std::int64_t, const char* bytes,
              std::size_t length) {
    auto& seen = *static_cast<HugeSeen*>(context);
    seen.lengths.push_back(length);
    seen.ends_right = seen.ends_right && length > 0 && bytes[0] == 'a' && bytes[length - 1] == '\n';
    return true;
}

TEST(Engine, AnItemOfMoreThanFourGibibytes) {
    if (sizeof(std::size_t) < 8) {
        GTEST_SKIP() << "no 4 GiB item with a 32-bit size_t";
    }
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer keeps a shadow of the whole allocation";
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
    GTEST_SKIP() << "ThreadSanitizer keeps a shadow of the whole allocation";
#endif
#endif
    for (const std::size_t length :
         {(std::size_t{1} << 32) + 4096, (std::size_t{1} << 32) + (std::size_t{1} << 31) + 1}) {
        SCOPED_TRACE(length);
        const HugeItem item{length};
        HugeSeen seen;
        const BlockWork work{produce_huge, &item, see_huge, &seen, length, 0};
        BlockStats stats{};
        bool result = false;
        within_seconds(60, [&] { result = suncoord::detail::run_blocks(work, 0, 2, 1, &stats); });
        if (!result && stats.workers == 0) {
            GTEST_SKIP() << "no room of " << length << " bytes here";
        }
        EXPECT_TRUE(result);
        ASSERT_EQ(2u, seen.lengths.size());
        EXPECT_EQ(length, seen.lengths[0]);
        EXPECT_EQ(length, seen.lengths[1]);
        EXPECT_TRUE(seen.ends_right);
    }
}

}  // namespace
