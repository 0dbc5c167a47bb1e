// SPDX-License-Identifier: MIT
// Every relative link of every Markdown file of the source tree names a file or folder
// that exists: [text](path), ![alt](path) and [label]: path, outside code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.hpp"

namespace {

namespace fs = std::filesystem;

// Root of the walk, two levels above the test data folder. Links that begin with '/' are resolved
// from here too.
const fs::path SOURCE = fs::path(SUNCOORD_TEST_DATA) / ".." / "..";

// A build tree, whatever its name: this test's own (which may be a folder of the source
// tree, `out/` or `cmake-build-debug/`), and any other that CMake configured there.
bool is_build_tree(const fs::path& folder) {
    std::error_code error;
    return fs::equivalent(folder, fs::path(SUNCOORD_BINARY_DIR), error) ||
           fs::exists(folder / "CMakeCache.txt", error);
}

// The Markdown files of the tree, without build trees, hidden folders and npm's.
std::vector<fs::path> markdown_files() {
    std::vector<fs::path> files;
    fs::recursive_directory_iterator it(SOURCE), end;
    for (; it != end; ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() &&
            (name[0] == '.' || name == "node_modules" || is_build_tree(it->path()))) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".md") {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A line without its code spans (`...`).
std::string without_code_spans(const std::string& line) {
    std::string text;
    bool in_code = false;
    for (const char c : line) {
        if (c == '`') {
            in_code = !in_code;
        } else if (!in_code) {
            text += c;
        }
    }
    return text;
}

// The link targets of a Markdown text outside fenced code blocks.
std::vector<std::string> link_targets(const std::string& markdown) {
    std::vector<std::string> targets;
    std::istringstream lines(markdown);
    std::string raw;
    bool fenced = false;
    while (std::getline(lines, raw)) {
        const std::size_t first = raw.find_first_not_of(' ');
        if (first != std::string::npos && raw.compare(first, 3, "```") == 0) {
            // Only the three backticks are compared, so an opening line with a language name
            // toggles the state as well.
            fenced = !fenced;
            continue;
        }
        if (fenced) {
            continue;
        }
        // Leading blanks are never dropped, so `first`, found in the raw line, is at most
        // line.size() and line[first] stays a valid read.
        const std::string line = without_code_spans(raw);
        // [label]: target
        if (first != std::string::npos && line[first] == '[') {
            const std::size_t close = line.find("]:", first);
            // A second '[' before "]:" means the line began with something else. In "[a](b) [c]:
            // d" it stands at 7, before the "]:" at 9, so this is no definition; with no second
            // '[' find gives npos, which is above any position.
            if (close != std::string::npos && line.find('[', first + 1) > close) {
                std::istringstream rest(line.substr(close + 2));
                std::string target;
                // Extraction stops at a blank, which drops a title. With nothing after the colon
                // the target is empty, and is_relative turns it down.
                rest >> target;
                targets.push_back(target);
            }
        }
        // [text](target) and ![alt](target)
        for (std::size_t at = line.find("]("); at != std::string::npos;
             at = line.find("](", at + 2)) {
            // For "[cli](cli.md)" at is 4 and close is 12, so six characters from position 6 are
            // taken: "cli.md".
            const std::size_t close = line.find(')', at + 2);
            if (close == std::string::npos) {
                break;
            }
            std::string target = line.substr(at + 2, close - at - 2);
            target = target.substr(0, target.find(' '));  // a title after the target
            // One character cannot be both '<' and '>', so the size is at least 2 here and the
            // subtraction below cannot wrap.
            if (!target.empty() && target.front() == '<' && target.back() == '>') {
                target = target.substr(1, target.size() - 2);
            }
            targets.push_back(target);
        }
    }
    return targets;
}

// Whether a target is relative: no scheme, not only a fragment.
bool is_relative(const std::string& target) {
    if (target.empty() || target[0] == '#') {
        return false;
    }
    const std::size_t colon = target.find(':');
    const std::size_t slash = target.find('/');
    return colon == std::string::npos || (slash != std::string::npos && slash < colon);
}

TEST(DocumentLinks, EveryRelativeLinkResolves) {
    const std::vector<fs::path> files = markdown_files();
    // Keeps the test from passing on an almost empty walk, as a wrong root would give.
    ASSERT_GE(files.size(), 10u) << "the Markdown files of " << SOURCE;
    int checked = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        for (const std::string& target : link_targets(text.str())) {
            if (!is_relative(target)) {
                continue;
            }
            // is_relative has turned down empty targets and a leading '#', so path has at least
            // one character and path[0] can be read.
            const std::string path = target.substr(0, target.find('#'));
            // The slash is cut off because joining an absolute path would replace SOURCE instead
            // of extending it.
            const fs::path resolved = path[0] == '/' ? SOURCE / path.substr(1)
                                                     : file.parent_path() / path;
            EXPECT_TRUE(fs::exists(resolved))
                << fs::relative(file, SOURCE).string() << " links to " << target
                << ", which is not there";
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

// The files read are the source tree's: none of this build's tree (here in the source
// tree, the installed copies of the docs among its files), whatever its folder's name.
TEST(DocumentLinks, ReadsNoFileOfABuildTree) {
    const std::vector<fs::path> files = markdown_files();
    const fs::path binary = fs::weakly_canonical(fs::path(SUNCOORD_BINARY_DIR));
    bool readme = false;
    for (const fs::path& file : files) {
        const fs::path path = fs::weakly_canonical(file);
        const auto [end, ignored] = std::mismatch(binary.begin(), binary.end(), path.begin(),
                                                  path.end());
        EXPECT_NE(binary.end(), end) << path.string() << " is in the build tree";
        readme = readme || path == fs::weakly_canonical(SOURCE / "README.md");
    }
    EXPECT_TRUE(readme);
    // A folder that CMake configured, by its cache, whatever its name; no source folder.
    const suncoord_test::ScratchDirectory scratch;
    const fs::path out = fs::path(scratch.file("out"));
    fs::create_directories(out);
    EXPECT_FALSE(is_build_tree(out));
    std::ofstream(out / "CMakeCache.txt") << "# CMake cache\n";
    EXPECT_TRUE(is_build_tree(out));
    EXPECT_TRUE(is_build_tree(fs::path(SUNCOORD_BINARY_DIR)));
    EXPECT_FALSE(is_build_tree(SOURCE / "docs"));
    EXPECT_FALSE(is_build_tree(SOURCE));
}

// The reader of links itself, on the forms it must see and those it must leave.
TEST(DocumentLinks, ReadsTheLinksOfEveryForm) {
    const std::string markdown =
        "See [cli](cli.md), ![plot](accuracy.png \"title\") and [site](https://example.org).\n"
        "[ref]: formats.md\n"
        "`[not](code.md)` and [anchor](#here) and [both](python.md#table)\n"
        "```\n"
        "[fenced](fenced.md)\n"
        "```\n";
    // The web address and "#here" are expected too: link_targets collects without judging, and
    // is_relative sorts them out later.
    const std::vector<std::string> expected = {"cli.md",   "accuracy.png", "https://example.org",
                                               "formats.md", "#here",      "python.md#table"};
    EXPECT_EQ(expected, link_targets(markdown));
    EXPECT_TRUE(is_relative("cli.md"));
    EXPECT_TRUE(is_relative("../docs/a:b.md"));
    EXPECT_FALSE(is_relative("https://example.org"));
    EXPECT_FALSE(is_relative("mailto:someone@example.org"));
    EXPECT_FALSE(is_relative("#here"));
}

}  // namespace
