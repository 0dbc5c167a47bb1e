// SPDX-License-Identifier: MIT
// The dated form on the command line: --start with --stop or --lines, --step with a unit.
// Its tables are those of --jd at the Julian Day that ERFA's cal2jd gives the date, with
// the step's double; its faults are one line and exit status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.hpp"

using suncoord_test::ProgramRun;
using suncoord_test::run_program_text;

namespace {

struct SameTable {
    std::vector<std::string> dated;
    std::vector<std::string> classic;  // the same table by --jd (2025-03-20 is JD 2460754.5)
};

const SameTable SAME_TABLES[] = {
    {{"--time=utc", "--start=2025-03-20T00:00Z", "--stop=2025-03-21T00:00Z", "--step=1h",
      "--format=csv"},
     {"--time=utc", "--format=csv", "--jd=2460754.5", "25", "0.041666666666666664"}},
    {{"--start=2025-03-20T00:00Z", "--stop=2025-03-21T00:00Z", "--step=1h", "--format=csv"},
     {"--time=utc", "--format=csv", "--jd=2460754.5", "25", "0.041666666666666664"}},
    {{"--start=2025-03-20", "--lines=4", "--step=10min"},
     {"--jd=2460754.5", "4", "0.006944444444444444"}},
    {{"--start=2025-03-20", "--stop=2025-03-25"}, {"--jd=2460754.5", "6", "1"}},
    {{"--time=ut", "--format=json", "--velocity", "--start=2025-03-20T12:00", "--lines=3",
      "--step=0.5"},
     {"--time=ut", "--format=json", "--velocity", "--jd=2460755", "3", "0.5"}},
    {{"--start", "-0500-03-01", "--lines", "2", "--step", "30s"},
     {"--jd=1538497.5", "2", "0.00034722222222222224"}},
};

const char* const TRY_HELP = "Try 'suncoord --help' for more information.\n";

struct Refused {
    std::vector<std::string> args;
    const char* fault;
};

const Refused REFUSED[] = {
    {{"--start=2025-02-30", "--lines=1"},
     "invalid --start '2025-02-30': February 2025 has 28 days"},
    {{"--start=2025-03-21", "--stop=2025-03-20"}, "--stop is before --start"},
    {{"--start=2025-03-20", "--stop=2025-03-21", "--lines=3"}, "--lines and --stop are both given"},
    {{"--start=2025-03-20"}, "--start needs --stop or --lines"},
    {{"--stop=2025-03-20"}, "--stop, --lines and --step need --start"},
    {{"--step=1h", "2000", "1", "1", "1", "1"}, "--stop, --lines and --step need --start"},
    {{"--start=2025-03-20", "--lines=1", "2000", "1", "1", "1", "1"},
     "--start and the answers YEAR MONTH DAY LINES STEP are both given"},
    {{"--start=2025-03-20", "--jd=2451545", "1", "1"}, "--start and --jd are both given"},
    {{"--time=tt", "--start=2025-03-20T00:00Z", "--lines=1"},
     "invalid --start '2025-03-20T00:00Z': a Z (UTC) is refused with --time=tt"},
    {{"--start=2016-12-30T23:59:60Z", "--lines=1"},
     "invalid --start '2016-12-30T23:59:60Z': 2016 December 30 has no leap second"},
    {{"--start=2025-03-20", "--lines=1", "--step=1w"},
     "invalid --step '1w': a number with a unit d, h, min or s (a bare number is days) is needed"},
};

}  // namespace

TEST(DatedForm, TheTableIsThatOfItsJulianDay) {
    for (const SameTable& c : SAME_TABLES) {
        SCOPED_TRACE(c.dated[0] + " " + c.dated[1]);
        const ProgramRun dated = run_program_text("", c.dated);
        const ProgramRun classic = run_program_text("", c.classic);
        EXPECT_EQ(0, dated.status);
        EXPECT_EQ(classic.err, dated.err);
        EXPECT_FALSE(dated.out.empty());
        EXPECT_TRUE(dated.out == classic.out);
    }
}

// The leap second of 2016 December 31 is a line of its own in UTC, counted over the
// day's 86401 s (ERFA's dtf2d: JD 2457754.499988426 for 23:59:60).
TEST(DatedForm, ALeapSecondIsALine) {
    const ProgramRun run = run_program_text(
        "", {"--format=csv", "--start=2016-12-31T23:59:60Z", "--lines=1"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(0u, run.out.rfind("jd_utc,x,y,z\n2457754.499988426,", 0));
}

TEST(DatedForm, FaultsAreOneLineAndStatus2) {
    for (const Refused& c : REFUSED) {
        SCOPED_TRACE(c.fault);
        const ProgramRun run = run_program_text("", c.args);
        EXPECT_EQ(2, run.status);
        EXPECT_EQ("", run.out);
        EXPECT_EQ(std::string("suncoord: ") + c.fault + "\n" + TRY_HELP, run.err);
    }
}
