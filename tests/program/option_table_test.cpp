// SPDX-License-Identifier: MIT
// The option table and the frame table are the one source of the parser, --help and the
// manual page: every row is accepted by the parser, listed by --help and described in
// the manual page, and the manual page describes no option that the table lacks.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "program/cli/command_line.hpp"
#include "program/cli/options.hpp"
#include "suncoord/internal.hpp"
#include "support/exact.hpp"
#include "support/process.hpp"
#include "support/run_program.hpp"

namespace {

using suncoord_test::run_program_text;

// The manual page with "\-" read as "-".
std::string manual_page() {
    std::string manual =
        suncoord_test::read_file(std::string(SUNCOORD_TEST_DATA) + "/../../man/suncoord.1");
    for (std::size_t at = manual.find("\\-"); at != std::string::npos;
         at = manual.find("\\-", at)) {
        manual.erase(at, 1);
    }
    return manual;
}

// The section of the manual page from ".SH name" to the next ".SH".
std::string section(const std::string& manual, const std::string& name) {
    const std::size_t start = manual.find(".SH " + name + "\n");
    EXPECT_NE(std::string::npos, start) << name;
    const std::size_t end = manual.find("\n.SH ", start + 1);
    return manual.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(OptionTable, EveryRowIsParsedListedAndDocumented) {
    const std::string help = suncoord::program::help_text();
    const std::string options = section(manual_page(), "OPTIONS");
    std::set<std::string> names;
    for (const suncoord::program::OptionRow& row : suncoord::program::OPTION_TABLE) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "listed twice";
        EXPECT_NE(std::string::npos,
                  help.find(row.short_name != 0 ? std::string(", ") + row.name
                                                : std::string("  ") + row.name));
        // The manual page's paragraph of the option: ".TP" and the name.
        EXPECT_NE(std::string::npos, options.find(row.name)) << "not in the manual page";
        // The parser knows it: with no value where one is needed it says so, and it never
        // calls it unknown.
        const suncoord_test::ProgramRun run = run_program_text("", {row.name});
        EXPECT_EQ(std::string::npos, run.err.find("unknown option")) << run.err;
        if (row.value_name != nullptr) {
            EXPECT_NE(std::string::npos, run.err.find("needs a value")) << run.err;
            EXPECT_NE(std::string::npos, help.find(std::string(row.name) + "=" + row.value_name));
        }
        if (row.short_name != 0) {
            const std::string short_form = std::string("-") + row.short_name;
            EXPECT_NE(std::string::npos, help.find(short_form + ", " + row.name));
            const suncoord_test::ProgramRun same = run_program_text("", {short_form});
            const suncoord_test::ProgramRun by_name = run_program_text("", {row.name});
            EXPECT_EQ(by_name.out, same.out);
            EXPECT_EQ(by_name.status, same.status);
        }
    }
    // Every option the manual page describes (a paragraph ".TP" then ".B --name" or
    // ".BI --name=") is a row of the table.
    const std::regex paragraph("\\.TP\\n\\.B[IR]? (--[a-z-]+)");
    for (std::sregex_iterator at(options.begin(), options.end(), paragraph), end; at != end;
         ++at) {
        const std::string name = (*at)[1];
        if (name == "--") {
            continue;
        }
        EXPECT_EQ(1u, names.count(name)) << name << " is in the manual page, not the table";
    }
}

TEST(FrameTable, EveryFrameIsNamedDescribedAndGivesItsOwnCoordinates) {
    const std::string help = suncoord::program::help_text();
    const std::string manual = manual_page();
    std::set<std::string> names;
    ASSERT_EQ(suncoord::detail::FRAME_COUNT, suncoord::frame_count());
    for (std::size_t k = 0; k < suncoord::frame_count(); ++k) {
        const suncoord::Frame frame = suncoord::frame_at(k);
        const std::string name = suncoord::frame_name(frame);
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.insert(name).second) << "named twice";
        suncoord::Frame back = suncoord::Frame::date;
        ASSERT_TRUE(suncoord::frame_from_name(name.c_str(), &back));
        EXPECT_EQ(frame, back);
        EXPECT_GT(std::strlen(suncoord::frame_description(frame)), 20u);
        EXPECT_NE(std::string::npos, help.find(name + ": ")) << "not in --help";
        EXPECT_NE(std::string::npos, manual.find(".B " + name + "\n")) << "not in the manual page";
        // --frame=NAME gives the coordinates and rates of that frame, bit for bit.
        const suncoord_test::ProgramRun run = run_program_text(
            "", {"--frame=" + name, "--format=csv", "--velocity", "--jd=2451545.25", "1", "0"});
        ASSERT_EQ(0, run.status) << run.err;
        const std::string row = run.out.substr(run.out.find('\n') + 1);
        std::vector<double> numbers;
        for (std::size_t at = 0; at < row.size();) {
            const std::size_t end = row.find_first_of(",\n", at);
            numbers.push_back(suncoord_test::to_double(row.substr(at, end - at)));
            at = end + 1;
        }
        ASSERT_EQ(7u, numbers.size());
        const suncoord::Vector3 p = suncoord::sun_coordinates(2451545.25, frame);
        const suncoord::Vector3 v = suncoord::sun_velocity(2451545.25, frame);
        EXPECT_TRUE(suncoord_test::same_double(p.x, numbers[1]));
        EXPECT_TRUE(suncoord_test::same_double(p.y, numbers[2]));
        EXPECT_TRUE(suncoord_test::same_double(p.z, numbers[3]));
        EXPECT_TRUE(suncoord_test::same_double(v.x, numbers[4]));
        EXPECT_TRUE(suncoord_test::same_double(v.y, numbers[5]));
        EXPECT_TRUE(suncoord_test::same_double(v.z, numbers[6]));
    }
    // Names outside the table are refused, and the refusal lists the table's names.
    const suncoord_test::ProgramRun refused =
        run_program_text("", {"--frame=J2000", "2000", "1", "1.5", "1", "1"});
    EXPECT_EQ(2, refused.status);
    for (const std::string& name : names) {
        EXPECT_NE(std::string::npos, refused.err.find(name)) << name;
    }
}

}  // namespace
