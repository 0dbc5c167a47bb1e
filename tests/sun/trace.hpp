// The golden trace of the solar theory, tests/data/trace_sun.txt: a header
// line "# jd T L g ..." naming the fields, then one line of numbers per date.
#ifndef SUNCOORD_TESTS_SUN_TRACE_HPP
#define SUNCOORD_TESTS_SUN_TRACE_HPP

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "suncoord/sun/planet_anomalies.hpp"
#include "support/exact.hpp"

namespace suncoord_test {

inline constexpr std::size_t TRACE_FIELD_COUNT = 41;

// One date of the trace: every field by name.
struct TraceLine {
    std::map<std::string, double> fields;

    double operator[](const std::string& name) const { return fields.at(name); }

    suncoord::PlanetAnomalies planets() const {
        const TraceLine& t = *this;
        return {t["mercury"], t["venus"], t["mars"], t["jupiter"], t["saturn"]};
    }

    // "jd 2451545" for SCOPED_TRACE.
    std::string label() const {
        char text[64];
        std::snprintf(text, sizeof text, "jd %.17g", (*this)["jd"]);
        return text;
    }
};

// Every line of the trace, numbers read with strtod (exact for the 17 digits
// written).
inline std::vector<TraceLine> read_trace() {
    std::ifstream file(std::string(SUNCOORD_TEST_DATA) + "/trace_sun.txt");
    EXPECT_TRUE(file.good()) << "cannot open trace_sun.txt";
    std::string line;
    std::getline(file, line);
    std::istringstream header(line);
    std::string word;
    header >> word;
    EXPECT_EQ("#", word);
    std::vector<std::string> names;
    while (header >> word) {
        names.push_back(word);
    }
    EXPECT_EQ(TRACE_FIELD_COUNT, names.size());

    std::vector<TraceLine> lines;
    while (std::getline(file, line)) {
        if (line.empty()) {
            continue;
        }
        std::istringstream numbers(line);
        TraceLine t;
        std::size_t k = 0;
        while (numbers >> word) {
            char* end = nullptr;
            const double value = std::strtod(word.c_str(), &end);
            EXPECT_EQ('\0', *end) << "not a number: " << word;
            if (k < names.size()) {
                t.fields[names[k]] = value;
            }
            ++k;
        }
        EXPECT_EQ(names.size(), k) << line;
        lines.push_back(t);
    }
    return lines;
}

// The routine's result against the trace field of that name, bit for bit.
inline void expect_field(const TraceLine& t, const std::string& name, double actual) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(same_double(t[name], actual));
}

}  // namespace suncoord_test

#endif
