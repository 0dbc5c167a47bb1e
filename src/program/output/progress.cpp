// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/output/progress.hpp"

#include <chrono>
#include <cmath>

namespace suncoord::program {

namespace {

// n (0 or more) with a comma between groups of three digits: "1,234,567".
std::string grouped(std::int64_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the number of digits still to come is a multiple of three: for
        // 1234567 before i = 1 (6 left) and i = 4 (3 left). The test i > 0 keeps 123456 from
        // starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

// A duration in whole seconds as m:ss, or h:mm:ss from an hour on.
std::string clock_time(std::int64_t seconds) {
    char text[32];
    const std::int64_t h = seconds / 3600;
    // 3725 seconds give h = 1, m = 62 % 60 = 2 and s = 5, printed as "1:02:05".
    const std::int64_t m = seconds / 60 % 60;
    const std::int64_t s = seconds % 60;
    if (h > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(h),
                      static_cast<long long>(m), static_cast<long long>(s));
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(m),
                      static_cast<long long>(s));
    }
    return text;
}

// A plain function pointer cannot carry an object, so the ProgressLine comes back through context,
// set to this in the constructor.
void report_to_line(void* context, std::int64_t lines_done, std::int64_t lines_total) {
    static_cast<ProgressLine*>(context)->report(lines_done, lines_total);
}

}  // namespace

// A steady clock never runs backwards when the system time is set; only differences between its
// readings have a meaning here.
double steady_seconds(void*) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string progress_text(std::int64_t lines_done, std::int64_t lines_total, double seconds) {
    // The division rounds down, so 999 of 1000 lines show 99% and 100% appears only when all are
    // done. An empty table counts as complete.
    const std::int64_t percent = lines_total > 0 ? lines_done * 100 / lines_total : 100;
    const double rate = seconds > 0.0 ? static_cast<double>(lines_done) / seconds : 0.0;
    std::string left = "?";
    // 250 of 1000 lines after 2 seconds give a rate of 125 and 750 / 125 = 6 seconds left, "0:06".
    // With no rate yet the "?" stays and nothing is divided by zero.
    if (rate > 0.0) {
        const double remaining = std::ceil(static_cast<double>(lines_total - lines_done) / rate);
        // More than 9999 hours left is shown as 9999 hours.
        left = clock_time(remaining < 36e6 ? static_cast<std::int64_t>(remaining) : 35999999);
    }
    std::string text = "suncoord: " + grouped(lines_done) + "/" + grouped(lines_total) +
                       " lines " + std::to_string(percent) + "% " +
                       grouped(static_cast<std::int64_t>(rate < 1e15 ? rate : 1e15)) +
                       " lines/s " + left + " left";
    if (text.size() > PROGRESS_LINE_MAX_LENGTH) {
        text.resize(PROGRESS_LINE_MAX_LENGTH);
    }
    return text;
}

// progress_ holds this object's address, so the object must stay in place while progress_ is in
// use.
ProgressLine::ProgressLine(std::FILE* err, double delay, Clock clock, void* clock_context)
    : err_(err),
      delay_(delay),
      clock_(clock),
      clock_context_(clock_context),
      progress_{report_to_line, this} {}

void ProgressLine::start() {
    start_ = clock_(clock_context_);
    last_update_ = start_;
}

void ProgressLine::report(std::int64_t lines_done, std::int64_t lines_total) {
    const double now = clock_(clock_context_);
    // Nothing appears before delay_ has passed, so short tables stay silent; after the first line,
    // updates are at least PROGRESS_INTERVAL apart.
    if (now - start_ < delay_ || (shown() && now - last_update_ < PROGRESS_INTERVAL)) {
        return;
    }
    last_update_ = now;
    const std::string text = progress_text(lines_done, lines_total, now - start_);
    std::string line(1, '\r');
    line += text;
    // A carriage return moves the cursor but erases nothing, so a shorter text is padded: 57
    // characters over 60 get 3 spaces.
    if (text.size() < shown_length_) {
        line.append(shown_length_ - text.size(), ' ');
    }
    std::fputs(line.c_str(), err_);
    std::fflush(err_);
    // Keeps the widest text so far, the width clear() has to blank.
    shown_length_ = text.size() > shown_length_ ? text.size() : shown_length_;
}

void ProgressLine::clear() {
    if (!shown()) {
        return;
    }
    // The two extra characters are the carriage returns: one to reach the line's start, one to
    // leave the cursor there after the blanks.
    std::string line(shown_length_ + 2, ' ');
    line.front() = '\r';
    line.back() = '\r';
    std::fputs(line.c_str(), err_);
    std::fflush(err_);
    shown_length_ = 0;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
