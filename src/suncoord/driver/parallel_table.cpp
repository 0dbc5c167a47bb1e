#include "suncoord/driver/parallel_table.hpp"

#include <cerrno>

#include "suncoord/engine/engine.hpp"
#include "suncoord/sun/position.hpp"

namespace suncoord {

namespace {

// Lines [begin, end) of the source, one after the other.
std::size_t format_lines(const void* context, std::int64_t begin, std::int64_t end,
                         char* bytes) {
    const auto& source = *static_cast<const LineSource*>(context);
    std::size_t length = 0;
    for (std::int64_t i = begin; i < end; ++i) {
        length += source.format(source.context, i, bytes + length);
    }
    return length;
}

// The stream the lines go to, and errno of its failed write.
struct Output {
    std::FILE* out;
    int error;
};

bool put_lines(void* context, std::int64_t, std::int64_t, const char* bytes,
               std::size_t length) {
    auto& output = *static_cast<Output*>(context);
    if (std::fwrite(bytes, 1, length, output.out) == length && !std::ferror(output.out)) {
        return true;
    }
    output.error = errno;
    return false;
}

}  // namespace

bool write_lines(std::FILE* out, const LineSource& source, std::int64_t count, int jobs,
                 std::int64_t block_lines) {
    if (source.max_line_length > LINE_MAX_LENGTH) {
        // Lines longer than the format's contract allows: a fault of the caller's.
        errno = EINVAL;
        return false;
    }
    Output output{out, 0};
    // A line and the NUL the format may write after it.
    const BlockWork work{format_lines, &source,  put_lines,
                         &output,      source.max_line_length + 1, block_lines};
    if (run_blocks(work, 0, count, jobs)) {
        return true;
    }
    if (output.error != 0) {
        errno = output.error;
    }
    return false;
}

std::size_t format_classic_line(const void* dates, std::int64_t index, char* line) {
    const auto& table = *static_cast<const TableDates*>(dates);
    const double jd = table_julian_day(table.jd0, table.step, index);
    const Vector3 position = sun_rectangular_coordinates(jd);
    return static_cast<std::size_t>(
        format_table_line(line, TABLE_LINE_MAX_LENGTH + 1, jd, position));
}

bool write_classic_table(std::FILE* out, double jd0, double step, std::int64_t count, int jobs) {
    const TableDates dates{jd0, step};
    const LineSource source{format_classic_line, &dates, TABLE_LINE_MAX_LENGTH};
    return write_lines(out, source, count, jobs);
}

}  // namespace suncoord
