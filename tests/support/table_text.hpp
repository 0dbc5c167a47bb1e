// SPDX-License-Identifier: MIT
// What the program's output must look like: the five prompts as Shift-JIS
// bytes (written out here independently of the program's own constants) and
// the shape of a table line. Shared by the tests and the dialogue fuzz
// target, so it needs no test framework.
#ifndef SUNCOORD_TESTS_SUPPORT_TABLE_TEXT_HPP
#define SUNCOORD_TESTS_SUPPORT_TABLE_TEXT_HPP

#include <cstddef>
#include <string>
#include <vector>

namespace suncoord_test {

// The five prompts: start year, month, day, line count, step.
inline const std::string& prompt_bytes() {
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

// One field of `width` columns holding a value printed by %f with `decimals`
// decimals: right-aligned (blank padding only when the value is narrower),
// digits with exactly that many decimals, or inf / nan, each maybe signed.
inline bool table_field_shape(const std::string& field, std::size_t width,
                              std::size_t decimals) {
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

// Splits " F1 F2 F3 F4" (a table line without its line feed) into its four
// fields, each with its own padding: a field is its padding blanks and then a
// value without blanks.
inline bool split_table_line(const std::string& line, std::string (&fields)[4]) {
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

// A line (without its line feed) of the shape " %12.1f %10.7f %10.7f %10.7f".
inline bool table_line_shape(const std::string& line) {
    std::string fields[4];
    return split_table_line(line, fields) && table_field_shape(fields[0], 12, 1) &&
           table_field_shape(fields[1], 10, 7) && table_field_shape(fields[2], 10, 7) &&
           table_field_shape(fields[3], 10, 7);
}

// The table lines after the five prompts of a program's output, each without
// its line feed. False when the output does not start with the prompts, a
// line has no line feed or a line is not of the table's shape.
inline bool split_table(const std::string& output, std::vector<std::string>& lines) {
    lines.clear();
    if (output.compare(0, prompt_bytes().size(), prompt_bytes()) != 0) {
        return false;
    }
    for (std::size_t at = prompt_bytes().size(); at < output.size();) {
        const std::size_t end = output.find('\n', at);
        if (end == std::string::npos) {
            return false;
        }
        lines.push_back(output.substr(at, end - at));
        if (!table_line_shape(lines.back())) {
            return false;
        }
        at = end + 1;
    }
    return true;
}

// The program's standard output and error are text streams: on Windows each
// line feed is written as CR LF. The text with the line ends this platform's
// program writes.
inline std::string native_line_ends(const std::string& text) {
#if defined(_WIN32)
    std::string native;
    native.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n') {
            native.push_back('\r');
        }
        native.push_back(c);
    }
    return native;
#else
    return text;
#endif
}

// The program's output with each CR LF read as a line feed on Windows (as
// it is on POSIX systems), for taking its table lines apart.
inline std::string lf_line_ends(const std::string& text) {
#if defined(_WIN32)
    std::string lf;
    lf.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            lf.push_back(text[i]);
        }
    }
    return lf;
#else
    return text;
#endif
}

// The lines of a text without their line feeds; a last line without one
// counts too.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The data lines of a table as the program writes it: neither the comments (#) nor the
// header of CSV (jd_...), nor empty lines; CR LF read as a line feed on Windows.
inline std::vector<std::string> data_lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : lines_of(lf_line_ends(text))) {
        if (!line.empty() && line[0] != '#' && line.rfind("jd_", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace suncoord_test

#endif
