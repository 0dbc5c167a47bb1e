// SPDX-License-Identifier: MIT
// The whole program on arbitrary input bytes. Properties:
// - exit status 0 and nothing on the error stream;
// - the output is exactly the five prompts followed by max(0, count) table
//   lines, the count being the fourth answer as the model of the answers
//   reads it (answer_models.hpp), each line of the shape
//   " %12.1f %10.7f %10.7f %10.7f\n";
// - the first field of line i is its Julian Day JD0 + i * step;
// - with step 0 every line is the same;
// - a line whose Julian Day is in the golden traces (tests/data/pins) is the
//   table line of the golden coordinates;
// - within 20 centuries of 1900 the Sun is between 0.98 and 1.02 AU away.
// A count above MAX_LINES is brought below it by rewriting the fourth input
// line, so that one run stays short.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "answer_models.hpp"
#include "suncoord/internal.hpp"
#include "program/dialogue/dialogue.hpp"
#include "support/golden_trace.hpp"
#include "support/table_text.hpp"

namespace {

constexpr int MAX_LINES = 40;

// Julian Days at most this far from 1900 January 0.5 (20 Julian centuries)
// keep the distance within MIN_DISTANCE and MAX_DISTANCE (AU).
constexpr double NEAR_EPOCH_DAYS = 20.0 * 36525.0;
constexpr double MIN_DISTANCE = 0.98;
constexpr double MAX_DISTANCE = 1.02;

[[noreturn]] void fail(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "dialogue: %s %s\n", what, detail.c_str());
    std::abort();
}

// Text written to a memory stream.
struct MemoryOutput {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&data, &size);
    ~MemoryOutput() {
        if (file != nullptr) {
            std::fclose(file);
        }
        std::free(data);
    }
    std::string text() {
        std::fflush(file);
        return std::string(data, size);
    }
};

suncoord::program::Answers request_of(const std::string& input) {
    suncoord::program::Answers request{};
    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
    MemoryOutput out;
    if (in == nullptr || out.file == nullptr) {
        fail("cannot open memory streams");
    }
    if (suncoord::program::ask_answers(in, out.file, request) != suncoord::program::Asked::all) {
        fail("the dialogue could not write its prompts");
    }
    std::fclose(in);
    return request;
}

// The line count the model reads from the input.
long model_count(const std::string& input) {
    return suncoord_fuzz::model_integer_answer(suncoord_fuzz::model_answers(input)[3]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);

    long count = model_count(input);
    if (count > MAX_LINES) {
        // The fourth answer is the text between the third and fourth line
        // feeds (or the end of the input).
        std::size_t begin = 0;
        for (int line = 0; line < 3; ++line) {
            begin = input.find('\n', begin) + 1;
        }
        const std::size_t end = input.find('\n', begin);
        const long rewritten = count % (MAX_LINES + 1);
        input.replace(begin, end == std::string::npos ? std::string::npos : end - begin,
                      std::to_string(rewritten));
        count = model_count(input);
        if (count != rewritten) {
            fail("the rewritten line count was not read back by the model");
        }
    }
    const suncoord::program::Answers request = request_of(input);
    if (request.line_count != count) {
        fail("the line count read differs from the model's",
             std::to_string(request.line_count) + " " + std::to_string(count));
    }

    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
    MemoryOutput out;
    MemoryOutput err;
    if (in == nullptr || out.file == nullptr || err.file == nullptr) {
        fail("cannot open memory streams");
    }
    const int status = suncoord::program::run_program(in, out.file, err.file);
    std::fclose(in);
    if (status != 0) {
        fail("exit status is not 0");
    }
    if (!err.text().empty()) {
        fail("error stream:", err.text());
    }

    const std::string output = out.text();
    std::vector<std::string> lines;
    if (!suncoord_test::split_table(output, lines)) {
        fail("not the five prompts and table lines", output.substr(0, 400));
    }
    if (static_cast<long>(lines.size()) != (count > 0 ? count : 0)) {
        fail("wrong number of table lines");
    }

    const double jd0 = suncoord::julian_day_from_date({request.year, request.month, request.day});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string fields[4];
        suncoord_test::split_table_line(line, fields);
        const double jd = jd0 + static_cast<double>(i) * request.step;
        char jd_field[512];
        std::snprintf(jd_field, sizeof jd_field, "%12.1f", jd);
        if (fields[0] != jd_field) {
            fail("wrong Julian Day", line);
        }
        if (request.step == 0.0 && line != lines[0]) {
            fail("step 0, yet lines differ", line);
        }
        if (suncoord_test::golden_position(jd) != nullptr &&
            line + "\n" != suncoord_test::golden_table_line(jd)) {
            fail("not the golden table line", line);
        }
        if (std::fabs(jd - 2415020.0) <= NEAR_EPOCH_DAYS) {
            const double x = std::strtod(fields[1].c_str(), nullptr);
            const double y = std::strtod(fields[2].c_str(), nullptr);
            const double z = std::strtod(fields[3].c_str(), nullptr);
            const double distance = std::sqrt(x * x + y * y + z * z);
            if (!(distance >= MIN_DISTANCE && distance <= MAX_DISTANCE)) {
                fail("the Sun too near or too far", line);
            }
        }
    }
    return 0;
}
