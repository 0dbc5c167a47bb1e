#include "program/output/writer.hpp"

#include <cstring>

#include "program/output/ecsv.hpp"
#include "program/output/line_sources.hpp"
#include "program/output/parallel_table.hpp"
#include "suncoord/format.hpp"

namespace suncoord {

namespace {

bool write_to_file(void* context, const char* bytes, std::size_t length) {
    auto* out = static_cast<std::FILE*>(context);
    return std::fwrite(bytes, 1, length, out) == length && !std::ferror(out);
}

bool put(const Sink& sink, const char* text) {
    return sink.write(sink.context, text, std::strlen(text));
}

// A table and its line format, for the engine's workers.
struct TableLines {
    const TableSpec* spec;
    LineFormat format;
};

std::size_t format_line_of(const void* context, std::int64_t index, char* line) {
    const auto& lines = *static_cast<const TableLines*>(context);
    return lines.format.format(*lines.spec, index, line);
}

}  // namespace

Sink file_sink(std::FILE* out) { return Sink{write_to_file, out}; }

int report_write_failure(std::FILE* err, int error) {
    std::fprintf(err, "suncoord: cannot write the output: %s\n",
                 error != 0 ? std::strerror(error) : "write error");
    return 1;
}

bool write_table_header(const TableSpec& spec, const Sink& sink) {
    if (spec.format != OutputFormat::csv && spec.format != OutputFormat::ecsv) {
        return true;
    }
    if (spec.format == OutputFormat::ecsv && !put(sink, ecsv_header(spec).c_str())) {
        return false;
    }
    char header[64];
    format_csv_header(header, sizeof header, spec.time, spec.velocity);
    return put(sink, header);
}

bool write_table(const TableSpec& spec, const Sink& sink, int jobs, const Progress* progress) {
    if (!write_table_header(spec, sink)) {
        return false;
    }
    const LineFormat format = line_format_for(spec);
    if (sink.write == write_to_file) {
        const TableLines lines{&spec, format};
        const LineSource source{format_line_of, &lines, format.max_length};
        const bool written =
            write_lines(static_cast<std::FILE*>(sink.context), source, spec.count, jobs);
        if (written && progress != nullptr && spec.count > 0) {
            progress->report(progress->context, spec.count, spec.count);
        }
        return written;
    }
    char line[LINE_MAX_LENGTH + 1];
    for (std::int64_t i = 0; i < spec.count; ++i) {
        if (!sink.write(sink.context, line, format.format(spec, i, line))) {
            return false;
        }
    }
    if (progress != nullptr && spec.count > 0) {
        progress->report(progress->context, spec.count, spec.count);
    }
    return true;
}

bool write_table(std::FILE* out, const TableSpec& spec, int jobs, const Progress* progress) {
    return write_table(spec, file_sink(out), jobs, progress);
}

}  // namespace suncoord
