// SPDX-License-Identifier: MIT
// The one way a table is printed, whichever door asked for it (the command line, the
// dialogue, Python's table(), the page): the warning of a table outside the span of
// known accuracy, the progress line, the lines, the flush, and one line on a failure.
#ifndef SUNCOORD_PROGRAM_OUTPUT_PRINT_TABLE_HPP
#define SUNCOORD_PROGRAM_OUTPUT_PRINT_TABLE_HPP

#include <cstdio>

#include "program/output/progress.hpp"
#include "program/output/writer.hpp"
#include "program/request/table_request.hpp"

namespace suncoord::program {

// Where a table goes and what is said around it.
struct TableDestination {
    Sink sink;                         // the table's bytes
    std::FILE* stream = nullptr;       // the stream behind sink, flushed and checked after
                                       // the lines; nullptr: none
    std::FILE* warnings = nullptr;     // the span warning (warn_outside_accuracy_span);
                                       // nullptr: none
    // Called instead, when given, for a table that leaves the span, with the Julian Day
    // of its first line outside (a binding raises its own warning; what it throws ends
    // the table before its first line).
    void (*warn_outside_span)(void* context, const TableRequest& request, double jd) = nullptr;
    void* warn_context = nullptr;
    ProgressLine* progress = nullptr;  // started before the lines, cleared after them
    std::FILE* errors = nullptr;       // a failed write said in one line
                                       // (report_write_failure); nullptr: not said
    int jobs = 0;                      // worker threads (0 or less: every usable core)
    std::int64_t first_line = 0;       // from this line on, without the header (a table
                                       // written in parts; write_table)
    std::int64_t block_lines = 0;      // lines a block of the engine (0: its choice)
};

// The destination of a C stream: its sink, flushed after the table.
TableDestination stream_destination(std::FILE* out, std::FILE* errors, int jobs);

// Prints the request: warning, progress line started, header and lines by write_table,
// the stream flushed, the progress line cleared. Returns 0 when every byte was written;
// 1 when a write failed (said on errors, with errno's reason, when given).
int print_table(const TableRequest& request, const TableDestination& destination);

}  // namespace suncoord::program

#endif
