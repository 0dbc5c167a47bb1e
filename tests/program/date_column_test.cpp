// SPDX-License-Identifier: MIT
// --date-column: the program's tables with the instant after the Julian Day. Each date
// is ERFA's (pyerfa 2.0.0.1, erfa.d2dtf(scale, 3, jd, 0.0)) for the Julian Day the line
// prints; the rest of each line is the same bytes as the table without the option. The
// table format refuses it, as the request refuses its other faults.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "program/request/parse.hpp"
#include "support/run_program.hpp"

using suncoord_test::ProgramRun;
using suncoord_test::run_program_text;

namespace {

// One run of the program and the dates expected from it. The number of dates is also the number of
// records that the output must hold, so it has to agree with --lines in the arguments.
struct DatedTable {
    std::vector<std::string> args;   // the table, without --date-column
    const char* format;              // csv, ecsv or json
    const char* column;              // the date column's name
    std::vector<const char*> dates;  // ERFA's, one per line
};

// The column is named after the time scale of the request: date_utc, date_ut, and date_tt where no
// --time is given. Each row needs at least two arguments, since the test puts the first two in its
// trace message.
const DatedTable TABLES[] = {
    // Across the leap second of 2016 December 31, every half second.
    {{"--time=utc", "--start=2016-12-31T23:59:59Z", "--lines=6", "--step=0.5s"},
     "csv",
     "date_utc",
     {"2016-12-31T23:59:59.000", "2016-12-31T23:59:59.500", "2016-12-31T23:59:60.000",
      "2016-12-31T23:59:60.500", "2017-01-01T00:00:00.000", "2017-01-01T00:00:00.500"}},
    {{"--time=utc", "--start=2016-12-31T23:59:59Z", "--lines=6", "--step=0.5s", "--velocity"},
     "json",
     "date_utc",
     {"2016-12-31T23:59:59.000", "2016-12-31T23:59:59.500", "2016-12-31T23:59:60.000",
      "2016-12-31T23:59:60.500", "2017-01-01T00:00:00.000", "2017-01-01T00:00:00.500"}},
    {{"--start=2025-03-20T09:01:25.5", "--lines=3", "--step=10min"},
     "ecsv",
     "date_tt",
     {"2025-03-20T09:01:25.500", "2025-03-20T09:11:25.500", "2025-03-20T09:21:25.500"}},
    {{"--time=ut", "--start=-0500-03-01T06:00", "--lines=1"},
     "json",
     "date_ut",
     {"-0500-03-01T06:00:00.000"}},
};

// The line feed stays on each piece, so comparing two pieces also compares how the lines end.
// "a\nb\n" gives "a\n" and "b\n".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at + 1));
        at = end + 1;
    }
    return lines;
}

// The line with the date field taken out, and the date; false when the line lacks it.
bool take_date(const std::string& format, const std::string& column, std::string& line,
               std::string& date) {
    // In JSON the field is found by its name, and the key takes in the opening quote, so a null
    // date counts as lacking. Otherwise the key is the first comma, which makes the date the
    // second field whatever the column is called.
    const std::string key = format == "json" ? ",\"" + column + "\":\"" : ",";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) {
        return false;
    }
    const std::size_t from = at + key.size();
    const std::size_t end = line.find(format == "json" ? '"' : ',', from);
    date = line.substr(from, end - from);
    // Takes out one separator with the field so that the rest joins up again. In
    // "jd_tt,date_tt,x,y,z" the commas are at 5 and 13, and erasing 8 characters from 5 leaves
    // "jd_tt,x,y,z". In JSON the closing quote goes too, hence the 1.
    line.erase(at, end + (format == "json" ? 1 : 0) - at);
    return true;
}

}  // namespace

TEST(DateColumn, ErfasDatesAfterTheJulianDayTheRestUnchanged) {
    for (const DatedTable& table : TABLES) {
        // The two runs differ in --date-column alone, so whatever remains different after the date
        // is taken out was caused by that option.
        std::vector<std::string> plain_args = table.args;
        plain_args.push_back(std::string("--format=") + table.format);
        std::vector<std::string> dated_args = plain_args;
        dated_args.push_back("--date-column");
        SCOPED_TRACE(table.args[0] + " " + table.args[1] + " " + table.format);
        const ProgramRun plain = run_program_text("", plain_args);
        const ProgramRun dated = run_program_text("", dated_args);
        ASSERT_EQ(0, plain.status);
        ASSERT_EQ(0, dated.status);
        EXPECT_EQ(plain.err, dated.err);
        const std::vector<std::string> want = lines_of(plain.out);
        std::vector<std::string> got = lines_of(dated.out);
        const std::string format = table.format;
        if (format == "ecsv") {
            // The ECSV header names the column, with its type, right after the Julian
            // Day's; without that line it is the header of the table without the option.
            std::size_t jd_line = 0;
            while (jd_line < got.size() &&
                   got[jd_line].rfind("# - {name: jd_tt, unit: d, datatype: float64", 0) != 0) {
                ++jd_line;
            }
            // Covers both the search that found nothing, where jd_line equals the size, and a
            // Julian Day line with no line after it.
            ASSERT_LT(jd_line + 1, got.size());
            EXPECT_EQ(0u, got[jd_line + 1].rfind(std::string("# - {name: ") + table.column +
                                                     ", datatype: string, description: '",
                                                 0))
                << got[jd_line + 1];
            // Once the extra line is gone, the two outputs match index for index, which the
            // comparisons below depend on.
            got.erase(got.begin() + static_cast<std::ptrdiff_t>(jd_line) + 1);
        }
        ASSERT_EQ(want.size(), got.size());
        std::size_t first = 0;
        // Header comments must be identical. JSON records do not begin with '#', so the loop ends
        // at once for them.
        while (first < got.size() && got[first][0] == '#') {
            EXPECT_EQ(want[first], got[first]);
            ++first;
        }
        if (format != "json") {
            std::string date;
            // The row of column names has the same shape as a record, so the same helper takes the
            // column name out of it. ECSV goes through as "csv", since its rows are separated by
            // commas too.
            ASSERT_TRUE(take_date("csv", table.column, got[first], date));
            EXPECT_EQ(table.column, date);
            EXPECT_EQ(want[first], got[first]);
            ++first;
        }
        ASSERT_EQ(table.dates.size(), got.size() - first);
        for (std::size_t k = 0; k < table.dates.size(); ++k) {
            std::string date;
            // A copy, because take_date changes its argument and the failure message below shows
            // the line as it was printed.
            std::string line = got[first + k];
            ASSERT_TRUE(take_date(format == "json" ? "json" : "csv", table.column, line, date))
                << got[first + k];
            EXPECT_EQ(table.dates[k], date);
            EXPECT_EQ(want[first + k], line);
        }
    }
}

TEST(DateColumn, FarDatesWithoutCoordinatesKeepTheirDate) {
    // 5.4e9 days after 2000 January 1.5: 36961 cycles of 400 years (146097 days) and
    // 108783 days, 2297 November 2 plus 14784400 years.
    const ProgramRun csv =
        run_program_text("", {"-q", "--format=csv", "--date-column", "--jd=5402451545", "1", "0"});
    EXPECT_EQ(0, csv.status);
    // The year has more than four digits and is written with a sign, here a plus. The coordinates
    // are nan, yet the run succeeds and the date is kept.
    EXPECT_EQ("jd_tt,date_tt,x,y,z\n5402451545.0,+14786697-11-02T12:00:00.000,nan,nan,nan\n",
              csv.out);
}

TEST(DateColumn, NoDateBeyondTheYearsOfNineDigits) {
    // The Julian Day is printed, the date field left empty (CSV) or null (JSON).
    const ProgramRun csv =
        run_program_text("", {"-q", "--format=csv", "--date-column", "--jd=1e300", "1", "0"});
    EXPECT_EQ(0, csv.status);
    // The empty field keeps its place between two commas, so the record still has the five fields
    // that the header names.
    EXPECT_EQ("jd_tt,date_tt,x,y,z\n1.0e+300,,nan,nan,nan\n", csv.out);
    // -1e12 days is about 2.7 thousand million years of 365.2425 days, a year of ten digits.
    const ProgramRun json =
        run_program_text("", {"-q", "--format=json", "--date-column", "--jd=-1e12", "1", "0"});
    EXPECT_EQ(0, json.status);
    // Only the start of the record is checked, up to the key of x. The null stands without quotes,
    // so it cannot be taken for a date in text.
    EXPECT_EQ(0u, json.out.rfind("{\"jd_tt\":-1.0e+12,\"date_tt\":null,\"x\":", 0))
        << json.out;
}

TEST(DateColumn, RefusedWithTheTableFormat) {
    const std::string refusal =
        "suncoord: --date-column is refused with --format=table (use csv, json, ecsv)\n"
        "Try 'suncoord --help' for more information.\n";
    // The first row names no format, which shows that the table is the default and is refused like
    // an explicit one. In the last row the option comes after the format, so the order does not
    // matter.
    const std::vector<std::vector<std::string>> refused = {
        {"--date-column"},
        {"--date-column", "--format=table", "2025", "3", "20", "2", "1"},
        {"--format=table", "--start=2025-03-20", "--lines=2", "--date-column"},
    };
    for (const std::vector<std::string>& args : refused) {
        // The answers on standard input would let a dialogue run to its end. Since standard error
        // must equal the refusal exactly, the program has to refuse before it writes a single
        // prompt.
        const ProgramRun run = run_program_text("2025\n3\n20\n2\n1\n", args);
        EXPECT_EQ(2, run.status);
        EXPECT_EQ("", run.out);
        EXPECT_EQ(refusal, run.err);
    }
    const ProgramRun given_value = run_program_text("", {"--date-column=yes"});
    EXPECT_EQ(2, given_value.status);
    EXPECT_EQ("suncoord: option '--date-column' takes no value\n"
              "Try 'suncoord --help' for more information.\n",
              given_value.err);
}

TEST(DateColumn, ValidateWordsTheRefusalForEachDoor) {
    suncoord::program::TableRequest request;
    request.span.start = suncoord::program::TableStart::date(2025, 3, 20);
    request.span.count = 1;
    request.span.step = 1.0;
    // The format is left at its default, the table, so this option alone makes an otherwise good
    // request refusable.
    request.options.date_column = true;
    // The result says what is wrong without fixing the words: the same fault is put into text
    // twice below, once with the option's spelling and once with the field's name.
    const std::optional<suncoord::program::Fault> fault = suncoord::program::validate(request);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ("--date-column is refused with --format=table (use csv, json, ecsv)",
              suncoord::program::fault_message(*fault, suncoord::program::Wording::command_line));
    EXPECT_EQ("date_column is refused with format 'table' (use csv, json, ecsv)",
              suncoord::program::fault_message(*fault, suncoord::program::Wording::field));
    for (const suncoord::program::OutputFormat format :
         {suncoord::program::OutputFormat::csv, suncoord::program::OutputFormat::json, suncoord::program::OutputFormat::ecsv}) {
        // Nothing but the format changes from the refused request, so accepting it now shows that
        // the format was the whole reason.
        request.options.format = format;
        EXPECT_FALSE(suncoord::program::validate(request).has_value());
    }
}
