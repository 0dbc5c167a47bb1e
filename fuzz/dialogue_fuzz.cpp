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

namespace {

constexpr int MAX_LINES = 40;

// The five prompts, Shift-JIS bytes written out independently of the
// program's constants.
const std::string& prompts() {
    static const std::string text =
        "\x8c\x76\x8e\x5a\x8a\x4a\x8e\x6e\x94\x4e\x2d\x2d\x2d\x2d\x2d\x3e\x20"
        "\x8c\x8e\x2d\x2d\x2d\x2d\x2d\x3e\x20"
        "\x93\xfa\x81\x69\x64\x64\x2e\x64\x64\x64\x64\xa5\xa5\xa5\xa5\x81\x6a\x2d\x2d\x2d\x2d"
        "\x2d\x3e\x20"
        "\x8c\x76\x8e\x5a\x89\xf1\x90\x94\x2d\x2d\x2d\x2d\x2d\x3e\x20"
        "\x8c\x76\x8e\x5a\x8a\xd4\x8a\x75\x81\x69\x93\xfa\x82\xcc\x8f\xac\x90\x94\x82\xc5"
        "\x81\x6a\x2d\x2d\x2d\x2d\x2d\x3e\x20";
    return text;
}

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

// One field of width `width` holding a value printed with `decimals`
// decimals: right-aligned (blank padding only when the value is narrower),
// digits with exactly that many decimals, or inf / nan, each maybe signed.
bool well_formed_field(const std::string& field, std::size_t width, std::size_t decimals) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos || (first != 0 && field.size() != width) ||
        field.size() < width) {
        return false;
    }
    std::string value = field.substr(first);
    if (value[0] == '-') {
        value.erase(0, 1);
    }
    if (value == "inf" || value == "nan") {
        return true;
    }
    const std::size_t point = value.find('.');
    if (point == std::string::npos || point == 0 || value.size() - point - 1 != decimals) {
        return false;
    }
    return value.find_first_not_of("0123456789", 0) == point &&
           value.find_first_not_of("0123456789", point + 1) == std::string::npos;
}

// Splits " F1 F2 F3 F4" (without its line feed) into the four fields, each
// with its own padding: a field is its padding blanks and then a value
// without blanks.
bool split_line(const std::string& line, std::string (&fields)[4]) {
    std::size_t at = 0;
    for (std::string& field : fields) {
        if (at >= line.size() || line[at] != ' ') {
            return false;
        }
        ++at;  // the separating blank
        const std::size_t value = line.find_first_not_of(' ', at);
        if (value == std::string::npos) {
            return false;
        }
        std::size_t end = line.find(' ', value);
        end = end == std::string::npos ? line.size() : end;
        field = line.substr(at, end - at);
        at = end;
    }
    return at == line.size();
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
    if (output.compare(0, prompts().size(), prompts()) != 0) {
        fail("the output does not start with the five prompts");
    }
    const double jd0 = suncoord::julian_day_from_date(request.start);
    std::size_t at = prompts().size();
    int lines = 0;
    while (at < output.size()) {
        const std::size_t end = output.find('\n', at);
        if (end == std::string::npos) {
            fail("unterminated table line", output.substr(at));
        }
        const std::string line = output.substr(at, end - at);
        std::string fields[4];
        if (!split_line(line, fields) || !well_formed_field(fields[0], 12, 1) ||
            !well_formed_field(fields[1], 10, 7) || !well_formed_field(fields[2], 10, 7) ||
            !well_formed_field(fields[3], 10, 7)) {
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
