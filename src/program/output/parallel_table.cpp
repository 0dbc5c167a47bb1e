#include "program/output/parallel_table.hpp"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>


namespace suncoord {

namespace {

// Writes bytes to out; false when the write fails.
bool put(std::FILE* out, const char* bytes, std::size_t length) {
    return std::fwrite(bytes, 1, length, out) == length && !std::ferror(out);
}

// The single loop: each line formatted and written in turn.
bool write_lines_in_turn(std::FILE* out, const LineSource& source, std::int64_t count) {
    char line[LINE_MAX_LENGTH + 1];
    for (std::int64_t i = 0; i < count; ++i) {
        if (!put(out, line, source.format(source.context, i, line))) {
            return false;
        }
    }
    return true;
}

// A block buffer and what it holds. Owned by a worker while `filling`, by
// the writer while `ready`.
struct Slot {
    enum class State { empty, filling, ready };
    char* bytes = nullptr;     // BLOCK_BUFFER_SIZE bytes
    std::size_t length = 0;    // bytes of lines in it
    std::int64_t block = -1;   // the block it holds, or held last
    bool last_part = false;    // whether its lines end the block
    State state = State::empty;
};

// Everything the workers and the writer share.
struct Engine {
    const LineSource* source = nullptr;
    std::int64_t count = 0;        // lines of the table
    std::int64_t block_lines = 0;  // lines per block
    std::int64_t blocks = 0;       // blocks of the table
    int slot_count = 0;            // 2 per worker
    Slot* slots = nullptr;

    std::atomic<std::int64_t> next_block{0};
    std::atomic<bool> stopped{false};

    std::mutex mutex;
    std::condition_variable slot_ready;  // the writer waits for its block
    std::condition_variable slot_free;   // workers wait for their buffer

    Slot& slot_of(std::int64_t block) { return slots[block % slot_count]; }
};

// A worker: takes the next block, waits for its buffer to be free, formats
// the block's lines into it and hands it to the writer; a block too long
// for the buffer is handed over in parts.
void work_on_blocks(void* context, int) {
    Engine& engine = *static_cast<Engine*>(context);
    const LineSource& source = *engine.source;
    const std::size_t room_for_line = source.max_line_length + 1;
    for (;;) {
        const std::int64_t block = engine.next_block.fetch_add(1, std::memory_order_relaxed);
        if (block >= engine.blocks) {
            return;
        }
        Slot& slot = engine.slot_of(block);
        {
            std::unique_lock<std::mutex> lock(engine.mutex);
            // A buffer serves its blocks in their order: this one after the
            // block slot_count before it has been written.
            engine.slot_free.wait(lock, [&] {
                return (slot.state == Slot::State::empty &&
                        slot.block == block - engine.slot_count) ||
                       engine.stopped.load(std::memory_order_relaxed);
            });
            if (engine.stopped.load(std::memory_order_relaxed)) {
                return;
            }
            slot.state = Slot::State::filling;
            slot.block = block;
        }
        std::int64_t i = block * engine.block_lines;
        const std::int64_t end = engine.count - i < engine.block_lines ? engine.count
                                                                        : i + engine.block_lines;
        for (;;) {
            std::size_t length = 0;
            while (i < end && BLOCK_BUFFER_SIZE - length >= room_for_line) {
                if (engine.stopped.load(std::memory_order_relaxed)) {
                    return;
                }
                length += source.format(source.context, i, slot.bytes + length);
                ++i;
            }
            std::unique_lock<std::mutex> lock(engine.mutex);
            slot.length = length;
            slot.last_part = i == end;
            slot.state = Slot::State::ready;
            engine.slot_ready.notify_one();
            if (slot.last_part) {
                break;
            }
            // Wait until the writer has written this part and handed the
            // buffer back for the rest of the block.
            engine.slot_free.wait(lock, [&] {
                return slot.state == Slot::State::filling ||
                       engine.stopped.load(std::memory_order_relaxed);
            });
            if (engine.stopped.load(std::memory_order_relaxed)) {
                return;
            }
        }
    }
}

// The writer: the blocks in order, each as its worker hands it over.
bool write_blocks(std::FILE* out, Engine& engine) {
    for (std::int64_t block = 0; block < engine.blocks; ++block) {
        Slot& slot = engine.slot_of(block);
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(engine.mutex);
                engine.slot_ready.wait(lock, [&] {
                    return slot.state == Slot::State::ready && slot.block == block;
                });
            }
            const bool written = put(out, slot.bytes, slot.length);
            std::lock_guard<std::mutex> lock(engine.mutex);
            if (!written) {
                engine.stopped.store(true, std::memory_order_relaxed);
                engine.slot_free.notify_all();
                return false;
            }
            const bool last_part = slot.last_part;
            slot.state = last_part ? Slot::State::empty : Slot::State::filling;
            engine.slot_free.notify_all();
            if (last_part) {
                break;
            }
        }
    }
    return true;
}

}  // namespace

std::int64_t table_block_lines(std::int64_t count, int jobs) {
    const std::int64_t threads = resolve_jobs(jobs);
    const std::int64_t lines = count / (8 * threads);
    if (lines < BLOCK_MIN_LINES) {
        return BLOCK_MIN_LINES;
    }
    return lines < BLOCK_MAX_LINES ? lines : BLOCK_MAX_LINES;
}

bool write_lines(std::FILE* out, const LineSource& source, std::int64_t count, int jobs,
                 std::int64_t block_lines) {
    if (source.max_line_length > LINE_MAX_LENGTH) {
        // Lines longer than any buffer here: a fault of the caller's.
        errno = EINVAL;
        return false;
    }
    if (count <= 0) {
        return true;
    }
    const int workers_wanted = resolve_jobs(jobs);
    if (block_lines <= 0) {
        block_lines = table_block_lines(count, workers_wanted);
    }
    const std::int64_t blocks = count / block_lines + (count % block_lines != 0 ? 1 : 0);
    const int workers = blocks < workers_wanted ? static_cast<int>(blocks) : workers_wanted;
    if (workers <= 1) {
        return write_lines_in_turn(out, source, count);
    }

    const int slot_count = 2 * workers;
    std::unique_ptr<char[]> bytes(new (std::nothrow)
                                      char[static_cast<std::size_t>(slot_count) * BLOCK_BUFFER_SIZE]);
    std::unique_ptr<Slot[]> slots(new (std::nothrow) Slot[static_cast<std::size_t>(slot_count)]);
    if (!bytes || !slots) {
        return write_lines_in_turn(out, source, count);
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(slot_count); ++k) {
        slots[k].bytes = bytes.get() + k * BLOCK_BUFFER_SIZE;
        // Buffer k serves blocks k, k + slot_count, k + 2 slot_count, ...
        slots[k].block = static_cast<std::int64_t>(k) - slot_count;
    }

    Engine engine;
    engine.source = &source;
    engine.count = count;
    engine.block_lines = block_lines;
    engine.blocks = blocks;
    engine.slot_count = slot_count;
    engine.slots = slots.get();
    WorkerThreads threads(workers, work_on_blocks, &engine);
    if (threads.started() == 0) {
        return write_lines_in_turn(out, source, count);
    }
    const bool written = write_blocks(out, engine);
    threads.join();
    return written;
}

}  // namespace suncoord
