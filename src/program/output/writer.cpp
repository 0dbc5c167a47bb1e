// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/output/writer.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include "program/output/format_table.hpp"
#include "program/output/line_sources.hpp"
#include "suncoord/engine/engine.hpp"

namespace suncoord::program {

namespace {

// A full count is not enough: a stream whose error flag is already set is refused too, so an
// earlier failure on it also stops the table. True means only that the stream took the bytes; some
// may still sit in its buffer, and an error in writing those shows at a later write or flush.
bool write_to_file(void* context, const char* bytes, std::size_t length) {
    auto* out = static_cast<std::FILE*>(context);
    return std::fwrite(bytes, 1, length, out) == length && !std::ferror(out);
}

// Lines [begin, end) of the source, one after the other.
std::size_t format_lines(const void* context, std::int64_t begin, std::int64_t end,
                         char* bytes) {
    const auto& source = *static_cast<const LineSource*>(context);
    // The block form, when the source has one, replaces the loop below; both must give the same
    // bytes.
    if (source.format_lines != nullptr) {
        return source.format_lines(source.context, begin, end, bytes);
    }
    std::size_t length = 0;
    for (std::int64_t i = begin; i < end; ++i) {
        // Each line starts where the previous one ended, so a NUL written after a line is
        // overwritten by the next line and never counted. Lines of 60 and 58 bytes go to offsets 0
        // and 60, and 118 is returned.
        length += source.format(source.context, i, bytes + length);
    }
    return length;
}

// Where the blocks go, and errno of the write that failed.
struct Output {
    const Sink* sink;
    const Progress* progress;
    std::int64_t count;
    // 0 until a write fails or the sink cancels; write_lines copies it to errno once the engine
    // has returned.
    int error;
};

// The sink's check; a cancelled table fails with ECANCELED.
bool cancel_lines(void* context) {
    auto& output = *static_cast<Output*>(context);
    if (!output.sink->cancelled(output.sink->cancel_context)) {
        return false;
    }
    // Kept in the Output rather than in errno, which the calls that end the workers could change
    // before write_lines returns.
    output.error = ECANCELED;
    return true;
}

// Blocks arrive in line order, so the end of a block is also the number of lines written so far.
// With 250 lines in blocks of 100, progress hears 100, 200 and 250, each after its block was
// accepted.
bool put_lines(void* context, std::int64_t, std::int64_t end, const char* bytes,
               std::size_t length) {
    auto& output = *static_cast<Output*>(context);
    if (!output.sink->write(output.sink->context, bytes, length)) {
        // Read at once, before another call can change errno.
        output.error = errno;
        return false;
    }
    if (output.progress != nullptr) {
        output.progress->report(output.progress->context, end, output.count);
    }
    return true;
}

// A table and the line source of its format, for the workers: item i is
// line first + i.
struct FormattedLines {
    TableLines table;
    LineFormatter format;
    LinesFormatter format_block;  // the block form of format, or nullptr
    std::int64_t first;
};

std::size_t format_table_line_of(const void* context, std::int64_t index, char* line) {
    const auto& lines = *static_cast<const FormattedLines*>(context);
    return lines.format(lines.table, lines.first + index, line);
}

std::size_t format_table_lines_of(const void* context, std::int64_t begin, std::int64_t end,
                                  char* bytes) {
    const auto& lines = *static_cast<const FormattedLines*>(context);
    // Both ends shift by the same amount, so the half-open range keeps its length: items [0, 100)
    // with first = 400 are lines [400, 500). Called only when format_block is set, since
    // write_table installs this function only then.
    return lines.format_block(lines.table, lines.first + begin, lines.first + end, bytes);
}

}  // namespace

// The cancel members keep their null defaults, so a table written to a stream is never cancelled.
Sink file_sink(std::FILE* out) { return Sink{write_to_file, out}; }

bool write_lines(const Sink& sink, const LineSource& source, std::int64_t count, int jobs,
                 const Progress* progress, std::int64_t block_lines) {
    if (source.max_line_length > LINE_MAX_LENGTH) {
        // Lines longer than the contract allows: a fault of the caller's.
        errno = EINVAL;
        return false;
    }
    // The engine's work holds pointers to this local and to source, so both must live until
    // run_blocks has returned.
    Output output{&sink, progress, count, 0};
    // Each line with room for the NUL its format may write after it.
    detail::BlockWork work{format_lines, &source, put_lines, &output, source.max_line_length + 1,
                   block_lines};
    // cancel_lines calls the sink's function without testing it, so it is installed only when
    // there is one.
    if (sink.cancelled != nullptr) {
        work.cancelled = cancel_lines;
        work.cancel_context = &output;
    }
    if (detail::run_blocks(work, 0, count, jobs)) {
        return true;
    }
    // With no recorded error, errno stays as it is rather than being cleared to 0.
    if (output.error != 0) {
        errno = output.error;
    }
    return false;
}

bool write_lines(std::FILE* out, const LineSource& source, std::int64_t count, int jobs,
                 std::int64_t block_lines) {
    return write_lines(file_sink(out), source, count, jobs, nullptr, block_lines);
}

bool write_table_header(const TableOptions& options, const Sink& sink) {
    const FormatRow& row = format_row(options.format);
    return row.header == nullptr || row.header(options, sink);
}

bool write_table(const TableRequest& request, const Sink& sink, int jobs,
                 const Progress* progress, std::int64_t first_line, std::int64_t block_lines) {
    // A first_line below 0 counts as 0 and gets the header. A refused header ends the table before
    // any line is formatted.
    if (first_line <= 0 && !write_table_header(request.options, sink)) {
        return false;
    }
    const std::int64_t first = first_line > 0 ? first_line : 0;
    const FormatRow& row = format_row(request.options.format);
    const bool velocity = request.options.velocity;
    const LineFormatter format = velocity ? row.lines_with_velocity : row.lines;
    // The source below points to this local, which the workers read until write_lines returns.
    const FormattedLines lines{TableLines{table_dates(request.span), request.options}, format,
                               block_form(format), first};
    const LineSource source{format_table_line_of, &lines,
                            format_line_max_length(row, velocity,
                                                   request.options.date_column),
                            lines.format_block != nullptr ? format_table_lines_of : nullptr};
    // Only the remaining lines are items: a span of 1000 lines with first = 400 gives 600, and
    // progress counts up to 600.
    return write_lines(sink, source, request.span.count - first, jobs, progress, block_lines);
}

bool write_table(std::FILE* out, const TableRequest& request, int jobs,
                 const Progress* progress) {
    return write_table(request, file_sink(out), jobs, progress);
}

int report_write_failure(std::FILE* err, int error) {
    // An error of 0 carries no reason, and strerror(0) would describe a success, so a general text
    // takes its place.
    std::fprintf(err, "suncoord: cannot write the output: %s\n",
                 error != 0 ? std::strerror(error) : "write error");
    return 1;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
