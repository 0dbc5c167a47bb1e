// SPDX-License-Identifier: MIT
// Far Julian Days through the program, in every format and frame, with and without the
// rates (docs/formats.md): from 1e5 Julian centuries from JD 2415020.0 on, each row is
// NaN throughout (nan in CSV and ECSV, null in JSON, -nan on the classic line); the row
// before the threshold holds numbers, and not a zero position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/table_text.hpp"

namespace {

// The fields of a line after its Julian Day: blank-separated on the classic line, the
// values of the keys in JSON, comma-separated otherwise.
std::vector<std::string> coordinates_of(const std::string& line, const std::string& format) {
    std::vector<std::string> fields;
    std::string text = line;
    if (format == "json") {
        for (char& c : text) {
            if (c == '{' || c == '}') c = ',';
        }
    }
    const char separator = format == "table" ? ' ' : ',';
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, separator);) {
        if (field.empty()) continue;
        if (format == "json") field = field.substr(field.find(':') + 1);
        fields.push_back(field);
    }
    if (!fields.empty()) fields.erase(fields.begin());
    return fields;
}

TEST(FarDateRows, TheFaultsOfFarDatesEndInNan) {
    // The Sun at the Earth's centre, a NaN position with zero rates, a zero position with
    // NaN rates, infinities in the frame of date: now NaN throughout.
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    const Case cases[] = {
        {{"--jd=3e11", "1", "0"}, " 300000000000.0       -nan       -nan       -nan"},
        {{"--format=csv", "--velocity", "--jd=1e11", "1", "0"},
         "1.0e+11,nan,nan,nan,nan,nan,nan"},
        {{"--format=csv", "--velocity", "--jd=3e11", "1", "0"},
         "3.0e+11,nan,nan,nan,nan,nan,nan"},
        {{"--format=csv", "--frame=date", "--jd=5e9", "1", "0"}, "5.0e+09,nan,nan,nan"},
        {{"--format=json", "--frame=b1950", "--jd=-5e9", "1", "0"},
         R"({"jd_tt":-5.0e+09,"x":null,"y":null,"z":null})"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "-q");
        SCOPED_TRACE(args.at(1));
        const suncoord_test::ProgramRun run = suncoord_test::run_program("", args);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(std::vector<std::string>{c.line}, suncoord_test::data_lines_of(run.out));
    }
}

TEST(FarDateRows, EveryFormatAndFrameAtTheThreshold) {
    // Three lines a quarter day apart, ending on each side at the first far Julian Days,
    // 3654915020.0 and -3650084980.0 (one the second line, one the third past it).
    struct Side {
        const char* start;
        const char* step;
    };
    const Side sides[] = {{"3654915019.75", "0.25"}, {"-3650084979.75", "-0.25"}};
    const char* const formats[] = {"table", "csv", "ecsv", "json"};
    const char* const frames[] = {"classic", "j2000", "ecliptic-j2000", "b1950", "date",
                                  "ecliptic-date"};
    for (const Side& side : sides) {
        for (const char* format : formats) {
            for (const char* frame : frames) {
                for (const bool velocity : {false, true}) {
                    std::vector<std::string> args = {
                        "-q", std::string("--format=") + format, std::string("--frame=") + frame,
                        std::string("--jd=") + side.start, "3", side.step};
                    if (velocity) args.insert(args.begin() + 1, "--velocity");
                    SCOPED_TRACE(::testing::Message() << side.start << " " << format << " "
                                                      << frame << (velocity ? " --velocity" : ""));
                    const suncoord_test::ProgramRun run = suncoord_test::run_program("", args);
                    EXPECT_EQ(0, run.status);
                    const std::vector<std::string> lines = suncoord_test::data_lines_of(run.out);
                    ASSERT_EQ(3u, lines.size());
                    const std::size_t fields = velocity ? 6 : 3;
                    const std::string nan = std::string(format) == "json"    ? "null"
                                            : std::string(format) == "table" ? "-nan"
                                                                             : "nan";
                    // Short of the threshold: numbers, and in the shortest texts of
                    // CSV, ECSV and JSON not a zero position.
                    const std::vector<std::string> before = coordinates_of(lines[0], format);
                    ASSERT_EQ(fields, before.size()) << lines[0];
                    bool zero = true;
                    for (std::size_t k = 0; k < fields; ++k) {
                        char* end = nullptr;
                        const double value = std::strtod(before[k].c_str(), &end);
                        EXPECT_TRUE(*end == '\0' && std::isfinite(value)) << lines[0];
                        if (k < 3 && value != 0.0) zero = false;
                    }
                    if (std::string(format) != "table") {
                        EXPECT_FALSE(zero) << lines[0];
                    }
                    for (std::size_t k = 1; k < 3; ++k) {
                        EXPECT_EQ(std::vector<std::string>(fields, nan),
                                  coordinates_of(lines[k], format))
                            << lines[k];
                    }
                }
            }
        }
    }
}

}  // namespace
