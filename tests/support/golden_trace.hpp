// SPDX-License-Identifier: MIT
// The golden traces of the solar theory in tests/data/pins: trace_sun.txt (60
// chosen Julian Days) and trace_sun_wide.txt (4000 more, out to +-4e8 days).
// A header line "# jd T L g ..." names the 41 fields, then each line holds
// the numbers of one Julian Day, written so that strtod gives back the exact
// double. Needs no test framework: the dialogue fuzz target reads them too.
#ifndef SUNCOORD_TESTS_SUPPORT_GOLDEN_TRACE_HPP
#define SUNCOORD_TESTS_SUPPORT_GOLDEN_TRACE_HPP

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "suncoord/internal.hpp"
#include "suncoord/frames.hpp"

namespace suncoord_test {

inline constexpr std::size_t TRACE_FIELD_COUNT = 41;

inline constexpr const char* TRACE_FILE_NAMES[] = {"trace_sun.txt", "trace_sun_wide.txt"};

struct GoldenTrace {
    std::vector<std::string> names;        // the fields, in the order of the header
    std::vector<std::vector<double>> rows;  // one per Julian Day, fields as named
    std::string error;                      // what was wrong with the file, or empty

    // The index of the field of that name, or names.size().
    std::size_t field(const std::string& name) const {
        std::size_t k = 0;
        while (k < names.size() && names[k] != name) {
            ++k;
        }
        return k;
    }
};

// The trace file of that name in tests/data/pins. Any line that is not the
// header's number of numbers is reported in error.
inline GoldenTrace read_golden_trace(const std::string& name) {
    GoldenTrace trace;
    std::ifstream file(std::string(SUNCOORD_TEST_DATA) + "/pins/" + name);
    std::string line;
    if (!std::getline(file, line)) {
        trace.error = "cannot read " + name;
        return trace;
    }
    std::istringstream header(line);
    std::string word;
    header >> word;
    if (word != "#") {
        trace.error = name + ": no header line";
    }
    while (header >> word) {
        trace.names.push_back(word);
    }
    while (std::getline(file, line)) {
        if (line.empty()) {
            continue;
        }
        std::vector<double> row;
        row.reserve(trace.names.size());
        const char* at = line.c_str();
        while (true) {
            while (*at == ' ' || *at == '\t' || *at == '\r') {
                ++at;
            }
            if (*at == '\0') {
                break;
            }
            char* end = nullptr;
            row.push_back(std::strtod(at, &end));
            if (end == at || (*end != '\0' && *end != ' ' && *end != '\t' && *end != '\r')) {
                trace.error = name + ": not a number in line: " + line.substr(0, 80);
                return trace;
            }
            at = end;
        }
        if (row.size() != trace.names.size()) {
            trace.error = name + ": wrong number of fields in line: " + line.substr(0, 80);
            return trace;
        }
        trace.rows.push_back(std::move(row));
    }
    return trace;
}

// Julian Day -> the result (x, y, z) of the theory, from both traces, read
// once.
inline const std::map<double, suncoord::Vector3>& golden_positions() {
    static const std::map<double, suncoord::Vector3> positions = [] {
        std::map<double, suncoord::Vector3> by_jd;
        for (const char* name : TRACE_FILE_NAMES) {
            const GoldenTrace trace = read_golden_trace(name);
            if (!trace.error.empty()) {
                throw std::runtime_error(trace.error);
            }
            const std::size_t jd = trace.field("jd");
            const std::size_t x = trace.field("x");
            const std::size_t y = trace.field("y");
            const std::size_t z = trace.field("z");
            if (z >= trace.names.size() || x >= z || y >= z || jd >= z) {
                throw std::runtime_error(std::string(name) + ": no fields jd, x, y, z");
            }
            for (const std::vector<double>& row : trace.rows) {
                by_jd[row[jd]] = suncoord::Vector3{row[x], row[y], row[z]};
            }
        }
        return by_jd;
    }();
    return positions;
}

// The golden coordinates at that Julian Day, or nullptr if it is in neither
// trace (a NaN never is).
inline const suncoord::Vector3* golden_position(double jd) {
    if (std::isnan(jd)) {
        return nullptr;
    }
    const auto found = golden_positions().find(jd);
    return found != golden_positions().end() ? &found->second : nullptr;
}

// The table line for that Julian Day with the golden coordinates; throws
// std::out_of_range when the day is in neither trace.
inline std::string golden_table_line(double jd) {
    const suncoord::Vector3* position = golden_position(jd);
    if (position == nullptr) {
        char text[64];
        std::snprintf(text, sizeof text, "Julian Day %.17g is not in the golden traces", jd);
        throw std::out_of_range(text);
    }
    char line[128];
    suncoord::format_table_line(line, sizeof line, jd, *position);
    return line;
}

// The table lines, one after the other, for these Julian Days.
inline std::string golden_table(const std::vector<double>& jds) {
    std::string text;
    for (const double jd : jds) {
        text += golden_table_line(jd);
    }
    return text;
}

}  // namespace suncoord_test

#endif
