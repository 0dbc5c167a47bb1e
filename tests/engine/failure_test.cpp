// SPDX-License-Identifier: MIT
// The thread engine when its work fails: a producer, a consumer or a check
// that throws at the first block, in the middle or at the last, and a check
// that cancels the run. Every run must return within a second with the
// exception (or false), with no thread left producing, at 1, 2, 7 and 64
// jobs; a hang ends the test program, and so does std::terminate.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "suncoord/engine/engine.hpp"

namespace {

using suncoord::BlockWork;
using Clock = std::chrono::steady_clock;

// std::terminate (an exception through a noexcept function or out of a
// thread) says so and ends the test program with a failure.
const bool terminate_reported = [] {
    std::set_terminate([] {
        std::fprintf(stderr, "FAILED: std::terminate was called\n");
        std::fflush(stderr);
        std::_Exit(1);
    });
    return true;
}();

// How soon a failed or cancelled run must return: a second. The Windows
// build runs its tests under Wine, whose threads start and switch far more
// slowly; there the bound is three seconds (a hang is still 10 s, below).
#if defined(_WIN32)
constexpr std::chrono::seconds PROMPT_RETURN{3};
#else
constexpr std::chrono::seconds PROMPT_RETURN{1};
#endif

// Under ThreadSanitizer and AddressSanitizer (the CI's race and memory checks, which run
// many tests at once) every thread runs many times slower and is preempted at any point,
// so the bounds of time and of blocks begun after a stop are asserted only in the other
// builds, make test's among them; the sanitizer checks keep the rest of each test, and a
// hang is still caught at 10 s. So too under qemu-user, which emulates another processor
// (SUNCOORD_TESTS_EMULATED: a cross build's tests, mk/cross.mk).
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__) || \
    defined(SUNCOORD_TESTS_EMULATED)
constexpr bool TIMING_BOUNDS = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
constexpr bool TIMING_BOUNDS = false;
#else
constexpr bool TIMING_BOUNDS = true;
#endif
#else
constexpr bool TIMING_BOUNDS = true;
#endif

// A failed or cancelled run returned promptly.
void expect_prompt(Clock::duration took) {
    if (TIMING_BOUNDS) {
        EXPECT_LT(took, PROMPT_RETURN);
    }
}

// Runs `body` on a thread of its own; when it has not ended after 10 s the
// engine hangs: the test program reports it and ends at once. Returns the
// time the body took.
Clock::duration timed_within_ten_seconds(const std::function<void()>& body) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    Clock::duration took{};
    std::thread runner([&] {
        const Clock::time_point start = Clock::now();
        body();
        const Clock::time_point stop = Clock::now();
        std::lock_guard<std::mutex> lock(mutex);
        took = stop - start;
        done = true;
        ended.notify_one();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ended.wait_for(lock, std::chrono::seconds(10), [&] { return done; })) {
            std::fprintf(stderr, "FAILED: run_blocks still running after 10 s (a hang)\n");
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
    runner.join();
    return took;
}

// A little work, so that the threads overlap: `microseconds` of the clock.
void spin(int microseconds) {
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(microseconds);
    while (Clock::now() < until) {
    }
}

// The exception a failing callback throws, with the item it failed on.
struct Fault {
    std::int64_t item;
};

enum class Thrown { fault, bad_alloc, runtime_error };

[[noreturn]] void throw_one(Thrown kind, std::int64_t item) {
    switch (kind) {
    case Thrown::fault:
        throw Fault{item};
    case Thrown::bad_alloc:
        throw std::bad_alloc();
    case Thrown::runtime_error:
        break;
    }
    throw std::runtime_error("item " + std::to_string(item));
}

// Work whose producer or consumer throws in the call whose items hold
// `fail_item`; counts the produce calls running and begun.
struct FailingWork {
    std::int64_t fail_item = -1;   // the producer throws for it (-1: never)
    std::int64_t refuse_item = -1; // the consumer throws for it (-1: never)
    Thrown kind = Thrown::fault;
    std::atomic<int> producing{0};
    std::atomic<std::int64_t> produce_calls{0};
    std::int64_t consumed_items = 0;
};

std::size_t produce_failing(const void* context, std::int64_t begin, std::int64_t end,
                            char* bytes) {
    auto& work = *const_cast<FailingWork*>(static_cast<const FailingWork*>(context));
    work.producing.fetch_add(1);
    work.produce_calls.fetch_add(1);
    spin(20);
    if (work.fail_item >= begin && work.fail_item < end) {
        work.producing.fetch_sub(1);
        throw_one(work.kind, work.fail_item);
    }
    std::size_t length = 0;
    if (bytes != nullptr) {
        length = static_cast<std::size_t>(end - begin) * 8;
        std::memset(bytes, 'e', length);
    }
    work.producing.fetch_sub(1);
    return length;
}

bool consume_failing(void* context, std::int64_t begin, std::int64_t end, const char*,
                     std::size_t) {
    auto& work = *static_cast<FailingWork*>(context);
    if (work.refuse_item >= begin && work.refuse_item < end) {
        throw_one(work.kind, work.refuse_item);
    }
    work.consumed_items += end - begin;
    return true;
}

// Items, and blocks of 16 of them: 1024 blocks, 16 for each of 64 workers.
constexpr std::int64_t ITEMS = 16 * 1024;
constexpr std::int64_t BLOCK = 16;

// Runs `work` and expects the exception of `kind` for `item`, within a
// second, with no producer running afterwards.
void expect_failure(FailingWork& failing, bool output, int jobs, std::int64_t item) {
    const BlockWork work{produce_failing, &failing, output ? consume_failing : nullptr,
                         &failing, output ? std::size_t{8} : std::size_t{0}, BLOCK};
    bool threw_right = false;
    std::string what = "no exception";
    const Clock::duration took = timed_within_ten_seconds([&] {
        try {
            suncoord::run_blocks(work, 0, ITEMS, jobs);
        } catch (const Fault& fault) {
            threw_right = failing.kind == Thrown::fault && fault.item == item;
            what = "Fault at item " + std::to_string(fault.item);
        } catch (const std::bad_alloc&) {
            threw_right = failing.kind == Thrown::bad_alloc;
            what = "std::bad_alloc";
        } catch (const std::runtime_error& error) {
            threw_right = failing.kind == Thrown::runtime_error &&
                          std::string(error.what()) == "item " + std::to_string(item);
            what = error.what();
        } catch (...) {
            what = "another exception";
        }
    });
    EXPECT_TRUE(threw_right) << what;
    expect_prompt(took);
    // Every thread has ended: nothing produces now, nor begins later.
    EXPECT_EQ(0, failing.producing.load());
    const std::int64_t calls = failing.produce_calls.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls, failing.produce_calls.load());
    // The run stopped: far fewer blocks than all of them after an early failure.
    if (TIMING_BOUNDS && item < ITEMS / 2) {
        EXPECT_LT(calls, ITEMS / BLOCK / 2 + 4 * jobs);
    }
}

const int jobs_list[] = {1, 2, 7, 64};
const std::int64_t fail_items[] = {0, ITEMS / 2 + 3, ITEMS - 1};
const Thrown kinds[] = {Thrown::fault, Thrown::bad_alloc, Thrown::runtime_error};

// body(failing, jobs, item) for every job count, failing item and kind of
// exception, with `failing` set to throw that kind.
template <typename Body>
void for_each_failure(Body body) {
    for (const int jobs : jobs_list) {
        for (const std::int64_t item : fail_items) {
            for (const Thrown kind : kinds) {
                SCOPED_TRACE(::testing::Message() << "jobs " << jobs << ", item " << item
                                                  << ", kind " << static_cast<int>(kind));
                FailingWork failing;
                failing.kind = kind;
                body(failing, jobs, item);
            }
        }
    }
}

TEST(EngineFailure, AProducerThatThrowsWithOutput) {
    for_each_failure([](FailingWork& failing, int jobs, std::int64_t item) {
        failing.fail_item = item;
        expect_failure(failing, true, jobs, item);
        // Blocks after the failed one were never handed over.
        EXPECT_LE(failing.consumed_items, item);
    });
}

TEST(EngineFailure, AProducerThatThrowsWithoutOutput) {
    for_each_failure([](FailingWork& failing, int jobs, std::int64_t item) {
        failing.fail_item = item;
        expect_failure(failing, false, jobs, item);
    });
}

TEST(EngineFailure, AConsumerThatThrows) {
    for_each_failure([](FailingWork& failing, int jobs, std::int64_t item) {
        failing.refuse_item = item;
        expect_failure(failing, true, jobs, item);
        // The blocks before it were consumed, in full.
        EXPECT_LE(failing.consumed_items, item);
        EXPECT_GT(failing.consumed_items +
                      static_cast<std::int64_t>(suncoord::SINGLE_LOOP_BYTES / 8),
                  item);
    });
}

// Every producer throws at once: one exception reaches the caller.
TEST(EngineFailure, EveryThreadThrowing) {
    for (const int jobs : jobs_list) {
        for (const bool output : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "jobs " << jobs << ", output " << output);
            std::atomic<int> producing{0};
            const auto produce = [](const void* context, std::int64_t begin, std::int64_t,
                                    char*) -> std::size_t {
                auto& count = *const_cast<std::atomic<int>*>(
                    static_cast<const std::atomic<int>*>(context));
                count.fetch_add(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                count.fetch_sub(1);
                throw Fault{begin};
            };
            const auto accept = [](void*, std::int64_t, std::int64_t, const char*,
                                   std::size_t) { return true; };
            const BlockWork work{produce, &producing, output ? +accept : nullptr, nullptr,
                                 output ? std::size_t{8} : std::size_t{0}, BLOCK};
            int faults = 0;
            const Clock::duration took = timed_within_ten_seconds([&] {
                try {
                    suncoord::run_blocks(work, 0, ITEMS, jobs);
                } catch (const Fault& fault) {
                    faults += fault.item % BLOCK == 0 ? 1 : 100;
                }
            });
            EXPECT_EQ(1, faults);
            expect_prompt(took);
            EXPECT_EQ(0, producing.load());
        }
    }
}

// Items of 1 kB, so that the single loop too hands over many pieces.
constexpr std::size_t COUNTED_ITEM_BYTES = 1024;

struct CountedWork {
    std::atomic<std::int64_t> produce_calls{0};
    std::atomic<int> producing{0};
    std::int64_t consume_calls = 0;
};

std::size_t produce_counted(const void* context, std::int64_t begin, std::int64_t end,
                            char* bytes) {
    auto& work = *const_cast<CountedWork*>(static_cast<const CountedWork*>(context));
    work.producing.fetch_add(1);
    work.produce_calls.fetch_add(1);
    spin(30);
    std::size_t length = 0;
    if (bytes != nullptr) {
        length = static_cast<std::size_t>(end - begin) * COUNTED_ITEM_BYTES;
        std::memset(bytes, 'c', length);
    }
    work.producing.fetch_sub(1);
    return length;
}

bool consume_counted(void* context, std::int64_t, std::int64_t, const char*, std::size_t) {
    ++static_cast<CountedWork*>(context)->consume_calls;
    return true;
}

// A check that cancels the run at its call `cancel_at` (1 for the first),
// or throws there; records the threads that called it and the blocks begun
// by then.
struct Check {
    std::int64_t cancel_at = -1;
    bool throws = false;
    const CountedWork* counted = nullptr;
    std::int64_t calls = 0;
    std::int64_t begun_at_cancel = -1;
    std::thread::id caller;
    bool other_thread = false;
};

bool check_cancel(void* context) {
    auto& check = *static_cast<Check*>(context);
    check.other_thread = check.other_thread || std::this_thread::get_id() != check.caller;
    if (++check.calls == check.cancel_at) {
        check.begun_at_cancel = check.counted->produce_calls.load();
        if (check.throws) {
            throw Fault{-7};
        }
        return true;
    }
    return false;
}

// The blocks the workers may begin after the check stopped the run: far
// fewer than the run's ITEMS / BLOCK.
std::int64_t few_after(int jobs) { return 2 * jobs + 8; }

// At most few_after(jobs) blocks begun after the check that stopped the run.
void expect_few_after(const CountedWork& counted, const Check& check, int jobs) {
    if (TIMING_BOUNDS) {
        EXPECT_LE(counted.produce_calls.load() - check.begun_at_cancel, few_after(jobs));
    }
}

BlockWork counted_work(CountedWork& counted, Check& check, bool output) {
    check.counted = &counted;
    BlockWork work{produce_counted, &counted, output ? consume_counted : nullptr, &counted,
                   output ? COUNTED_ITEM_BYTES : std::size_t{0}, BLOCK};
    work.cancelled = check_cancel;
    work.cancel_context = &check;
    return work;
}

TEST(EngineCancel, TheCheckStopsTheRunBetweenBlocks) {
    // Cancelled at the first call (nothing is produced or consumed), at the
    // second and later; asked on the calling thread only.
    for (const int jobs : jobs_list) {
        for (const bool output : {true, false}) {
            for (const std::int64_t cancel_at : {std::int64_t{1}, std::int64_t{2},
                                                 std::int64_t{200}}) {
                SCOPED_TRACE(::testing::Message() << "jobs " << jobs << ", output " << output
                                                  << ", cancelled at call " << cancel_at);
                CountedWork counted;
                Check check;
                check.cancel_at = cancel_at;
                const BlockWork work = counted_work(counted, check, output);
                bool result = true;
                const Clock::duration took = timed_within_ten_seconds([&] {
                    check.caller = std::this_thread::get_id();
                    result = suncoord::run_blocks(work, 0, ITEMS, jobs);
                });
                expect_prompt(took);
                EXPECT_FALSE(check.other_thread);
                EXPECT_EQ(0, counted.producing.load());
                const bool single_array_loop = !output && jobs == 1;
                if (output || single_array_loop || cancel_at == 1) {
                    // The check is asked before the first block and after each
                    // block the calling thread handed over or produced.
                    EXPECT_FALSE(result);
                    EXPECT_EQ(cancel_at, check.calls);
                } else if (check.calls < cancel_at) {
                    // The other workers took every block before the calling
                    // thread had taken cancel_at - 1 of them.
                    EXPECT_TRUE(result);
                    continue;
                }
                EXPECT_FALSE(result);
                if (cancel_at == 1) {
                    EXPECT_EQ(0, counted.produce_calls.load());
                }
                if (output) {
                    EXPECT_EQ(cancel_at - 1, counted.consume_calls);
                }
                if (single_array_loop) {
                    EXPECT_EQ(cancel_at - 1, counted.produce_calls.load());
                }
                // After the check each worker begins few more blocks: one it
                // had taken, and those begun in the moment before the stop
                // (a thrown check unwinds first).
                expect_few_after(counted, check, jobs);
            }
        }
    }
}

TEST(EngineCancel, ACheckThatNeverCancelsChangesNothing) {
    for (const int jobs : jobs_list) {
        for (const bool output : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "jobs " << jobs << ", output " << output);
            CountedWork counted;
            Check check;
            const BlockWork work = counted_work(counted, check, output);
            suncoord::BlockStats stats{};
            bool result = false;
            timed_within_ten_seconds([&] {
                check.caller = std::this_thread::get_id();
                result = suncoord::run_blocks(work, 0, ITEMS, jobs, &stats);
            });
            EXPECT_TRUE(result);
            EXPECT_FALSE(check.other_thread);
            EXPECT_GE(check.calls, 1);
            if (output) {
                EXPECT_EQ(stats.blocks, counted.consume_calls);
                EXPECT_EQ(stats.blocks, check.calls);
            } else {
                // Every block once, and the single loop too in blocks.
                EXPECT_EQ(ITEMS / BLOCK, counted.produce_calls.load());
                EXPECT_EQ(ITEMS / BLOCK, stats.blocks);
            }
        }
    }
}

TEST(EngineCancel, ACheckThatThrows) {
    for (const int jobs : jobs_list) {
        for (const bool output : {true, false}) {
            for (const std::int64_t throw_at : {std::int64_t{1}, std::int64_t{2}}) {
                SCOPED_TRACE(::testing::Message() << "jobs " << jobs << ", output " << output
                                                  << ", thrown at call " << throw_at);
                CountedWork counted;
                Check check;
                check.cancel_at = throw_at;
                check.throws = true;
                const BlockWork work = counted_work(counted, check, output);
                std::int64_t item = 0;
                const Clock::duration took = timed_within_ten_seconds([&] {
                    check.caller = std::this_thread::get_id();
                    try {
                        suncoord::run_blocks(work, 0, ITEMS, jobs);
                    } catch (const Fault& fault) {
                        item = fault.item;
                    }
                });
                expect_prompt(took);
                EXPECT_EQ(0, counted.producing.load());
                if (!output && jobs > 1 && check.calls < throw_at) {
                    // The other workers took every block first.
                    EXPECT_EQ(ITEMS / BLOCK, counted.produce_calls.load());
                    continue;
                }
                EXPECT_EQ(-7, item);
                expect_few_after(counted, check, jobs);
            }
        }
    }
}

}  // namespace
