// SPDX-License-Identifier: MIT
// The one writer of the program: the header of the format, then every line of the table,
// in order, on the library's thread engine, to a file or to any sink.
#ifndef SUNCOORD_PROGRAM_OUTPUT_WRITER_HPP
#define SUNCOORD_PROGRAM_OUTPUT_WRITER_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "program/request/table_request.hpp"

namespace suncoord::program {

// Where the bytes go: write returns false when they could not be written (errno says why),
// which stops the table. cancelled, when given, is asked on the writing thread before the
// first block and between blocks; true stops the table as a failed write does (errno
// ECANCELED). What write or cancelled throws stops the table too, and reaches the caller of
// write_lines once every worker has ended.
struct Sink {
    bool (*write)(void* context, const char* bytes, std::size_t length);
    void* context;
    bool (*cancelled)(void* context) = nullptr;
    void* cancel_context = nullptr;
};

// How far a long table is: report is called on the writing thread after each block that
// was written, with the lines written so far and the lines of the table.
struct Progress {
    void (*report)(void* context, std::int64_t lines_done, std::int64_t lines_total);
    void* context;
};

// The sink of a C stream: a short fwrite or the stream's error flag is a failed write.
Sink file_sink(std::FILE* out);

// The longest line a line source may give, in bytes.
inline constexpr std::size_t LINE_MAX_LENGTH = 4096;

// Formats line `index` (0 for the first line) into `line`, which has room for
// max_line_length + 1 bytes, and returns the line's length in bytes, line feed included,
// at most max_line_length (a NUL after it is allowed). The same index always gives the
// same bytes; several threads call it at once with the same context.
using FormatLine = std::size_t (*)(const void* context, std::int64_t index, char* line);

// Formats lines [begin, end) one after the other into `bytes`, which has room for
// (end - begin) * (max_line_length + 1) bytes, and returns their length: the bytes that
// FormatLine gives line by line.
using FormatLines = std::size_t (*)(const void* context, std::int64_t begin, std::int64_t end,
                                    char* bytes);

struct LineSource {
    FormatLine format;
    const void* context;          // handed to format unchanged
    std::size_t max_line_length;  // the longest line format gives, at most LINE_MAX_LENGTH
    FormatLines format_lines = nullptr;  // the same lines a block at a time; nullptr: none
};

// write_lines: lines 0 .. count-1 of source to sink, in order, on the engine
// (suncoord/engine/engine.hpp, run_blocks), one line an item. jobs: worker threads (0 or
// less: every usable core); with 1, or a single block, one loop on the calling thread
// that allocates nothing. block_lines: lines per block, 0 or less for the engine's
// choice. The bytes are those of the single loop at every thread count.
// Failure: the first write that fails stops every worker before its next block; false
// once they have ended, with errno that of the failed write. A source whose
// max_line_length exceeds LINE_MAX_LENGTH writes nothing: false, errno EINVAL.
// A closed pipe raises SIGPIPE in the calling thread, which ends the program at once
// unless the signal is caught or ignored.
bool write_lines(const Sink& sink, const LineSource& source, std::int64_t count, int jobs,
                 const Progress* progress = nullptr, std::int64_t block_lines = 0);
bool write_lines(std::FILE* out, const LineSource& source, std::int64_t count, int jobs,
                 std::int64_t block_lines = 0);

// The header lines of the format (FORMAT_TABLE): the CSV header for CSV, the ECSV header
// and then the CSV header for ECSV; nothing for the table and JSON. Returns false when
// the sink refused them.
bool write_table_header(const TableOptions& options, const Sink& sink);

// The whole table to sink: the header, then lines 0 .. span.count - 1, by write_lines.
// From first_line on (a table written in parts, one after a cancelled one): lines
// first_line .. span.count - 1 and no header; progress then counts this part's lines.
// block_lines: as for write_lines (0: the engine's choice).
bool write_table(const TableRequest& request, const Sink& sink, int jobs,
                 const Progress* progress = nullptr, std::int64_t first_line = 0,
                 std::int64_t block_lines = 0);

// The same to a C stream, which is not flushed.
bool write_table(std::FILE* out, const TableRequest& request, int jobs,
                 const Progress* progress = nullptr);

// Says on err that the output could not be written (one line, with the reason errno
// gives) and returns the exit status for it, 1.
int report_write_failure(std::FILE* err, int error);

}  // namespace suncoord::program

#endif
