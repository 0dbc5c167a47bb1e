// Long tables on several threads: lines computed and formatted in blocks by
// worker threads, written in order by the calling thread, so that the bytes
// are those of a single loop whatever the number of threads.
#ifndef SUNCOORD_DRIVER_PARALLEL_TABLE_HPP
#define SUNCOORD_DRIVER_PARALLEL_TABLE_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "suncoord/format/table_line.hpp"

namespace suncoord {

// The longest line a line source may give, in bytes.
inline constexpr std::size_t LINE_MAX_LENGTH = 4096;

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

// write_lines: writes lines 0 .. count-1 of source to out, in order, by the
// library's engine (engine/engine.hpp, run_blocks), one line an item. A
// source whose max_line_length exceeds LINE_MAX_LENGTH writes nothing and
// gives false with errno EINVAL.
// jobs: worker threads computing and formatting lines (0 or less:
// available_cores()). With jobs = 1, or when the table has a single block,
// it is one loop on the calling thread that formats a stack buffer's worth
// of lines and writes them. Otherwise each worker formats whole blocks of
// block_lines lines (the engine's choice when 0 or less) into buffers that
// always hold them, and the calling thread writes the blocks in their
// order: the bytes are those of the single loop.
// Failure: the first write that fails (a short fwrite or the stream's
// error flag) stops every worker before its next block, and write_lines
// returns false once they have ended; errno is then that of the failed
// write. Returns true when every line was written (out is not flushed).
// A closed pipe raises SIGPIPE in the calling thread, which ends the
// program at once unless the signal is caught or ignored.
// Memory: with jobs > 1, two block buffers per worker and the threads'
// start records, allocated once, whatever the line count; nothing per
// line. With jobs = 1 nothing is allocated. When the system refuses a
// thread or the buffers, fewer workers run, or the single loop.
bool write_lines(std::FILE* out, const LineSource& source, std::int64_t count, int jobs,
                 std::int64_t block_lines = 0);

// The Julian Day of line `index` of a table from jd0 in steps of step days:
// jd0 + (double) index * step, formed afresh for every line.
inline double table_julian_day(double jd0, double step, std::int64_t index) {
    return jd0 + static_cast<double>(index) * step;
}

// The dates of a table: line i is for table_julian_day(jd0, step, i).
struct TableDates {
    double jd0;   // Julian Day of the first line
    double step;  // days between lines
};

// The classic line source: context is a TableDates; line i is the table
// line (format_table_line) of its Julian Day and
// sun_rectangular_coordinates of that day.
std::size_t format_classic_line(const void* dates, std::int64_t index, char* line);

// The classic table of count lines from jd0 in steps of step days, on jobs
// threads, as write_lines writes it.
bool write_classic_table(std::FILE* out, double jd0, double step, std::int64_t count, int jobs);

}  // namespace suncoord

#endif
