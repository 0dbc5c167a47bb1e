// SPDX-License-Identifier: MIT
// The thread engine when its work fails: a producer, a consumer or a check
// that throws at the first block, in the middle or at the last, and a check
// that cancels the run, at 1, 2, 7 and 64 jobs. What the engine guarantees is
// counted, never timed: the error reaches the caller; every worker has
// stopped and every thread has ended when run_blocks returns; and, under a
// schedule that holds the workers until the stop is published, no worker
// begins a block after it. A hang ends the test program, and so does
// std::terminate.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "suncoord/engine/engine.hpp"

namespace {

using suncoord::detail::BlockWork;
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

// The engine's threads that have made a produce call and not yet ended. A thread's
// first call marks it, and makes its thread-local Mark, whose destructor runs as the
// thread ends, before the join that waits for it returns. The destructor reads nothing
// of its own object: a MinGW thread may have freed its thread-local storage by then.
struct ThreadMarks {
    std::mutex mutex;
    std::condition_variable ended_one;
    std::set<std::thread::id> running;  // marked, not yet ended
    std::set<std::thread::id> ended;    // since the last reset
};
ThreadMarks marks;

struct Mark {
    Mark() = default;
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;
    ~Mark() {
        std::lock_guard<std::mutex> lock(marks.mutex);
        const std::thread::id id = std::this_thread::get_id();
        if (marks.running.erase(id) != 0) {
            marks.ended.insert(id);
            marks.ended_one.notify_all();
        }
    }
    void make() const {}
};
thread_local Mark mark;

// Marks the thread of a produce call, unless it is the one that called run_blocks.
void mark_thread(std::thread::id caller) {
    const std::thread::id id = std::this_thread::get_id();
    if (id == caller) {
        return;
    }
    std::lock_guard<std::mutex> lock(marks.mutex);
    if (marks.running.insert(id).second) {
        mark.make();  // its destructor now runs at the thread's end
    }
}

void reset_marks() {
    std::lock_guard<std::mutex> lock(marks.mutex);
    marks.ended.clear();
}

// Engine threads still running: 0 once run_blocks has returned.
int threads_alive() {
    std::lock_guard<std::mutex> lock(marks.mutex);
    return static_cast<int>(marks.running.size());
}

// Runs `body` on a thread of its own, whose id `caller` receives; when it has not
// ended after 120 s the engine hangs (a run here takes milliseconds): the test program
// reports it and ends at once.
void run_apart(std::thread::id& caller, const std::function<void()>& body) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread runner([&] {
        caller = std::this_thread::get_id();
        body();
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        ended.notify_one();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ended.wait_for(lock, std::chrono::seconds(120), [&] { return done; })) {
            std::fprintf(stderr, "FAILED: run_blocks still running after 120 s (a hang)\n");
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
    runner.join();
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
    std::thread::id caller;  // the thread that calls run_blocks
};

std::size_t produce_failing(const void* context, std::int64_t begin, std::int64_t end,
                            char* bytes) {
    auto& work = *const_cast<FailingWork*>(static_cast<const FailingWork*>(context));
    mark_thread(work.caller);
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

// Runs `work` and expects the exception of `kind` for `item`, with no producer
// running and no thread of the engine left afterwards.
void expect_failure(FailingWork& failing, bool output, int jobs, std::int64_t item) {
    const BlockWork work{produce_failing, &failing, output ? consume_failing : nullptr,
                         &failing, output ? std::size_t{8} : std::size_t{0}, BLOCK};
    bool threw_right = false;
    std::string what = "no exception";
    run_apart(failing.caller, [&] {
        try {
            suncoord::detail::run_blocks(work, 0, ITEMS, jobs);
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
    // Every thread has ended: nothing produces now, nor can begin later.
    EXPECT_EQ(0, failing.producing.load());
    EXPECT_EQ(0, threads_alive());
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
                      static_cast<std::int64_t>(suncoord::detail::SINGLE_LOOP_BYTES / 8),
                  item);
    });
}

// Every producer throws at once: one exception reaches the caller.
TEST(EngineFailure, EveryThreadThrowing) {
    for (const int jobs : jobs_list) {
        for (const bool output : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "jobs " << jobs << ", output " << output);
            FailingWork failing;  // its count of calls running
            const auto produce = [](const void* context, std::int64_t begin, std::int64_t,
                                    char*) -> std::size_t {
                auto& work = *const_cast<FailingWork*>(static_cast<const FailingWork*>(context));
                mark_thread(work.caller);
                work.producing.fetch_add(1);
                spin(1000);
                work.producing.fetch_sub(1);
                throw Fault{begin};
            };
            const auto accept = [](void*, std::int64_t, std::int64_t, const char*,
                                   std::size_t) { return true; };
            const BlockWork work{produce, &failing, output ? +accept : nullptr, nullptr,
                                 output ? std::size_t{8} : std::size_t{0}, BLOCK};
            int faults = 0;
            run_apart(failing.caller, [&] {
                try {
                    suncoord::detail::run_blocks(work, 0, ITEMS, jobs);
                } catch (const Fault& fault) {
                    faults += fault.item % BLOCK == 0 ? 1 : 100;
                }
            });
            EXPECT_EQ(1, faults);
            EXPECT_EQ(0, failing.producing.load());
            EXPECT_EQ(0, threads_alive());
        }
    }
}

// Items of 1 kB, so that the single loop too hands over many pieces.
constexpr std::size_t COUNTED_ITEM_BYTES = 1024;

struct CountedWork {
    std::atomic<std::int64_t> produce_calls{0};
    std::atomic<int> producing{0};
    std::int64_t consume_calls = 0;
    std::thread::id caller;  // the thread that calls run_blocks
};

std::size_t produce_counted(const void* context, std::int64_t begin, std::int64_t end,
                            char* bytes) {
    auto& work = *const_cast<CountedWork*>(static_cast<const CountedWork*>(context));
    mark_thread(work.caller);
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
// or throws there; records whether a thread other than the caller asked it.
struct Check {
    std::int64_t cancel_at = -1;
    bool throws = false;
    const CountedWork* counted = nullptr;
    std::int64_t calls = 0;
    bool other_thread = false;
};

bool check_cancel(void* context) {
    auto& check = *static_cast<Check*>(context);
    check.other_thread =
        check.other_thread || std::this_thread::get_id() != check.counted->caller;
    if (++check.calls == check.cancel_at) {
        if (check.throws) {
            throw Fault{-7};
        }
        return true;
    }
    return false;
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
                run_apart(counted.caller,
                          [&] { result = suncoord::detail::run_blocks(work, 0, ITEMS, jobs); });
                EXPECT_FALSE(check.other_thread);
                EXPECT_EQ(0, counted.producing.load());
                EXPECT_EQ(0, threads_alive());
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
            suncoord::detail::BlockStats stats{};
            bool result = false;
            run_apart(counted.caller,
                      [&] { result = suncoord::detail::run_blocks(work, 0, ITEMS, jobs, &stats); });
            EXPECT_TRUE(result);
            EXPECT_EQ(0, threads_alive());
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
                run_apart(counted.caller, [&] {
                    try {
                        suncoord::detail::run_blocks(work, 0, ITEMS, jobs);
                    } catch (const Fault& fault) {
                        item = fault.item;
                    }
                });
                EXPECT_EQ(0, counted.producing.load());
                EXPECT_EQ(0, threads_alive());
                if (!output && jobs > 1 && check.calls < throw_at) {
                    // The other workers took every block first.
                    EXPECT_EQ(ITEMS / BLOCK, counted.produce_calls.load());
                    continue;
                }
                EXPECT_EQ(-7, item);
            }
        }
    }
}

// A controlled schedule. The first produce calls, one per worker, meet: each waits
// until every worker has made its call. Then one of them, the witness, goes on (it
// throws when the producer is to fail; otherwise it produces, and its thread goes on
// taking blocks), and the others are held inside their calls until the witness's
// thread has ended. That thread ends only once it has seen the stop (blocks are left,
// and with output no buffer frees while the held blocks are not consumed), so the stop
// is published before the held workers return from their calls: none of them may
// begin another block.
enum class Stopper {
    producer_throws,   // the witness's call throws
    check_cancels,     // the check cancels at its second call, after block 0
    check_throws,      // the check throws there
    consumer_refuses,  // the consumer refuses block 0
    consumer_throws,   // the consumer throws at block 0
};

enum class Mode { output, array, array_with_check };

struct Meeting {
    std::int64_t begin;
    std::thread::id thread;
};

struct Schedule {
    Stopper stopper = Stopper::producer_throws;
    int workers = 0;  // the calls that meet: one per worker
    std::thread::id caller;
    std::mutex mutex;
    std::condition_variable met;
    std::vector<Meeting> meeting;
    bool chosen = false;
    Meeting witness{-1, {}};
    std::atomic<std::int64_t> calls{0};
    std::atomic<std::int64_t> begun_after_release{0};  // by a worker that was held
    std::int64_t consume_calls = 0;
    std::int64_t check_calls = 0;
};

thread_local bool held_here = false;  // this thread was held, and let go

// The witness: the failing producer's block, the lowest of the meeting on a thread of
// the engine; else block 0, whose consumption leads to the stop.
void choose_witness(Schedule& s) {
    for (const Meeting& m : s.meeting) {
        const bool fits = s.stopper == Stopper::producer_throws
                              ? m.thread != s.caller &&
                                    (s.witness.begin < 0 || m.begin < s.witness.begin)
                              : m.begin == 0;
        if (fits) {
            s.witness = m;
        }
    }
    s.chosen = true;
}

std::size_t produce_scheduled(const void* context, std::int64_t begin, std::int64_t end,
                              char* bytes) {
    auto& s = *const_cast<Schedule*>(static_cast<const Schedule*>(context));
    mark_thread(s.caller);
    s.calls.fetch_add(1);
    if (held_here) {
        s.begun_after_release.fetch_add(1);
    }
    bool witness = false;
    {
        std::unique_lock<std::mutex> lock(s.mutex);
        if (static_cast<int>(s.meeting.size()) < s.workers) {
            s.meeting.push_back({begin, std::this_thread::get_id()});
            if (static_cast<int>(s.meeting.size()) == s.workers) {
                choose_witness(s);
                s.met.notify_all();
            }
            s.met.wait(lock, [&] { return s.chosen; });
            witness = begin == s.witness.begin;
            if (!witness) {
                const std::thread::id awaited = s.witness.thread;
                lock.unlock();
                std::unique_lock<std::mutex> ends(marks.mutex);
                marks.ended_one.wait(ends, [&] { return marks.ended.count(awaited) != 0; });
                held_here = true;
            }
        }
    }
    if (witness && s.stopper == Stopper::producer_throws) {
        throw Fault{begin};
    }
    if (bytes == nullptr) {
        return 0;
    }
    std::memset(bytes, 's', static_cast<std::size_t>(end - begin));
    return static_cast<std::size_t>(end - begin);
}

bool consume_scheduled(void* context, std::int64_t, std::int64_t, const char*, std::size_t) {
    auto& s = *static_cast<Schedule*>(context);
    ++s.consume_calls;
    if (s.stopper == Stopper::consumer_throws) {
        throw Fault{-8};
    }
    return s.stopper != Stopper::consumer_refuses;
}

bool check_scheduled(void* context) {
    auto& s = *static_cast<Schedule*>(context);
    if (++s.check_calls == 2) {
        if (s.stopper == Stopper::check_throws) {
            throw Fault{-7};
        }
        return s.stopper == Stopper::check_cancels;
    }
    return false;
}

TEST(EngineStop, NoWorkerBeginsABlockOnceTheStopIsPublished) {
    struct Case {
        Stopper stopper;
        Mode mode;
        std::int64_t item;  // of the exception; -1: the witness's block
    };
    constexpr std::int64_t NONE = INT64_MIN;  // no exception: run_blocks returns false
    const Case cases[] = {
        {Stopper::producer_throws, Mode::output, -1},
        {Stopper::producer_throws, Mode::array, -1},
        {Stopper::producer_throws, Mode::array_with_check, -1},
        {Stopper::check_cancels, Mode::output, NONE},
        {Stopper::check_throws, Mode::output, -7},
        {Stopper::consumer_refuses, Mode::output, NONE},
        {Stopper::consumer_throws, Mode::output, -8},
    };
    for (const Case& c : cases) {
        for (const int jobs : {2, 6, 7, 64}) {
            SCOPED_TRACE(::testing::Message() << "stopper " << static_cast<int>(c.stopper)
                                              << ", mode " << static_cast<int>(c.mode)
                                              << ", jobs " << jobs);
            reset_marks();
            Schedule s;
            s.stopper = c.stopper;
            s.workers = jobs;  // ITEMS / BLOCK blocks: one for each worker and more
            const bool output = c.mode == Mode::output;
            BlockWork work{produce_scheduled, &s, output ? consume_scheduled : nullptr, &s,
                           output ? std::size_t{1} : std::size_t{0}, BLOCK};
            if (c.mode == Mode::array_with_check || c.stopper == Stopper::check_cancels ||
                c.stopper == Stopper::check_throws) {
                work.cancelled = check_scheduled;
                work.cancel_context = &s;
            }
            bool result = true;
            std::int64_t item = NONE;
            run_apart(s.caller, [&] {
                try {
                    result = suncoord::detail::run_blocks(work, 0, ITEMS, jobs);
                } catch (const Fault& fault) {
                    item = fault.item;
                }
            });
            // The stop reaches the caller, every thread has ended, and no worker that
            // was held began a block.
            if (c.item == NONE) {
                EXPECT_FALSE(result);
            }
            EXPECT_EQ(c.item == -1 ? s.witness.begin : c.item, item);
            EXPECT_EQ(0, threads_alive());
            EXPECT_EQ(0, s.begun_after_release.load());
            if (c.stopper == Stopper::producer_throws) {
                // The meeting's calls, and no other: the witness threw in its first.
                EXPECT_EQ(jobs, s.calls.load());
                EXPECT_EQ(0, s.consume_calls);
            } else {
                // Block 0, consumed or refused. The witness went on to blocks jobs to
                // 2 jobs at most: two buffers a worker, and block 1 never consumed.
                EXPECT_EQ(1, s.consume_calls);
                EXPECT_GE(s.calls.load(), jobs);
                EXPECT_LE(s.calls.load(), 2 * jobs + 1);
            }
        }
    }
}

}  // namespace
