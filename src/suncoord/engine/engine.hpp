// SPDX-License-Identifier: MIT
// The library's one thread engine: work over a range of items in blocks,
// spread over worker threads, with each block's output handed to the
// calling thread in the order of the blocks. Internal to the library (the
// many-date routines and the program's tables use it); nothing here is
// exported.
#ifndef SUNCOORD_ENGINE_ENGINE_HPP
#define SUNCOORD_ENGINE_ENGINE_HPP

#include <cstddef>
#include <cstdint>

namespace suncoord::detail {

// The most threads the engine runs at once.
inline constexpr int MAX_JOBS = 256;

// available_cores: the number of processors this process may run on, from
// its CPU affinity mask where the system gives one (Linux
// sched_getaffinity), otherwise std::thread::hardware_concurrency(). At
// least 1, at most MAX_JOBS.
int available_cores();

// resolve_jobs: the number of threads for a request of jobs threads:
// available_cores() when jobs is 0 or less, otherwise jobs, at most
// MAX_JOBS.
int resolve_jobs(int jobs);

// What run_blocks works on.
struct BlockWork {
    // Produces items [begin, end): writes their bytes into `bytes`, which
    // has room for (end - begin) * max_item_bytes bytes (nullptr when
    // max_item_bytes is 0 or there is no consume), and returns how many it
    // wrote (0 for work without output). Called from several threads at
    // once; the same items must give the same bytes.
    std::size_t (*produce)(const void* context, std::int64_t begin, std::int64_t end,
                           char* bytes);
    const void* produce_context;
    // Receives each block's bytes in the order of the blocks, on the
    // calling thread; false stops every worker before its next block and
    // makes run_blocks return false. nullptr: no output (array work);
    // produce then gets nullptr for bytes.
    bool (*consume)(void* context, std::int64_t begin, std::int64_t end, const char* bytes,
                    std::size_t length);
    void* consume_context;
    // The most bytes one item gives; 0 for work without output.
    std::size_t max_item_bytes;
    // Items per block; 0 or less: chosen by run_blocks (see below). Either
    // way a block holds at most BLOCK_BYTES of max_item_bytes, and at least
    // one item.
    std::int64_t block_items = 0;
    // Asked on the calling thread before the first block and between
    // blocks: with output after each consume; without output, on threads,
    // whenever workers have ended blocks (the calling thread then takes
    // none itself). true stops every worker before its next block and
    // makes run_blocks return false. nullptr: never asked.
    bool (*cancelled)(void* context) = nullptr;
    void* cancel_context = nullptr;
};

// What a run of run_blocks did.
struct BlockStats {
    int workers;               // threads that produced items
    std::int64_t blocks;       // blocks the items were split into
    std::int64_t block_items;  // items per block (the last one may have fewer)
};

// Bytes of max_item_bytes a block holds at most, unless one item is larger.
inline constexpr std::size_t BLOCK_BYTES = std::size_t{1} << 18;
// The single loop's buffer on the calling thread's stack, bytes.
inline constexpr std::size_t SINGLE_LOOP_BYTES = std::size_t{1} << 16;
// Blocks per worker that run_blocks aims at, so that the threads stay even.
inline constexpr std::int64_t BLOCKS_PER_WORKER = 8;
// Items per block at least when run_blocks chooses (fewer when BLOCK_BYTES
// holds fewer), and at most for work without output.
inline constexpr std::int64_t BLOCK_MIN_ITEMS = 16;
inline constexpr std::int64_t ARRAY_BLOCK_MAX_ITEMS = 4096;

// run_blocks: works over items [first, first + count) in blocks, on `jobs`
// threads (0 or less: available_cores()). first + count must not exceed
// INT64_MAX (otherwise nothing runs and the result is false); count 0 or
// less does nothing and gives true.
// Blocks: block_items items each, or when work.block_items is 0 or less
// count / (BLOCKS_PER_WORKER * threads), kept within BLOCK_MIN_ITEMS and
// BLOCK_BYTES / max_item_bytes (ARRAY_BLOCK_MAX_ITEMS without output).
// Threads: with jobs = 1, or a single block, one loop on the calling
// thread, consuming after each produce; it allocates nothing while
// max_item_bytes is at most SINGLE_LOOP_BYTES. Otherwise min(jobs, blocks)
// workers take the blocks in turn; with output each has two block
// buffers, and the calling thread consumes the blocks in their order;
// without output the calling thread is one of the workers (with a check,
// it asks the check while min(jobs, blocks) threads work). When the
// system refuses a thread or the buffers, fewer workers run, or the single
// loop; the output is the same bytes at every thread count.
// Without output and with cancelled given, the single loop too works block
// by block (without it, the whole range at once).
// Failure: the first consume that returns false, or cancelled returning
// true, stops every worker before its next block; run_blocks returns false
// once every thread has ended. It also returns false, having done nothing,
// when the single loop cannot have a buffer of max_item_bytes.
// Exceptions: one that produce, consume or cancelled throws, on any thread,
// is a failure too: every worker stops before its next block, and once
// every thread has ended run_blocks throws it on the calling thread (the
// first one, when several threads threw). It throws nothing else: a thread
// or buffer the system refuses means fewer workers.
// stats, when given, receives what was done.
bool run_blocks(const BlockWork& work, std::int64_t first, std::int64_t count, int jobs,
                BlockStats* stats = nullptr);

}  // namespace suncoord::detail

#endif
