// SPDX-License-Identifier: MIT
// Every list of frame, format and time-scale names outside the tables that hold them
// (FRAME_TABLE, FORMAT_NAMES, TIME_SCALE_TABLE) names each of them: --help, the manual
// page, the documents, the Python stubs, docstrings and tests, the page, the same-bytes
// check's tables and the accuracy's references and report. A name that one of them lacks
// fails naming the file and the place to add it.
#include <gtest/gtest.h>

#include <cstddef>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "program/cli/options.hpp"
#include "program/request/formats.hpp"
#include "suncoord/frames.hpp"
#include "suncoord/time_scales.hpp"
#include "support/process.hpp"

namespace {

// Checks lists of names kept by hand in documents, stubs, scripts and tests against the names the
// program's own tables give. Each list is found by literal marker texts, cut out as a span of text
// and searched. The first test asks that every name of a table is in each such span, so a name
// added to a table fails here until the lists follow. The second goes the other way for four
// lists: each quoted name in them must be accepted by the program's parser. The kind of a list
// selects the table, the parser and the wording of a failure.
enum class Kind { frame, format, time_scale };

// Used in failure messages only. The last branch takes whatever is neither a frame nor a format,
// so another kind needs its own case here, in names_of and in the parser choice of the second
// test.
const char* kind_name(Kind kind) {
    return kind == Kind::frame ? "frame" : kind == Kind::format ? "format" : "time scale";
}

// The names of a table, in its order.
std::vector<std::string> names_of(Kind kind) {
    // Read from the tables at run time, not copied here, so a new row is looked for in every place
    // of its kind without a change to this function.
    std::vector<std::string> names;
    if (kind == Kind::frame) {
        for (std::size_t k = 0; k < suncoord::frame_count(); ++k) {
            names.emplace_back(suncoord::frame_name(suncoord::frame_at(k)));
        }
    } else if (kind == Kind::format) {
        for (const suncoord::program::FormatName& row : suncoord::program::FORMAT_NAMES) {
            names.emplace_back(row.name);
        }
    } else {
        for (std::size_t k = 0; k < suncoord::time_scale_count(); ++k) {
            names.emplace_back(suncoord::time_scale_name(suncoord::time_scale_at(k)));
        }
    }
    return names;
}

// The path is relative to the directory two levels above the test data, which is where src, docs,
// python and web are looked up.
std::string source_file(const std::string& path) {
    return suncoord_test::read_file(std::string(SUNCOORD_TEST_DATA) + "/../../" + path);
}

// The manual page with "\-" read as "-".
std::string manual_page() {
    std::string manual = source_file("man/suncoord.1");
    // Erasing one character at the match removes the backslash and leaves the hyphen, so the
    // search can go on from the same position. ".BI \-\-format=" becomes ".BI --format=", the
    // spelling that the markers in PLACES use.
    for (std::size_t at = manual.find("\\-"); at != std::string::npos;
         at = manual.find("\\-", at)) {
        manual.erase(at, 1);
    }
    return manual;
}

// A place that lists names: in `file`, the text from `begin` (the first after `after`,
// when given) to the first `end` after it; each name must appear there between `open`
// and `close`.
struct Place {
    // Also compared in text_of, where two paths get special treatment; any other is read from disk
    // as it stands.
    const char* file;  // as the message names it
    const char* what;  // where in it
    Kind kind;
    // Needed where the begin marker occurs more than once: "    time : str" is looked for in the
    // docstrings of both sun_xyz and table, and "def table(" moves the search to the second.
    const char* after;
    // The first occurrence counts, and the marker itself stays part of the text searched.
    const char* begin;
    // Left out of the text. When it does not occur after the begin marker, the text runs to the
    // end of the file.
    const char* end;
    // An empty string asks for the bare name as a whole word, and the closing text is then not
    // used.
    const char* open;
    const char* close;
};

// The markers are literal, spaces and line feeds included, so rewording a heading, a table row or
// a declaration named here means changing its entry too. For example, the --format row of
// docs/cli.md runs from its first cell to the line feed, and a format named csv must stand in it
// between backquotes. One file may have several entries, one for each list in it.
constexpr Place PLACES[] = {
    {"src/program/cli/options.hpp", "the help of --format (OPTION_TABLE)", Kind::format,
     nullptr, "--format=FORMAT", "\n  -", "", ""},
    {"src/program/cli/options.hpp", "the help of --time (OPTION_TABLE)", Kind::time_scale,
     nullptr, "--time=SCALE", "\n  -", "", ""},
    {"man/suncoord.1", "the paragraph of --format", Kind::format, nullptr, ".BI --format=",
     "\n.TP", "\n.B ", ""},
    {"man/suncoord.1", "the paragraph of --frame", Kind::frame, nullptr, ".BI --frame=", "\n.TP",
     "\n.B ", "\n"},
    {"man/suncoord.1", "the paragraph of --time", Kind::time_scale, nullptr, ".BI --time=",
     "\n.TP", "", ""},
    {"docs/cli.md", "the row of --format", Kind::format, nullptr, "| `--format=FORMAT` |", "\n",
     "`", "`"},
    {"docs/cli.md", "the row of --frame", Kind::frame, nullptr, "| `--frame=FRAME` |", "\n", "`",
     "`"},
    {"docs/cli.md", "the row of --time", Kind::time_scale, nullptr, "| `--time=SCALE` |", "\n",
     "`", "`"},
    {"docs/formats.md", "the ECSV header's frame", Kind::frame, nullptr, "- `frame`:", "\n- ",
     "`", "`"},
    {"docs/formats.md", "the ECSV header's time_scale", Kind::time_scale, nullptr,
     "- `time_scale`:", "\n- ", "`", "`"},
    {"docs/python.md", "the row of frames()", Kind::frame, nullptr, "| `frames()` |", "\n",
     "\"", "\""},
    {"docs/python.md", "the row of formats()", Kind::format, nullptr, "| `formats()` |", "\n",
     "\"", "\""},
    {"docs/python.md", "the row of time_scales()", Kind::time_scale, nullptr,
     "| `time_scales()` |", "\n", "\"", "\""},
    {"docs/python.md", "the row of table()", Kind::format, nullptr, "| `table(year,", "\n",
     "`\"", "\"`"},
    {"python/suncoord/__init__.pyi", "FrameName", Kind::frame, nullptr, "FrameName = Literal[",
     "]", "\"", "\""},
    {"python/suncoord/__init__.pyi", "FormatName", Kind::format, nullptr,
     "FormatName = Literal[", "]", "\"", "\""},
    {"python/suncoord/__init__.pyi", "TimeName", Kind::time_scale, nullptr,
     "TimeName = Literal[", "]", "\"", "\""},
    {"python/suncoord/__init__.py", "the docstring of sun_xyz, frame", Kind::frame,
     "def sun_xyz(", "    frame : str", "\n    velocity :", "\"", "\""},
    {"python/suncoord/__init__.py", "the docstring of sun_xyz, time", Kind::time_scale,
     "def sun_xyz(", "    time : str", "\n    velocity :", "\"", "\""},
    {"python/suncoord/__init__.py", "the docstring of table, format", Kind::format,
     "def table(", "    format : str", "\n    frame :", "\"", "\""},
    {"python/suncoord/__init__.py", "the docstring of table, time", Kind::time_scale,
     "def table(", "    time : str", "\n    jobs :", "\"", "\""},
    {"python/suncoord/__init__.py", "the docstring of frames()", Kind::frame, "def frames(",
     "\"\"\"", "\"\"\"", "\"", "\""},
    {"python/suncoord/__init__.py", "the docstring of formats()", Kind::format,
     "def formats(", "\"\"\"", "\"\"\"", "\"", "\""},
    {"python/suncoord/__init__.py", "the docstring of time_scales()", Kind::time_scale,
     "def time_scales(", "\"\"\"", "\"\"\"", "\"", "\""},
    {"include/suncoord/frames.hpp", "the comment of frame_name", Kind::frame, nullptr,
     "// frame_name:", "SUNCOORD_API", "\"", "\""},
    {"include/suncoord/time_scales.hpp", "the comment of time_scale_name", Kind::time_scale,
     nullptr, "// time_scale_name:", "SUNCOORD_API", "\"", "\""},
    {"docs/library.md", "the row of time_scales.hpp", Kind::time_scale, nullptr,
     "| `time_scales.hpp` |", "\n", "`", "`"},
    {"tests/python/conftest.py", "FRAMES", Kind::frame, nullptr, "FRAMES = (", ")", "\"", "\""},
    {"web/index.html", "the options of the select #time", Kind::time_scale, nullptr,
     "<select id=\"time\"", "</select>", "<option value=\"", "\""},
    {"web/app.js", "FORMATS, the page's label of each format", Kind::format, nullptr,
     "const FORMATS = {", "\n};", "\n  ", ": {"},
    {"web/tests/page.test.js", "the frames the page offers", Kind::frame, nullptr,
     "expect(frames).toEqual([", "]", "'", "'"},
    {"README.md", "the table of frames", Kind::frame, nullptr, "| `--frame=` | axes |", "\n\n",
     "`", "`"},
    {"docs/cli.md", "the paragraph of the frames", Kind::frame, nullptr, "The frames: ", "\n\n",
     "`", "`"},
    {"docs/formats.md", "the table of Frames", Kind::frame, nullptr, "| `--frame` | axes |",
     "\n\n", "`", "`"},
    {"docs/python.md", "the paragraph of the frames", Kind::frame, nullptr,
     "Frames (`frame=`):", "\n\n", "`", "`"},
    {"docs/python.md", "the table of each frame's accuracy", Kind::frame, nullptr,
     "| frame | max angle (\") |", "\n\n", "`", "`"},
    {"tests/program/far_date_rows_test.cpp", "the frames of the far dates' rows", Kind::frame,
     nullptr, "const char* const frames[] = {", "}", "\"", "\""},
    {"web/tests/agreement.test.js", "the frames of the far dates", Kind::frame, nullptr,
     "for (const frame of [", "]", "'", "'"},
    {".ci/same-bytes/tables.sh", "the frames of the same-bytes tables", Kind::frame, nullptr,
     "frames=\"", "\"", "", ""},
    {".ci/same-bytes/tables.sh", "the formats of the same-bytes tables", Kind::format, nullptr,
     "formats=\"", "\"", "", ""},
    {"tests/program/far_date_rows_test.cpp", "the formats of the far dates' rows",
     Kind::format, nullptr, "const char* const formats[] = {", "}", "\"", "\""},
    {"web/tests/split.test.js", "FORMATS, the formats of the split tables", Kind::format,
     nullptr, "const FORMATS = [", "]", "'", "'"},
    {"validation/validate.cpp", "FRAME_REFERENCES, each frame's reference", Kind::frame,
     nullptr, "constexpr FrameReference FRAME_REFERENCES[] = {", "\n};", "{\"", "\","},
    {"docs/accuracy.md", "the rows of Each frame (make accuracy writes them)", Kind::frame,
     nullptr, "## Each frame", "\n\n## ", "\n| `", "` |"},
};

std::string text_of(const Place& place) {
    // For options.hpp the text searched is what help_text() returns, not the source, so its
    // markers are those of the printed help: an option's text ends where the next line starts with
    // two spaces and a hyphen.
    const std::string file = std::string(place.file) == "man/suncoord.1"
                                 ? manual_page()
                                 : std::string(place.file) == "src/program/cli/options.hpp"
                                       ? std::string(suncoord::program::help_text())
                                       : source_file(place.file);
    std::size_t from = 0;
    if (place.after != nullptr) {
        from = file.find(place.after);
        // A missing marker gives an empty text, which the caller reports as a place not found.
        if (from == std::string::npos) {
            return "";
        }
    }
    const std::size_t begin = file.find(place.begin, from);
    if (begin == std::string::npos) {
        return "";
    }
    // The end is searched for past the whole begin marker, because the end can be contained in it:
    // a docstring opens and closes with the same three quotes, and the marker frames=" already
    // holds the quote that ends its list.
    const std::size_t start = begin + std::string(place.begin).size();
    const std::size_t end = file.find(place.end, start);
    // The begin marker is included and no entry has an empty one, so a place that was found never
    // gives an empty text.
    return file.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

TEST(NameLists, EveryPlaceNamesEveryName) {
    for (const Place& place : PLACES) {
        const std::string text = text_of(place);
        // This stops the test at the first place whose markers are gone, while a missing name
        // below is only recorded, so one run lists all the names lacking up to there.
        ASSERT_FALSE(text.empty()) << place.file << ": " << place.what << " (" << place.begin
                                   << ") is not found";
        for (const std::string& name : names_of(place.kind)) {
            const std::string spelt = place.open + name + place.close;
            // A bare name stands as a word: not inside another name.
            bool found = false;
            if (*place.open != '\0') {
                found = text.find(spelt) != std::string::npos;
            } else {
                // The hyphen and the underscore count as parts of a word, and csv is not found
                // inside ecsv. The $ alternative is needed for the last name of a list, since the
                // end marker after it has been cut off. The name goes into the pattern unescaped,
                // so it must hold no character special to a regular expression.
                const std::regex word("(^|[^A-Za-z0-9_-])" + name + "($|[^A-Za-z0-9_-])");
                found = std::regex_search(text, word);
            }
            EXPECT_TRUE(found) << place.file << ": " << place.what << " lacks the "
                               << kind_name(place.kind) << " '" << name << "'";
        }
    }
}

// The lists that give names to a parser (the stubs' Literals, the tests' own lists) name
// none that the program refuses.
TEST(NameLists, TheStubsAndTestsNameNoOther) {
    // These four lists are also in PLACES. An empty list would pass this test, having no name to
    // refuse, and fails the other one.
    const struct {
        const char* file;
        const char* begin;
        Kind kind;
    } lists[] = {
        {"python/suncoord/__init__.pyi", "FrameName = Literal[", Kind::frame},
        {"python/suncoord/__init__.pyi", "FormatName = Literal[", Kind::format},
        {"python/suncoord/__init__.pyi", "TimeName = Literal[", Kind::time_scale},
        {"tests/python/conftest.py", "FRAMES = (", Kind::frame},
    };
    for (const auto& list : lists) {
        const std::string file = source_file(list.file);
        const std::size_t begin = file.find(list.begin);
        ASSERT_NE(std::string::npos, begin) << list.file << ": " << list.begin;
        // The list ends at the first closing bracket or parenthesis, whichever comes first, so
        // neither may occur between its names. With none at all the count is still larger than
        // what remains, and the text runs to the end of the file.
        const std::string text = file.substr(begin, file.find_first_of("])", begin) - begin);
        // Only names in double quotes are seen. The pattern and the text are named variables
        // because the iterator refers to both while the loop runs.
        const std::regex quoted("\"([^\"]*)\"");
        for (std::sregex_iterator at(text.begin(), text.end(), quoted), end; at != end; ++at) {
            const std::string name = (*at)[1];
            bool known = false;
            // The parser itself decides, not a comparison with names_of. Only its return value
            // matters here; the variable passed to it is a place for the result, and its starting
            // value plays no part.
            if (list.kind == Kind::frame) {
                suncoord::Frame frame = suncoord::Frame::classic;
                known = suncoord::frame_from_name(name.c_str(), &frame);
            } else if (list.kind == Kind::format) {
                suncoord::program::OutputFormat format = suncoord::program::OutputFormat::table;
                known = suncoord::program::format_from_name(name.c_str(), &format);
            } else {
                suncoord::TimeScale scale = suncoord::TimeScale::tt;
                known = suncoord::time_scale_from_name(name.c_str(), &scale);
            }
            EXPECT_TRUE(known) << list.file << ": " << list.begin << " names '" << name
                               << "', which is no " << kind_name(list.kind) << " of the program";
        }
    }
}

}  // namespace
