// SPDX-License-Identifier: MIT
// Expected program output from the golden data alone: the reference
// transcripts of tests/data/pins/dialogues (NAME.in, the answers; NAME.out, the
// bytes the program prints) and table lines made of the golden trace
// coordinates. Nothing here runs the code under test, apart from
// format_table_line for the lines of the trace.
#ifndef SUNCOORD_TESTS_SUPPORT_GOLDEN_OUTPUT_HPP
#define SUNCOORD_TESTS_SUPPORT_GOLDEN_OUTPUT_HPP

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/golden_trace.hpp"
#include "support/table_text.hpp"

namespace suncoord_test {

inline std::string transcript_file(const std::string& name) {
    const std::string path = std::string(SUNCOORD_TEST_DATA) + "/pins/dialogues/" + name;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The names of the transcripts, sorted.
inline std::vector<std::string> transcript_names() {
    std::vector<std::string> names;
    const std::filesystem::path dir = std::string(SUNCOORD_TEST_DATA) + "/pins/dialogues";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".in") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string transcript_input(const std::string& name) { return transcript_file(name + ".in"); }

inline std::string transcript_output(const std::string& name) {
    return transcript_file(name + ".out");
}

// The transcript's output up to and including its table line `lines`.
inline std::string transcript_output(const std::string& name, std::size_t lines) {
    const std::string text = transcript_output(name);
    std::size_t end = prompt_bytes().size();
    for (std::size_t i = 0; i < lines; ++i) {
        end = text.find('\n', end);
        if (end == std::string::npos) {
            throw std::out_of_range(name + ".out has fewer table lines");
        }
        ++end;
    }
    return text.substr(0, end);
}

// The five prompts, then a table line of golden coordinates for each of
// these Julian Days.
inline std::string golden_output(const std::vector<double>& jds) {
    return prompt_bytes() + golden_table(jds);
}

}  // namespace suncoord_test

#endif
