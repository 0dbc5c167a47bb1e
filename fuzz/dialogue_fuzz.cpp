// The whole program on arbitrary input bytes. Properties: exit status 0,
// nothing on the error stream, and the output is exactly the five prompts
// followed by max(0, line count) table lines, each of the shape
// " %12.1f %10.7f %10.7f %10.7f\n", the first field being the line's Julian
// Day JD0 + i * step. A line count above MAX_LINES is brought below it by
// rewriting the fourth input line, so that one run stays short.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "suncoord/calendar/julian_day.hpp"
#include "suncoord/driver/dialogue.hpp"
#include "support/table_text.hpp"

namespace {

constexpr int MAX_LINES = 40;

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

suncoord::TableRequest request_of(const std::string& input) {
    suncoord::TableRequest request{};
    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
    MemoryOutput out;
    if (in == nullptr || out.file == nullptr) {
        fail("cannot open memory streams");
    }
    if (!suncoord::ask_table_request(in, out.file, request)) {
        fail("the dialogue could not write its prompts");
    }
    std::fclose(in);
    return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);

    suncoord::TableRequest request = request_of(input);
    if (request.line_count > MAX_LINES) {
        // The fourth answer is the text between the third and fourth line
        // feeds (or the end of the input).
        std::size_t begin = 0;
        for (int line = 0; line < 3; ++line) {
            begin = input.find('\n', begin) + 1;
        }
        const std::size_t end = input.find('\n', begin);
        const int count = request.line_count % (MAX_LINES + 1);
        input.replace(begin, end == std::string::npos ? std::string::npos : end - begin,
                      std::to_string(count));
        request = request_of(input);
        if (request.line_count != count) {
            fail("the rewritten line count was not read back");
        }
    }

    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
    MemoryOutput out;
    MemoryOutput err;
    if (in == nullptr || out.file == nullptr || err.file == nullptr) {
        fail("cannot open memory streams");
    }
    const int status = suncoord::run_program(in, out.file, err.file);
    std::fclose(in);
    if (status != 0) {
        fail("exit status is not 0");
    }
    if (!err.text().empty()) {
        fail("error stream:", err.text());
    }

    const std::string output = out.text();
    const std::string& prompts = suncoord_test::prompt_bytes();
    if (output.compare(0, prompts.size(), prompts) != 0) {
        fail("the output does not start with the five prompts");
    }
    const double jd0 = suncoord::julian_day_from_date(request.start);
    std::size_t at = prompts.size();
    int lines = 0;
    while (at < output.size()) {
        const std::size_t end = output.find('\n', at);
        if (end == std::string::npos) {
            fail("unterminated table line", output.substr(at));
        }
        const std::string line = output.substr(at, end - at);
        std::string fields[4];
        if (!suncoord_test::table_line_shape(line) ||
            !suncoord_test::split_table_line(line, fields)) {
            fail("malformed table line", line);
        }
        char jd[512];
        std::snprintf(jd, sizeof jd, "%12.1f", jd0 + static_cast<double>(lines) * request.step);
        if (fields[0] != jd) {
            fail("wrong Julian Day", line);
        }
        ++lines;
        at = end + 1;
    }
    if (lines != (request.line_count > 0 ? request.line_count : 0)) {
        fail("wrong number of table lines");
    }
    return 0;
}
