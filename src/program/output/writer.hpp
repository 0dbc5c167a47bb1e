// The one writer of the program: the header of the format, then every line of the table,
// in order, on the thread engine, to a file or to any sink.
#ifndef SUNCOORD_PROGRAM_OUTPUT_WRITER_HPP
#define SUNCOORD_PROGRAM_OUTPUT_WRITER_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "program/output/table_spec.hpp"

namespace suncoord {

// Where the bytes go: write returns false when they could not be written (errno says why),
// which stops the table.
struct Sink {
    bool (*write)(void* context, const char* bytes, std::size_t length);
    void* context;
};

// How far a long table is: report is called on the writing thread after each block that
// was written, with the lines written so far and the lines of the table.
struct Progress {
    void (*report)(void* context, std::int64_t lines_done, std::int64_t lines_total);
    void* context;
};

// The header lines of the format: the CSV header for CSV, the ECSV header and then the CSV
// header for ECSV; nothing for the table and JSON. Returns false when the sink refused them.
bool write_table_header(const TableSpec& spec, const Sink& sink);

// The whole table to sink: the header, then lines 0 .. spec.count - 1. jobs: worker
// threads (0 or less: every usable core); the bytes are the same for every value, and
// with 1 nothing is allocated. Returns false at the first failed write, after every
// worker has stopped.
bool write_table(const TableSpec& spec, const Sink& sink, int jobs,
                 const Progress* progress = nullptr);

// The same to a C stream: a failed fwrite or the stream's error flag is a failed write.
// The stream is not flushed.
bool write_table(std::FILE* out, const TableSpec& spec, int jobs,
                 const Progress* progress = nullptr);

// The sink of a C stream.
Sink file_sink(std::FILE* out);

// Says on err that the output could not be written (one line, with the reason errno
// gives) and returns the exit status for it, 1.
int report_write_failure(std::FILE* err, int error);

}  // namespace suncoord

#endif
