// SPDX-License-Identifier: MIT
// The options for orbit work: CSV and JSON records that read back to the
// library's doubles, the named frames, the velocity, the UT time scale, a
// start at a Julian Day, and the thread count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "suncoord/internal.hpp"
#include "support/exact.hpp"
#include "support/golden_output.hpp"
#include "support/golden_trace.hpp"
#include "support/run_program.hpp"
#include "support/table_text.hpp"

using suncoord_test::ProgramRun;
using suncoord_test::run_program_text;
using suncoord_test::same_double;

namespace {

using suncoord_test::lines_of;

// The shortest text that reads back to x, for --jd.
std::string exact_text(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

// The numbers of a CSV row, each read with strtod, which must use the whole
// field.
std::vector<double> csv_numbers(const std::string& row) {
    std::vector<double> numbers;
    std::size_t at = 0;
    while (at <= row.size()) {
        std::size_t end = row.find(',', at);
        end = end == std::string::npos ? row.size() : end;
        const std::string field = row.substr(at, end - at);
        char* stop = nullptr;
        numbers.push_back(std::strtod(field.c_str(), &stop));
        EXPECT_TRUE(!field.empty() && *stop == '\0') << "not a number: '" << field << "'";
        at = end + 1;
    }
    return numbers;
}

// The value of "name" in a JSON Lines object: a number read with strtod
// (which must end at ',' or '}'), or NaN for null; the object must hold it.
double json_number(const std::string& object, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = object.find(key);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << key << " in " << object;
        return 0.0;
    }
    const char* value = object.c_str() + at + key.size();
    if (std::string(value, 4) == "null") {
        return std::nan("");
    }
    char* stop = nullptr;
    const double number = std::strtod(value, &stop);
    EXPECT_TRUE(stop != value && (*stop == ',' || *stop == '}')) << object;
    return number;
}

struct Frames {
    const char* option;   // --frame value
    const char* x;        // trace field of its x; y and z follow
};
constexpr Frames FRAMES[] = {{"classic", "x"}, {"b1950", "x1"}, {"date", "x0"}};

}  // namespace

// Each record's numbers read back with strtod to the theory's doubles, bit
// for bit, in each frame: the golden trace's final vector, its vector after
// precession and its vector of date.
TEST(OrbitOptions, RecordsReadBackToTheGoldenDoubles) {
    const suncoord_test::GoldenTrace trace = suncoord_test::read_golden_trace("trace_sun.txt");
    ASSERT_EQ("", trace.error);
    const std::size_t jd = trace.field("jd");
    for (std::size_t r = 0; r < trace.rows.size(); r += 7) {
        const std::vector<double>& row = trace.rows[r];
        for (const Frames& frame : FRAMES) {
            SCOPED_TRACE(exact_text(row[jd]) + " " + frame.option);
            const std::size_t x = trace.field(frame.x);
            ASSERT_LT(x + 2, trace.names.size());
            const std::vector<std::string> common = {std::string("--frame=") + frame.option,
                                                     "--jd=" + exact_text(row[jd]), "1", "0"};
            std::vector<std::string> csv_args = common;
            csv_args.insert(csv_args.begin(), "--format=csv");
            const ProgramRun csv = run_program_text("", csv_args);
            EXPECT_EQ(0, csv.status) << csv.err;
            const std::vector<std::string> rows = lines_of(csv.out);
            ASSERT_EQ(2u, rows.size());
            EXPECT_EQ("jd_tt,x,y,z", rows[0]);
            const std::vector<double> numbers = csv_numbers(rows[1]);
            ASSERT_EQ(4u, numbers.size());
            EXPECT_TRUE(same_double(row[jd], numbers[0]));
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_TRUE(same_double(row[x + k], numbers[1 + k])) << "coordinate " << k;
            }

            std::vector<std::string> json_args = common;
            json_args.insert(json_args.begin(), "--format=json");
            const ProgramRun json = run_program_text("", json_args);
            EXPECT_EQ(0, json.status) << json.err;
            const std::vector<std::string> objects = lines_of(json.out);
            ASSERT_EQ(1u, objects.size());
            EXPECT_EQ('{', objects[0].front());
            EXPECT_EQ('}', objects[0].back());
            EXPECT_TRUE(same_double(row[jd], json_number(objects[0], "jd_tt")));
            const char* names[] = {"x", "y", "z"};
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_TRUE(same_double(row[x + k], json_number(objects[0], names[k]))) << names[k];
            }
        }
    }
}

// The defaults, given or not, are the classic table.
TEST(OrbitOptions, DefaultsAreTheClassicTable) {
    const std::string table = suncoord_test::transcript_output("basic-1990")
                                  .substr(suncoord_test::prompt_bytes().size());
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--format=table", "--frame=classic", "--time=tt"},
          {"--jobs=3"}}) {
        std::vector<std::string> args = options;
        for (const char* answer : {"1990", "1", "1.0", "5", "10"}) {
            args.push_back(answer);
        }
        const ProgramRun run = run_program_text("", args);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(table, run.out);
    }
    // The dialogue takes the options too; given, they send the prompts to standard
    // error, and the table is unchanged.
    const ProgramRun dialogue = run_program_text(suncoord_test::transcript_input("basic-1990"),
                                                 {"--format=table", "--frame=classic"});
    EXPECT_EQ(table, dialogue.out);
    EXPECT_EQ(suncoord_test::prompt_bytes(), dialogue.err);
}

// --jd starts the table at a Julian Day: the same table as from the date.
TEST(OrbitOptions, StartAtAJulianDay) {
    const ProgramRun from_date = run_program_text("", {"2000", "1", "1.5", "4", "0.5"});
    const ProgramRun from_jd = run_program_text("", {"--jd=2451545", "4", "0.5"});
    EXPECT_EQ(0, from_jd.status);
    EXPECT_EQ(from_date.out, from_jd.out);
    const ProgramRun negative = run_program_text("", {"--jd", "-1.5e6", "1", "0"});
    EXPECT_EQ(0, negative.status) << negative.err;
    EXPECT_EQ(0u, negative.out.rfind("   -1500000.0 ", 0)) << negative.out;
}

// --velocity: the rates of the chosen frame, after the coordinates, in each
// format.
TEST(OrbitOptions, Velocity) {
    const ProgramRun csv =
        run_program_text("", {"--format=csv", "--velocity", "--frame=b1950", "--jd=2451545", "3",
                              "0.5"});
    EXPECT_EQ(0, csv.status) << csv.err;
    const std::vector<std::string> rows = lines_of(csv.out);
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ("jd_tt,x,y,z,vx,vy,vz", rows[0]);
    for (std::size_t i = 0; i < 3; ++i) {
        const double jd = 2451545.0 + 0.5 * static_cast<double>(i);
        const std::vector<double> numbers = csv_numbers(rows[1 + i]);
        ASSERT_EQ(7u, numbers.size());
        const suncoord::Vector3 v = suncoord::sun_velocity(jd, suncoord::Frame::b1950);
        EXPECT_TRUE(same_double(v.x, numbers[4]));
        EXPECT_TRUE(same_double(v.y, numbers[5]));
        EXPECT_TRUE(same_double(v.z, numbers[6]));
    }
    const ProgramRun json =
        run_program_text("", {"--format=json", "--velocity", "--jd=2451545", "1", "0"});
    const suncoord::Vector3 v = suncoord::sun_velocity(2451545.0, suncoord::Frame::classic);
    EXPECT_TRUE(same_double(v.x, json_number(json.out, "vx")));
    EXPECT_TRUE(same_double(v.z, json_number(json.out, "vz")));

    // The table gains three columns " %12.9f" after the classic four.
    const ProgramRun table = run_program_text("", {"--velocity", "2000", "1", "1.5", "2", "1"});
    const std::string classic = run_program_text("", {"2000", "1", "1.5", "2", "1"}).out;
    const std::vector<std::string> lines = lines_of(table.out);
    const std::vector<std::string> classic_lines = lines_of(classic);
    ASSERT_EQ(2u, lines.size());
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(classic_lines[i].size() + 39, lines[i].size());
        EXPECT_EQ(classic_lines[i], lines[i].substr(0, classic_lines[i].size()));
        char rates[64];
        const suncoord::Vector3 r =
            suncoord::sun_velocity(2451545.0 + static_cast<double>(i), suncoord::Frame::classic);
        std::snprintf(rates, sizeof rates, " %12.9f %12.9f %12.9f", r.x, r.y, r.z);
        EXPECT_EQ(rates, lines[i].substr(classic_lines[i].size()));
    }
}

// --time=ut: the Julian Days printed are UT; each line's coordinates are
// those of the TT table at UT + delta T.
TEST(OrbitOptions, UniversalTimeIsTheTtTableAtTheShiftedInstants) {
    for (const double start : {2451545.0, 2299160.5, 1721423.5, 2488069.5}) {
        SCOPED_TRACE(exact_text(start));
        const ProgramRun ut =
            run_program_text("", {"--time=ut", "--format=csv", "--jd=" + exact_text(start), "3",
                                  "1000"});
        EXPECT_EQ(0, ut.status) << ut.err;
        const std::vector<std::string> rows = lines_of(ut.out);
        ASSERT_EQ(4u, rows.size());
        for (std::size_t i = 0; i < 3; ++i) {
            const std::vector<double> line = csv_numbers(rows[1 + i]);
            const double jd_ut = start + 1000.0 * static_cast<double>(i);
            EXPECT_TRUE(same_double(jd_ut, line[0]));
            const double jd_tt = jd_ut + suncoord::delta_t(jd_ut) / 86400.0;
            EXPECT_NE(jd_ut, jd_tt);
            const ProgramRun tt =
                run_program_text("", {"--format=csv", "--jd=" + exact_text(jd_tt), "1", "0"});
            const std::vector<double> shifted = csv_numbers(lines_of(tt.out).at(1));
            EXPECT_TRUE(same_double(jd_tt, shifted[0]));
            for (std::size_t k = 1; k < 4; ++k) {
                EXPECT_TRUE(same_double(shifted[k], line[k])) << "line " << i << " column " << k;
            }
        }
    }
    // The start date is UT too: 2000 January 1.5 UT is JD 2451545.0 UT.
    const ProgramRun date =
        run_program_text("", {"--time=ut", "--format=csv", "2000", "1", "1.5", "1", "0"});
    const ProgramRun jd =
        run_program_text("", {"--time=ut", "--format=csv", "--jd=2451545", "1", "0"});
    EXPECT_EQ(jd.out, date.out);
}

// Values that are not numbers: CSV writes what strtod reads (nan, inf), JSON
// writes null.
TEST(OrbitOptions, NonFiniteValues) {
    // Line 2 is at JD 2e308, that is +infinity.
    const ProgramRun csv = run_program_text("", {"--format=csv", "--jd=0", "3", "1e308"});
    EXPECT_EQ(0, csv.status);
    const std::vector<std::string> rows = lines_of(csv.out);
    ASSERT_EQ(4u, rows.size());
    const std::vector<double> last = csv_numbers(rows[3]);
    EXPECT_TRUE(std::isinf(last[0]) && last[0] > 0);
    EXPECT_TRUE(std::isnan(last[1]));

    const ProgramRun json =
        run_program_text("", {"--format=json", "--velocity", "--jd=0", "3", "1e308"});
    const std::vector<std::string> objects = lines_of(json.out);
    ASSERT_EQ(3u, objects.size());
    EXPECT_NE(std::string::npos, objects[2].find("\"jd_tt\":null"));
    for (const std::string& object : objects) {
        EXPECT_EQ(std::string::npos, object.find("nan")) << object;
        EXPECT_EQ(std::string::npos, object.find("inf")) << object;
    }
}

// The bytes do not depend on the number of threads.
TEST(OrbitOptions, SameBytesAtEveryThreadCount) {
    for (const char* format : {"table", "csv"}) {
        SCOPED_TRACE(format);
        const std::vector<std::string> answers = {std::string("--format=") + format, "-4000", "1",
                                                  "1.5", "20011", "182.62"};
        std::vector<std::string> one = answers;
        one.push_back("--jobs=1");
        const ProgramRun single = run_program_text("", one);
        EXPECT_EQ(0, single.status);
        for (const char* jobs : {"--jobs=2", "--jobs=7"}) {
            std::vector<std::string> args = answers;
            args.push_back(jobs);
            const ProgramRun run = run_program_text("", args);
            EXPECT_EQ(0, run.status);
            EXPECT_TRUE(run.out == single.out) << jobs;
        }
    }
}
