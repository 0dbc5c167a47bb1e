// Long tables on several threads: lines computed and formatted in blocks by
// worker threads, written in order by the calling thread, so that the bytes
// are those of a single loop whatever the number of threads.
#ifndef SUNCOORD_DRIVER_PARALLEL_TABLE_HPP
#define SUNCOORD_DRIVER_PARALLEL_TABLE_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "program/output/worker_threads.hpp"

namespace suncoord {

// The longest line a line source may give, in bytes.
inline constexpr std::size_t LINE_MAX_LENGTH = 4096;

// Bytes of one block buffer. Each worker thread has two.
inline constexpr std::size_t BLOCK_BUFFER_SIZE = std::size_t{1} << 16;

// Lines per block at most, and at least unless the table is shorter.
inline constexpr std::int64_t BLOCK_MAX_LINES = 1024;
inline constexpr std::int64_t BLOCK_MIN_LINES = 32;

// Formats line `index` (0 for the first line) into `line`, which has room
// for max_line_length + 1 bytes, and returns the line's length in bytes,
// line feed included, at most max_line_length (a NUL after it is allowed
// and not written). The same index must always give the same bytes; several
// threads call it at once with the same context.
using FormatLine = std::size_t (*)(const void* context, std::int64_t index, char* line);

// What the table's lines are.
struct LineSource {
    FormatLine format;            // formats one line
    const void* context;          // handed to format unchanged
    std::size_t max_line_length;  // the longest line format gives, at most LINE_MAX_LENGTH
};

// The lines per block that write_lines uses for count lines on jobs
// threads when it is given none: count / (8 jobs), so that every thread
// gets several blocks, kept within BLOCK_MIN_LINES and BLOCK_MAX_LINES.
std::int64_t table_block_lines(std::int64_t count, int jobs);

// write_lines: writes lines 0 .. count-1 of source to out, in order. A
// source whose max_line_length exceeds LINE_MAX_LENGTH writes nothing and
// gives false with errno EINVAL.
// jobs: worker threads computing and formatting lines (0 or less:
// available_cores()). With jobs = 1, or when the table has a single block,
// it is one loop on the calling thread, each line written as it is made.
// Otherwise the lines are split into blocks of block_lines lines
// (table_block_lines() when 0 or less); each worker takes the next block,
// formats it into one of its two block buffers, and the calling thread
// writes the blocks in their order, so the bytes are those of the single
// loop. A line that no longer fits in its block's buffer waits until the
// part before it has been written.
// Failure: the first write that fails (a short fwrite or the stream's
// error flag) stops every worker before its next line, and write_lines
// returns false once they have ended; errno is then that of the failed
// write. Returns true when every line was written (out is not flushed).
// A closed pipe raises SIGPIPE in the calling thread, which ends the
// program at once unless the signal is caught or ignored.
// Memory: with jobs > 1, 2 * jobs block buffers of BLOCK_BUFFER_SIZE bytes
// (128 KiB per worker) and the threads' start records, allocated once,
// whatever the line count; nothing per line. With jobs = 1 nothing is
// allocated. When the system refuses a thread or the buffers, fewer
// workers run, or the single loop.
bool write_lines(std::FILE* out, const LineSource& source, std::int64_t count, int jobs,
                 std::int64_t block_lines = 0);

}  // namespace suncoord

#endif
