// SPDX-License-Identifier: MIT
// The Julian Day column of every format at the edges (docs/formats.md): a whole number, a
// huge one whose shortest text has an exponent, infinity and NaN, and the NaN of the far
// dates, from the program itself. CSV, ECSV and JSON always give the Julian Day a decimal
// point; the classic line is printf's " %12.1f", as it always was.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/table_text.hpp"

namespace {

std::string classic_line(double jd, const char* coordinate) {
    char line[512];
    std::snprintf(line, sizeof line, " %12.1f %10s %10s %10s", jd, coordinate, coordinate,
                  coordinate);
    return line;
}

TEST(JulianDayColumn, EveryFormatAtTheEdges) {
    // Lines at 1e308, then 1e308 + 1e308 (inf), then inf again.
    const std::vector<std::string> huge = {"-q", "--jd=1e308", "3", "1e308"};
    struct Case {
        const char* format;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"csv", {"1.0e+308,nan,nan,nan", "inf,nan,nan,nan", "inf,nan,nan,nan"}},
        {"ecsv", {"1.0e+308,nan,nan,nan", "inf,nan,nan,nan", "inf,nan,nan,nan"}},
        {"json",
         {R"({"jd_tt":1.0e+308,"x":null,"y":null,"z":null})",
          R"({"jd_tt":null,"x":null,"y":null,"z":null})",
          R"({"jd_tt":null,"x":null,"y":null,"z":null})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::vector<std::string> args = huge;
        args.insert(args.begin(), std::string("--format=") + c.format);
        const suncoord_test::ProgramRun run = suncoord_test::run_program("", args);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(c.lines, suncoord_test::data_lines_of(run.out));
    }
    // The classic line: printf's digits of 1e308, inf, and NaN coordinates.
    const suncoord_test::ProgramRun table = suncoord_test::run_program("", huge);
    EXPECT_EQ(0, table.status);
    const std::vector<std::string> lines = suncoord_test::data_lines_of(table.out);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(classic_line(1e308, "-nan"), lines[0]);
    EXPECT_EQ(classic_line(1.0 / 0.0, "-nan"), lines[1]);
}

TEST(JulianDayColumn, ShortestTextsWithAndWithoutAPoint) {
    struct Case {
        const char* jd;
        const char* csv;  // the Julian Day field
    };
    // Far dates (NaN coordinates) and a near one; the point is added where the shortest
    // text has none.
    const Case cases[] = {
        {"-1.5e300", "-1.5e+300"},  {"1e17", "1.0e+17"}, {"100000000002451552", "100000000002451552.0"},
        {"1e22", "1.0e+22"},        {"-4e20", "-4.0e+20"},
        {"2451545.25", "2451545.25"}, {"2451545", "2451545.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd);
        const suncoord_test::ProgramRun csv =
            suncoord_test::run_program("", {"-q", "--format=csv", std::string("--jd=") + c.jd, "1", "1"});
        ASSERT_EQ(0, csv.status);
        const std::vector<std::string> rows = suncoord_test::data_lines_of(csv.out);
        ASSERT_EQ(1u, rows.size());
        EXPECT_EQ(c.csv, rows[0].substr(0, rows[0].find(',')));
        const suncoord_test::ProgramRun json =
            suncoord_test::run_program("", {"-q", "--format=json", std::string("--jd=") + c.jd, "1", "1"});
        EXPECT_EQ(0u, json.out.find(std::string("{\"jd_tt\":") + c.csv + ","));
    }
    // The far ones have NaN coordinates (1e5 centuries and more from JD 2415020.0).
    const suncoord_test::ProgramRun far =
        suncoord_test::run_program("", {"-q", "--format=csv", "--jd=1e15", "1", "1"});
    EXPECT_EQ("1.0e+15,nan,nan,nan", suncoord_test::data_lines_of(far.out).at(0));
}

}  // namespace
