// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/output/print_table.hpp"

#include <cerrno>

#include "program/output/accuracy_span.hpp"

namespace suncoord::program {

TableDestination stream_destination(std::FILE* out, std::FILE* errors, int jobs) {
    // Only the sink is set here and the other members keep their defaults, so a caller who wants a
    // span warning or a progress line sets those members afterwards.
    TableDestination destination{file_sink(out)};
    destination.stream = out;
    destination.errors = errors;
    destination.jobs = jobs;
    return destination;
}

int print_table(const TableRequest& request, const TableDestination& destination) {
    std::int64_t outside = 0;
    // The callback takes precedence: when both are given, nothing is written to warnings.
    if (destination.warn_outside_span != nullptr) {
        const TableDates dates = table_dates(request.span);
        if (first_line_outside_span(dates, &outside)) {
            destination.warn_outside_span(destination.warn_context, request,
                                          table_julian_day(dates, outside));
        }
    } else if (destination.warnings != nullptr) {
        warn_outside_accuracy_span(request, destination.warnings);
    }
    ProgressLine* const progress = destination.progress;
    if (progress != nullptr) {
        progress->start();
    }
    // Cleared after the warning and the progress start, so that an errno left by them is not
    // reported as the reason of a failed write.
    errno = 0;
    bool ok = write_table(request, destination.sink, destination.jobs,
                          progress != nullptr ? progress->progress() : nullptr,
                          destination.first_line, destination.block_lines);
    if (destination.stream != nullptr) {
        // A buffered stream may fail only when flushed. After a failed write the && skips the
        // flush, which could otherwise replace errno.
        ok = ok && std::fflush(destination.stream) == 0 && !std::ferror(destination.stream);
    }
    // Saved before clear(), whose own output to the terminal may change errno.
    const int error = errno;
    if (progress != nullptr) {
        progress->clear();
    }
    if (ok) {
        return 0;
    }
    return destination.errors != nullptr ? report_write_failure(destination.errors, error) : 1;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
