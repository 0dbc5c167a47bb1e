// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/engine/engine.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace suncoord::detail {

int available_cores() {
    int cores = 0;
#if defined(__linux__) && defined(CPU_COUNT)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        cores = CPU_COUNT(&set);
    }
#endif
    if (cores <= 0) {
        cores = static_cast<int>(std::thread::hardware_concurrency());
    }
    if (cores <= 0) {
        return 1;
    }
    return cores < MAX_JOBS ? cores : MAX_JOBS;
}

int resolve_jobs(int jobs) {
    if (jobs <= 0) {
        return available_cores();
    }
    return jobs < MAX_JOBS ? jobs : MAX_JOBS;
}

namespace {

// How the items are split.
struct Plan {
    std::int64_t block_items;  // items per block
    std::int64_t blocks;       // blocks of the range
    int threads;               // threads asked for, at most MAX_JOBS
};

Plan plan_blocks(const BlockWork& work, std::int64_t count, int jobs) {
    Plan plan{};
    plan.threads = resolve_jobs(jobs);
    const std::int64_t most =
        work.max_item_bytes == 0
            ? ARRAY_BLOCK_MAX_ITEMS
            : (work.max_item_bytes >= BLOCK_BYTES
                   ? 1
                   : static_cast<std::int64_t>(BLOCK_BYTES / work.max_item_bytes));
    std::int64_t items = work.block_items;
    if (items <= 0) {
        const std::int64_t shares = BLOCKS_PER_WORKER * plan.threads;
        items = count / shares + (count % shares != 0 ? 1 : 0);
        if (items < BLOCK_MIN_ITEMS) {
            items = BLOCK_MIN_ITEMS;
        }
    }
    plan.block_items = items < most ? items : most;
    plan.blocks = count / plan.block_items + (count % plan.block_items != 0 ? 1 : 0);
    return plan;
}

void record(BlockStats* stats, int workers, std::int64_t blocks, std::int64_t block_items) {
    if (stats != nullptr) {
        *stats = BlockStats{workers, blocks, block_items};
    }
}

// Whether the caller's check asks the run to stop (never without one).
bool cancelled(const BlockWork& work) {
    return work.cancelled != nullptr && work.cancelled(work.cancel_context);
}

// The single loop without bytes to hand over: the whole range at once, and
// no buffer on the stack; block by block when there is a check to ask.
bool run_bare_in_turn(const BlockWork& work, std::int64_t first, std::int64_t count,
                      const Plan& plan, BlockStats* stats) {
    char* none = nullptr;
    if (work.cancelled == nullptr) {
        const std::size_t length = work.produce(work.produce_context, first, first + count, none);
        record(stats, 1, 1, count);
        return work.consume == nullptr ||
               work.consume(work.consume_context, first, first + count, none, length);
    }
    record(stats, 1, plan.blocks, plan.block_items);
    for (std::int64_t done = 0; done < count;) {
        if (cancelled(work)) {
            return false;
        }
        const std::int64_t items =
            count - done < plan.block_items ? count - done : plan.block_items;
        const std::int64_t begin = first + done;
        const std::size_t length = work.produce(work.produce_context, begin, begin + items, none);
        if (work.consume != nullptr &&
            !work.consume(work.consume_context, begin, begin + items, none, length)) {
            return false;
        }
        done += items;
    }
    return true;
}

// The single loop: items in turn, in pieces that fit the stack buffer (or
// one item at a time in a buffer of its own when one item does not), each
// piece consumed as soon as it is produced. What produce, consume or the
// check throws goes straight to the caller: there is no other thread.
bool run_in_turn(const BlockWork& work, std::int64_t first, std::int64_t count,
                 const Plan& plan, BlockStats* stats) {
    if (work.consume == nullptr || work.max_item_bytes == 0) {
        return run_bare_in_turn(work, first, count, plan, stats);
    }
    char stack[SINGLE_LOOP_BYTES];
    char* bytes = stack;
    std::unique_ptr<char[]> heap;
    std::int64_t piece = 1;
    if (work.max_item_bytes > SINGLE_LOOP_BYTES) {
        heap.reset(new (std::nothrow) char[work.max_item_bytes]);
        if (!heap) {
            record(stats, 0, 0, 0);
            return false;
        }
        bytes = heap.get();
    } else {
        piece = static_cast<std::int64_t>(SINGLE_LOOP_BYTES / work.max_item_bytes);
    }
    const std::size_t room = static_cast<std::size_t>(piece) * work.max_item_bytes;
    record(stats, 1, count / piece + (count % piece != 0 ? 1 : 0), piece);
    for (std::int64_t done = 0; done < count;) {
        if (cancelled(work)) {
            return false;
        }
        const std::int64_t items = count - done < piece ? count - done : piece;
        const std::int64_t begin = first + done;
        std::size_t length = work.produce(work.produce_context, begin, begin + items, bytes);
        if (length > room) {
            length = room;
        }
        if (!work.consume(work.consume_context, begin, begin + items, bytes, length)) {
            return false;
        }
        done += items;
    }
    return true;
}

// The threads started for a run, joined by join() or at the end of the
// object's life. When the system refuses a thread no further one is
// started. Each std::thread allocates its own start record. Every body
// catches what its work throws, so that no exception ends a thread.
class Threads {
public:
    Threads() = default;
    ~Threads() { join(); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

    // Starts up to `count` threads running body(); returns how many run.
    template <typename Body>
    int start(int count, const Body& body) noexcept {
        for (; started_ < count && started_ < MAX_JOBS; ++started_) {
            try {
                threads_[started_] = std::thread(body);
            } catch (...) {
                // No thread (std::system_error) or no memory for its start
                // record (std::bad_alloc).
                break;
            }
        }
        return started_;
    }

    void join() noexcept {
        for (int k = 0; k < started_; ++k) {
            if (threads_[k].joinable()) {
                threads_[k].join();
            }
        }
    }

private:
    std::thread threads_[MAX_JOBS];
    int started_ = 0;
};

// What stops a run on threads: the flag every worker reads before its next
// block, and the first exception a thread caught, for the calling thread
// to throw once every thread has ended. `error` changes under `mutex`.
struct Stop {
    std::atomic<bool> stopped{false};
    std::mutex mutex;
    std::exception_ptr error;

    bool asked() const { return stopped.load(std::memory_order_acquire); }
};

// Work without output: the threads, the calling one among them, take the
// next block until none is left or the run is stopped. With a check the
// calling thread takes no block: it waits for the workers and asks the
// check each time blocks have ended, so that the check comes within a
// block's time however busy the processors are.
struct ArrayRun {
    const BlockWork* work = nullptr;
    std::int64_t first = 0;
    std::int64_t count = 0;
    std::int64_t block_items = 1;
    std::int64_t blocks = 0;
    std::atomic<std::int64_t> next_block{0};
    Stop stop;
    // With a check (under stop.mutex): blocks ended, and workers running.
    bool report = false;
    std::int64_t ended = 0;
    int running = 0;
    std::condition_variable progressed;

    void take_blocks(bool calling_thread, bool* cancelled_here) {
        try {
            for (;;) {
                if (stop.asked()) {
                    break;
                }
                const std::int64_t block = next_block.fetch_add(1, std::memory_order_relaxed);
                if (block >= blocks) {
                    break;
                }
                const std::int64_t offset = block * block_items;
                const std::int64_t items =
                    count - offset < block_items ? count - offset : block_items;
                work->produce(work->produce_context, first + offset, first + offset + items,
                              nullptr);
                if (report) {
                    std::lock_guard<std::mutex> lock(stop.mutex);
                    ++ended;
                    progressed.notify_one();
                }
                // The check was asked before the threads started; then
                // after each block of the calling thread's.
                if (calling_thread && cancelled(*work)) {
                    *cancelled_here = true;
                    stop.stopped.store(true, std::memory_order_release);
                    break;
                }
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(stop.mutex);
            if (!stop.error) {
                stop.error = std::current_exception();
            }
            stop.stopped.store(true, std::memory_order_release);
        }
        if (report && !calling_thread) {
            std::lock_guard<std::mutex> lock(stop.mutex);
            --running;
            progressed.notify_one();
        }
    }

    // The calling thread's part with a check: asks it whenever blocks have
    // ended, until every worker has ended or the check stops the run.
    void watch(bool* cancelled_here) {
        std::int64_t seen = 0;
        std::unique_lock<std::mutex> lock(stop.mutex);
        for (;;) {
            progressed.wait(lock, [&] {
                return running == 0 || ended != seen ||
                       stop.stopped.load(std::memory_order_relaxed);
            });
            if (running == 0 || stop.stopped.load(std::memory_order_relaxed)) {
                return;
            }
            seen = ended;
            lock.unlock();
            bool stop_now = false;
            try {
                stop_now = cancelled(*work);
            } catch (...) {
                lock.lock();
                if (!stop.error) {
                    stop.error = std::current_exception();
                }
                stop.stopped.store(true, std::memory_order_release);
                return;
            }
            lock.lock();
            if (stop_now) {
                *cancelled_here = true;
                stop.stopped.store(true, std::memory_order_release);
                return;
            }
        }
    }
};

// One thread's part of ArrayRun: a type of this file only, so that the
// thread's start record is no symbol of the library.
struct ArrayTaker {
    ArrayRun* run;
    void operator()() const { run->take_blocks(false, nullptr); }
};

// A block buffer. Block b goes to buffer b % buffer_count, once the block
// buffer_count before it has been consumed. `state` and `block` change
// under the run's mutex.
struct Buffer {
    enum class State { free, filling, ready };
    char* bytes = nullptr;
    std::size_t length = 0;   // bytes produced into it
    std::int64_t block = -1;  // the block it holds, or held last
    State state = State::free;
    std::condition_variable freed;  // a worker waits here for the buffer
};

// Work with output: workers produce blocks into their buffers; the calling
// thread consumes them in order. The run's mutex is stop.mutex.
struct OutputRun {
    const BlockWork* work = nullptr;
    std::int64_t first = 0;
    std::int64_t count = 0;
    std::int64_t block_items = 1;
    std::int64_t blocks = 0;
    std::size_t room = 0;  // bytes of one buffer
    Buffer* buffers = nullptr;
    std::int64_t buffer_count = 0;

    std::atomic<std::int64_t> next_block{0};
    Stop stop;
    std::condition_variable ready;  // the consumer waits here for its block
    std::int64_t awaited = 0;       // the block the consumer waits for (mutex)

    std::int64_t offset_of(std::int64_t block) const { return block * block_items; }
    std::int64_t items_of(std::int64_t block) const {
        const std::int64_t offset = offset_of(block);
        return count - offset < block_items ? count - offset : block_items;
    }

    // Stops every thread: the workers before their next block, the
    // consumer before its next one; keeps `error` when there is one and
    // none was kept before.
    void halt(std::exception_ptr error) {
        std::lock_guard<std::mutex> lock(stop.mutex);
        if (error && !stop.error) {
            stop.error = error;
        }
        stop.stopped.store(true, std::memory_order_release);
        ready.notify_all();
        for (std::int64_t k = 0; k < buffer_count; ++k) {
            buffers[k].freed.notify_all();
        }
    }

    void take_blocks() {
        try {
            produce_blocks();
        } catch (...) {
            halt(std::current_exception());
        }
    }

    void produce_blocks() {
        for (;;) {
            if (stop.asked()) {
                return;
            }
            const std::int64_t block = next_block.fetch_add(1, std::memory_order_relaxed);
            if (block >= blocks) {
                return;
            }
            Buffer& buffer = buffers[block % buffer_count];
            {
                std::unique_lock<std::mutex> lock(stop.mutex);
                buffer.freed.wait(lock, [&] {
                    return stop.stopped.load(std::memory_order_relaxed) ||
                           (buffer.state == Buffer::State::free &&
                            buffer.block == block - buffer_count);
                });
                if (stop.stopped.load(std::memory_order_relaxed)) {
                    return;
                }
                buffer.state = Buffer::State::filling;
                buffer.block = block;
            }
            const std::int64_t begin = first + offset_of(block);
            std::size_t length = work->produce(work->produce_context, begin,
                                               begin + items_of(block), buffer.bytes);
            if (length > room) {
                length = room;
            }
            std::lock_guard<std::mutex> lock(stop.mutex);
            buffer.length = length;
            buffer.state = Buffer::State::ready;
            if (awaited == block) {
                ready.notify_one();
            }
        }
    }

    // False when the consumer refused a block, the check cancelled the run
    // or a worker failed.
    bool consume_blocks() {
        for (std::int64_t block = 0; block < blocks; ++block) {
            // Block 0's check was asked before the threads started.
            if (block > 0 && cancelled(*work)) {
                halt(nullptr);
                return false;
            }
            Buffer& buffer = buffers[block % buffer_count];
            {
                std::unique_lock<std::mutex> lock(stop.mutex);
                awaited = block;
                ready.wait(lock, [&] {
                    return stop.stopped.load(std::memory_order_relaxed) ||
                           (buffer.state == Buffer::State::ready && buffer.block == block);
                });
                if (stop.stopped.load(std::memory_order_relaxed)) {
                    return false;
                }
            }
            const std::int64_t begin = first + offset_of(block);
            const bool consumed = work->consume(work->consume_context, begin,
                                                begin + items_of(block), buffer.bytes,
                                                buffer.length);
            if (!consumed) {
                halt(nullptr);
                return false;
            }
            std::lock_guard<std::mutex> lock(stop.mutex);
            buffer.state = Buffer::State::free;
            buffer.freed.notify_all();
        }
        return true;
    }
};

struct OutputTaker {
    OutputRun* run;
    void operator()() const { run->take_blocks(); }
};

bool run_without_output(const BlockWork& work, std::int64_t first, std::int64_t count,
                        const Plan& plan, int workers, BlockStats* stats) {
    ArrayRun run;
    run.work = &work;
    run.first = first;
    run.count = count;
    run.block_items = plan.block_items;
    run.blocks = plan.blocks;
    if (cancelled(work)) {
        record(stats, 0, plan.blocks, plan.block_items);
        return false;
    }
    Threads threads;
    bool cancelled_here = false;
    int started = 0;
    if (work.cancelled != nullptr) {
        // Every worker a thread of its own; the calling thread asks the check.
        run.report = true;
        run.running = workers;
        started = threads.start(workers, ArrayTaker{&run});
        if (started > 0) {
            {
                std::lock_guard<std::mutex> lock(run.stop.mutex);
                run.running -= workers - started;
            }
            run.watch(&cancelled_here);
            threads.join();
            record(stats, started, plan.blocks, plan.block_items);
            if (run.stop.error) {
                std::rethrow_exception(run.stop.error);
            }
            return !cancelled_here;
        }
        run.report = false;
    }
    started = threads.start(workers - 1, ArrayTaker{&run});
    run.take_blocks(true, &cancelled_here);
    threads.join();
    record(stats, started + 1, plan.blocks, plan.block_items);
    if (run.stop.error) {
        std::rethrow_exception(run.stop.error);
    }
    return !cancelled_here;
}

bool run_with_output(const BlockWork& work, std::int64_t first, std::int64_t count,
                     const Plan& plan, int workers, BlockStats* stats) {
    const std::size_t room = static_cast<std::size_t>(plan.block_items) * work.max_item_bytes;
    // Two buffers per worker; with fewer workers when they cannot all be had.
    std::unique_ptr<Buffer[]> buffers;
    std::unique_ptr<char[]> bytes;
    for (; workers > 1; workers /= 2) {
        const auto buffer_count = static_cast<std::size_t>(2 * workers);
        if (room > std::numeric_limits<std::size_t>::max() / buffer_count) {
            continue;
        }
        bytes.reset(new (std::nothrow) char[buffer_count * room]);
        buffers.reset(bytes ? new (std::nothrow) Buffer[buffer_count] : nullptr);
        if (bytes && buffers) {
            break;
        }
        bytes.reset();
    }
    if (workers <= 1) {
        return run_in_turn(work, first, count, plan, stats);
    }
    const std::int64_t buffer_count = 2 * workers;
    for (std::int64_t k = 0; k < buffer_count; ++k) {
        Buffer& buffer = buffers.get()[k];
        buffer.bytes = bytes.get() + static_cast<std::size_t>(k) * room;
        // Buffer k serves blocks k, k + buffer_count, k + 2 buffer_count, ...
        buffer.block = k - buffer_count;
    }
    OutputRun run;
    run.work = &work;
    run.first = first;
    run.count = count;
    run.block_items = plan.block_items;
    run.blocks = plan.blocks;
    run.room = room;
    run.buffers = buffers.get();
    run.buffer_count = buffer_count;
    if (cancelled(work)) {
        record(stats, 0, plan.blocks, plan.block_items);
        return false;
    }
    Threads threads;
    const int started = threads.start(workers, OutputTaker{&run});
    if (started == 0) {
        return run_in_turn(work, first, count, plan, stats);
    }
    bool consumed = false;
    try {
        consumed = run.consume_blocks();
    } catch (...) {
        run.halt(std::current_exception());
    }
    threads.join();
    record(stats, started, plan.blocks, plan.block_items);
    if (run.stop.error) {
        std::rethrow_exception(run.stop.error);
    }
    return consumed;
}

}  // namespace

bool run_blocks(const BlockWork& work, std::int64_t first, std::int64_t count, int jobs,
                BlockStats* stats) {
    record(stats, 0, 0, 0);
    if (count <= 0) {
        return true;
    }
    if (first > std::numeric_limits<std::int64_t>::max() - count) {
        return false;
    }
    const Plan plan = plan_blocks(work, count, jobs);
    const int workers = plan.blocks < plan.threads ? static_cast<int>(plan.blocks) : plan.threads;
    if (workers <= 1) {
        return run_in_turn(work, first, count, plan, stats);
    }
    if (work.consume == nullptr) {
        return run_without_output(work, first, count, plan, workers, stats);
    }
    return run_with_output(work, first, count, plan, workers, stats);
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
