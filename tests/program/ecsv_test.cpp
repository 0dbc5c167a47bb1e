// SPDX-License-Identifier: MIT
// --format=ecsv: the CSV rows after a header that says what they are (ECSV 1.0): the
// columns with their units, the frame as the command line named it, the time scale, the
// theory, the version and the span of known accuracy. The reading by astropy and pandas
// is tested in tests/readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/table_text.hpp"

using suncoord_test::ProgramRun;
using suncoord_test::run_program_text;

namespace {

using suncoord_test::lines_of;

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines) {
        if (l == line) {
            return true;
        }
    }
    return false;
}

struct EcsvCase {
    std::vector<std::string> options;
    const char* frame;       // the meta line's frame
    const char* time_scale;  // tt or ut
    std::vector<std::string> columns;  // the datatype lines, in order
};

const std::string JD_TT = "# - {name: jd_tt, unit: d, datatype: float64, description: ";
const std::string JD_UT = "# - {name: jd_ut, unit: d, datatype: float64, description: ";
const std::string X = "# - {name: x, unit: AU, datatype: float64, description: ";
const std::string Y = "# - {name: y, unit: AU, datatype: float64, description: ";
const std::string Z = "# - {name: z, unit: AU, datatype: float64, description: ";
const std::string VX = "# - {name: vx, unit: AU / d, datatype: float64, description: ";
const std::string VY = "# - {name: vy, unit: AU / d, datatype: float64, description: ";
const std::string VZ = "# - {name: vz, unit: AU / d, datatype: float64, description: ";

const EcsvCase ECSV_CASES[] = {
    {{}, "classic", "tt", {JD_TT, X, Y, Z}},
    {{"--frame=j2000"}, "j2000", "tt", {JD_TT, X, Y, Z}},
    {{"--frame=ecliptic-j2000", "--velocity"}, "ecliptic-j2000", "tt", {JD_TT, X, Y, Z, VX, VY, VZ}},
    {{"--frame=b1950", "--time=ut"}, "b1950", "ut", {JD_UT, X, Y, Z}},
    {{"--frame=date", "--time=ut", "--velocity"}, "date", "ut", {JD_UT, X, Y, Z, VX, VY, VZ}},
};

}  // namespace

// The header, then the CSV of the same options byte for byte.
TEST(Ecsv, HeaderThenTheCsvRows) {
    for (const EcsvCase& c : ECSV_CASES) {
        SCOPED_TRACE(c.frame);
        std::vector<std::string> args = c.options;
        for (const char* answer : {"--jd=2451545", "3", "0.5"}) {
            args.push_back(answer);
        }
        std::vector<std::string> ecsv_args = args;
        ecsv_args.insert(ecsv_args.begin(), "--format=ecsv");
        std::vector<std::string> csv_args = args;
        csv_args.insert(csv_args.begin(), "--format=csv");
        const ProgramRun ecsv = run_program_text("", ecsv_args);
        const ProgramRun csv = run_program_text("", csv_args);
        EXPECT_EQ(0, ecsv.status) << ecsv.err;
        EXPECT_EQ("", ecsv.err);

        const std::size_t body = ecsv.out.find("\njd_");
        ASSERT_NE(std::string::npos, body);
        EXPECT_EQ(csv.out, ecsv.out.substr(body + 1));
        const std::vector<std::string> header = lines_of(ecsv.out.substr(0, body + 1));
        ASSERT_GE(header.size(), 4u);
        EXPECT_EQ("# %ECSV 1.0", header[0]);
        EXPECT_EQ("# ---", header[1]);
        for (const std::string& line : header) {
            EXPECT_EQ(0u, line.rfind("# ", 0)) << line;
        }
        EXPECT_TRUE(has_line(header, "# delimiter: ','"));
        // The columns in the order of the CSV header, each with its unit.
        std::size_t at = 0;
        while (at < header.size() && header[at] != "# datatype:") {
            ++at;
        }
        ASSERT_LT(at + c.columns.size(), header.size());
        for (std::size_t k = 0; k < c.columns.size(); ++k) {
            EXPECT_EQ(0u, header[at + 1 + k].rfind(c.columns[k], 0)) << header[at + 1 + k];
        }
        EXPECT_EQ("# meta:", header[at + 1 + c.columns.size()]);
        EXPECT_TRUE(has_line(header, std::string("#   frame: ") + c.frame));
        EXPECT_TRUE(has_line(header, std::string("#   time_scale: ") + c.time_scale));
        EXPECT_TRUE(has_line(header, std::string("#   suncoord_version: '") +
                                         SUNCOORD_PROJECT_VERSION + "'"));
        EXPECT_TRUE(has_line(header, "#     jd_from: 2378496.5"));
        EXPECT_TRUE(has_line(header, "#     jd_to: 2524593.5"));
        // The frame's own figures over 1800-2200, as docs/accuracy.md measures them: 0.623"
        // and 0.207" RMS in J2000.0 and its ecliptic, 0.766" and 0.294" in B1950.0, 2.305"
        // and 1.012" in the frame of date against the IAU 2006 precession.
        const std::string frame = c.frame;
        const bool of_date = frame == "date";
        const bool b1950 = frame == "b1950";
        EXPECT_TRUE(has_line(header, of_date ? "#     max_error_arcsec: 2.31"
                                     : b1950 ? "#     max_error_arcsec: 0.77"
                                             : "#     max_error_arcsec: 0.62"));
        EXPECT_TRUE(has_line(header, of_date ? "#     rms_error_arcsec: 1.01"
                                     : b1950 ? "#     rms_error_arcsec: 0.29"
                                             : "#     rms_error_arcsec: 0.21"));
        bool reference = false;
        for (const std::string& line : header) {
            if (line.rfind("#     reference: ", 0) == 0) {
                reference = true;
                EXPECT_NE(std::string::npos, line.find(of_date ? "eraPmat06"
                                                       : b1950 ? "B1950.0 by eraPmat76"
                                                               : "J2000.0"))
                    << line;
            }
        }
        EXPECT_TRUE(reference);
    }
}

// A table without lines is the header alone.
TEST(Ecsv, NoLinesTheHeaderAlone) {
    const ProgramRun run = run_program_text("", {"--format=ecsv", "2000", "1", "1.5", "0", "1"});
    EXPECT_EQ(0, run.status);
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("jd_tt,x,y,z", lines.back());
    EXPECT_EQ("# %ECSV 1.0", lines.front());
}
