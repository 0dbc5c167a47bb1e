// SPDX-License-Identifier: MIT
// The golden traces of the solar theory for the exact checks of each
// routine: every field of a line by name, and the traces as the parameter
// of the tests that run over them (tests/support/golden_trace.hpp reads the
// files).
#ifndef SUNCOORD_TESTS_SUN_TRACE_HPP
#define SUNCOORD_TESTS_SUN_TRACE_HPP

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "suncoord/frames.hpp"
#include "suncoord/internal.hpp"
#include "support/exact.hpp"
#include "support/golden_trace.hpp"

namespace suncoord_test {

// One Julian Day of a trace: every field by name.
struct TraceLine {
    std::shared_ptr<const std::map<std::string, std::size_t>> index;  // field name -> position
    std::vector<double> values;

    double operator[](const std::string& name) const { return values[index->at(name)]; }

    suncoord::detail::PlanetAnomalies planets() const {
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

// A trace file and the number of Julian Days it holds at least.
struct TraceFile {
    const char* name;
    std::size_t days;
};

inline const TraceFile TRACE_FILES[] = {{"trace_sun.txt", 60}, {"trace_sun_wide.txt", 4000}};

// "trace_sun_wide", as the parameter shows in test names.
inline void PrintTo(const TraceFile& file, std::ostream* out) {
    const std::string name = file.name;
    *out << name.substr(0, name.find('.'));
}

// The lines of the trace file, read once per test program; a file that
// cannot be read, a header of another length or too few days fail the test.
inline const std::vector<TraceLine>& read_trace(const TraceFile& file = TRACE_FILES[0]) {
    static std::map<std::string, std::vector<TraceLine>> cache;
    const auto cached = cache.find(file.name);
    if (cached != cache.end()) {
        return cached->second;
    }
    const GoldenTrace trace = read_golden_trace(file.name);
    EXPECT_EQ("", trace.error);
    EXPECT_EQ(TRACE_FIELD_COUNT, trace.names.size()) << file.name;
    EXPECT_GE(trace.rows.size(), file.days) << file.name;
    auto index = std::make_shared<std::map<std::string, std::size_t>>();
    for (std::size_t k = 0; k < trace.names.size(); ++k) {
        (*index)[trace.names[k]] = k;
    }
    std::vector<TraceLine> lines;
    lines.reserve(trace.rows.size());
    for (const std::vector<double>& row : trace.rows) {
        lines.push_back(TraceLine{index, row});
    }
    return cache[file.name] = std::move(lines);
}

// The line of the first trace at that Julian Day (a failure if none).
inline TraceLine trace_line_at(double jd) {
    for (const TraceLine& t : read_trace()) {
        if (t["jd"] == jd) {
            return t;
        }
    }
    ADD_FAILURE() << "no line for jd " << jd << " in " << TRACE_FILES[0].name;
    return TraceLine{std::make_shared<std::map<std::string, std::size_t>>(), {}};
}

// The routine's result against the trace field of that name, bit for bit.
inline void expect_field(const TraceLine& t, const std::string& name, double actual) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(same_double(t[name], actual));
}

// The theory takes its sin, cos and 10^x from the library's own correctly
// rounded functions, the same bits with every C runtime: every field is
// compared bit for bit everywhere. (The bounds below served when the traces
// held one C runtime's sin, cos and pow and another's differed.)
inline constexpr bool GOLDEN_LIBM = true;
// A quantity: within this much of the golden value, relative.
inline constexpr double LIBM_RELATIVE_BOUND = 1e-14;
// A coordinate: within this much of the length of the golden vector.
inline constexpr double LIBM_VECTOR_BOUND = 1e-15;

inline ::testing::AssertionResult within(double expected, double actual, double bound) {
    if (std::isnan(expected) ? std::isnan(actual) : std::fabs(actual - expected) <= bound) {
        return ::testing::AssertionSuccess();
    }
    char text[160];
    std::snprintf(text, sizeof text, "expected %.17g, got %.17g, beyond %.3g", expected, actual,
                  bound);
    return ::testing::AssertionFailure() << text;
}

// A field that the C runtime's sin, cos or pow reach: bit for bit with
// glibc, else within LIBM_RELATIVE_BOUND of the golden value.
inline void expect_libm_field(const TraceLine& t, const std::string& name, double actual) {
    if (GOLDEN_LIBM) {
        expect_field(t, name, actual);
        return;
    }
    SCOPED_TRACE(name);
    EXPECT_TRUE(within(t[name], actual, LIBM_RELATIVE_BOUND * std::fabs(t[name])));
}

// The coordinates (fields x, y, z as named) of a position: bit for bit with
// glibc, else each within LIBM_VECTOR_BOUND of the golden vector's length.
inline void expect_libm_position(const TraceLine& t, const char* x, const char* y,
                                 const char* z, const suncoord::Vector3& actual) {
    if (GOLDEN_LIBM) {
        expect_field(t, x, actual.x);
        expect_field(t, y, actual.y);
        expect_field(t, z, actual.z);
        return;
    }
    const double length = std::sqrt(t[x] * t[x] + t[y] * t[y] + t[z] * t[z]);
    const double bound = LIBM_VECTOR_BOUND * length;
    for (const auto& [name, value] : {std::pair{x, actual.x}, std::pair{y, actual.y},
                                      std::pair{z, actual.z}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(within(t[name], value, bound));
    }
}

// A test that runs over each trace file in turn.
class TraceTest : public ::testing::TestWithParam<TraceFile> {
protected:
    const std::vector<TraceLine>& trace() const { return read_trace(GetParam()); }
};

}  // namespace suncoord_test

#endif
