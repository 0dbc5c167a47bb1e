// SPDX-License-Identifier: MIT
// The progress line of a long table on a terminal: lines written, percent, lines per
// second and the time left, rewritten in place and erased at the end.
#ifndef SUNCOORD_PROGRAM_OUTPUT_PROGRESS_HPP
#define SUNCOORD_PROGRAM_OUTPUT_PROGRESS_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "program/output/writer.hpp"

namespace suncoord::program {

// Seconds on a clock that never goes back (any origin).
using Clock = double (*)(void* context);

// std::chrono::steady_clock in seconds; context unused.
double steady_seconds(void* context);

// Seconds a table runs before its progress line appears, and the least time between two
// updates of the line.
inline constexpr double PROGRESS_DELAY = 2.0;
inline constexpr double PROGRESS_INTERVAL = 0.1;

// The longest progress line, in characters, so that it fits an 80-column terminal
// without wrapping (a wrapped line cannot be rewritten in place).
inline constexpr std::size_t PROGRESS_LINE_MAX_LENGTH = 79;

// The text of the progress line after `seconds` of a table of lines_total lines of
// which lines_done are written: "suncoord: 1,234,567/10,000,000 lines 12% 617,283
// lines/s 0:14 left". The percent is rounded down, the rate is lines_done / seconds,
// the time left (lines_total - lines_done) / rate in [h:]m:ss rounded up, "?" while no
// line is done. At most PROGRESS_LINE_MAX_LENGTH characters (cut there).
std::string progress_text(std::int64_t lines_done, std::int64_t lines_total, double seconds);

// Reports progress as a line on a terminal. After start(), report() shows the line once
// `delay` seconds have passed since start, and then again at most once every
// PROGRESS_INTERVAL seconds: "\r", the text, blanks over the rest of the previous text.
// clear() then overwrites the line with blanks and returns the cursor to its start, so
// that whatever follows is written on a clean line. Everything is written on the
// writer's thread, unbuffered output flushed after each update.
class ProgressLine {
  public:
    explicit ProgressLine(std::FILE* err, double delay = PROGRESS_DELAY,
                          Clock clock = steady_seconds, void* clock_context = nullptr);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The table starts now.
    void start();

    // lines_done of lines_total are written.
    void report(std::int64_t lines_done, std::int64_t lines_total);

    // Erases the line if it was shown.
    void clear();

    // The interface the writer calls (write_table).
    const Progress* progress() const { return &progress_; }

    bool shown() const { return shown_length_ > 0; }

  private:
    std::FILE* err_;
    double delay_;
    Clock clock_;
    void* clock_context_;
    double start_ = 0.0;
    double last_update_ = 0.0;
    std::size_t shown_length_ = 0;  // characters of the line on the terminal
    Progress progress_;
};

}  // namespace suncoord::program

#endif
