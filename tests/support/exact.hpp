// SPDX-License-Identifier: MIT
// Helpers shared by the tests: bit-exact comparison of doubles and reading
// the whitespace-separated reference files of tests/data/references.
#ifndef SUNCOORD_TESTS_SUPPORT_EXACT_HPP
#define SUNCOORD_TESTS_SUPPORT_EXACT_HPP

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace suncoord_test {

// Same double, bit for bit (so -0.0 differs from 0.0); any NaN equals any NaN.
inline ::testing::AssertionResult same_double(double expected, double actual) {
    if ((std::isnan(expected) && std::isnan(actual)) ||
        std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual)) {
        return ::testing::AssertionSuccess();
    }
    char text[128];
    std::snprintf(text, sizeof text, "expected %.17g, got %.17g", expected, actual);
    return ::testing::AssertionFailure() << text;
}

// The rows of a reference file of tests/data/references: lines split on white
// space, '#' lines skipped.
inline std::vector<std::vector<std::string>> read_rows(const std::string& name) {
    std::ifstream file(std::string(SUNCOORD_TEST_DATA) + "/references/" + name);
    EXPECT_TRUE(file.good()) << "cannot open " << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::vector<std::string> row;
        std::string field;
        while (fields >> field) {
            row.push_back(field);
        }
        rows.push_back(row);
    }
    return rows;
}

inline double to_double(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace suncoord_test

#endif
