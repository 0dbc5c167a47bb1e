// SPDX-License-Identifier: MIT
// Tables in UTC (--time=utc): the column jd_utc, the coordinates of the TT instant that
// ERFA gives for the UTC one, and one warning for a table that reaches before 1960, none
// with --quiet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.hpp"

using suncoord_test::ProgramRun;
using suncoord_test::run_program_text;

namespace {

// Everything after the first comma of each line: the coordinates of a CSV table.
std::string coordinates(const std::string& csv) {
    std::string out;
    std::size_t at = csv.find('\n') + 1;  // past the header
    while (at < csv.size()) {
        const std::size_t end = csv.find('\n', at);
        out += csv.substr(csv.find(',', at), end - csv.find(',', at)) + "\n";
        at = end + 1;
    }
    return out;
}

struct UtcCase {
    const char* utc_jd;  // Julian Day in UTC (ERFA's quasi Julian Day on a leap-second day)
    const char* tt_jd;   // the same instant in TT: pyerfa utctai then taitt, tt1 + tt2
};

// pyerfa 2.0.0.1: erfa.taitt(*erfa.utctai(jd, 0.0)), summed to one double.
const UtcCase UTC_CASES[] = {
    {"2457754.5", "2457754.500800741"},          // 2017 Jan 1.0: 37 + 32.184 s
    {"2457754.499994213", "2457754.500794954"},  // 2016 Dec 31 23:59:60.5
    {"2441317.5", "2441317.5004882407"},          // 1972 Jan 1.0: 10 + 32.184 s
    {"2438761.5", "2438761.5004134737"},          // 1965 Jan 1.0: 3.54013 + 32.184 s
    {"2462867.75", "2462867.750800741"},         // 2031 Jan 1.25, after the table: 37 s
};

}  // namespace

TEST(UtcTable, TheCoordinatesAreThoseOfErfasTtInstant) {
    for (const UtcCase& c : UTC_CASES) {
        SCOPED_TRACE(c.utc_jd);
        const ProgramRun utc = run_program_text(
            "", {"--time=utc", "--format=csv", std::string("--jd=") + c.utc_jd, "1", "0"});
        const ProgramRun tt =
            run_program_text("", {"--format=csv", std::string("--jd=") + c.tt_jd, "1", "0"});
        ASSERT_EQ(0, utc.status);
        ASSERT_EQ(0, tt.status);
        EXPECT_EQ("", utc.err);
        EXPECT_EQ(0u, utc.out.rfind(std::string("jd_utc,x,y,z\n") + c.utc_jd + ",", 0));
        EXPECT_EQ(coordinates(tt.out), coordinates(utc.out));
    }
}

TEST(UtcTable, OneWarningBefore1960NoneWithQuiet) {
    struct Case {
        std::vector<std::string> args;
        const char* warning;  // "" for none
    };
    const Case cases[] = {
        {{"--time=utc", "1959", "12", "31.5", "3", "0.25"},
         "suncoord: warning: JD 2436934.0 (1959 December 31.5) is before 1960 January 1, "
         "when UTC began; UTC is taken as UT1 there\n"},
        {{"--time=utc", "1960", "1", "2.0", "3", "-0.75"},
         "suncoord: warning: JD 2436934.0 (1959 December 31.5) is before 1960 January 1, "
         "when UTC began; UTC is taken as UT1 there\n"},
        {{"--time=utc", "1960", "1", "1.0", "3", "1"}, ""},
        {{"--time=ut", "1959", "12", "31.5", "3", "0.25"}, ""},
        {{"1959", "12", "31.5", "3", "0.25"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        const ProgramRun run = run_program_text("", c.args);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(c.warning, run.err);
        std::vector<std::string> quiet = c.args;
        quiet.insert(quiet.begin(), "-q");
        const ProgramRun quiet_run = run_program_text("", quiet);
        EXPECT_EQ(0, quiet_run.status);
        EXPECT_EQ("", quiet_run.err);
        EXPECT_TRUE(quiet_run.out == run.out);
    }
}

// Before 1960 a table in UTC is the table in UT1, line for line.
TEST(UtcTable, Before1960TheTableIsTheUt1One) {
    const ProgramRun utc = run_program_text("", {"-q", "--time=utc", "1900", "1", "1", "5", "7.25"});
    const ProgramRun ut = run_program_text("", {"--time=ut", "1900", "1", "1", "5", "7.25"});
    EXPECT_EQ(0, utc.status);
    EXPECT_FALSE(utc.out.empty());
    EXPECT_TRUE(utc.out == ut.out);
}
