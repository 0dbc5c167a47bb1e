// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/cli/options.hpp"

#include <cstring>

#include "program/output/accuracy_span.hpp"
#include "suncoord/frames.hpp"

namespace suncoord::program {

namespace {

// Column of the help texts of the options.
constexpr std::size_t HELP_COLUMN = 19;

// Appends text at the help column, its first line after `used` columns.
void append_help(std::string& out, std::size_t used, const char* text) {
    out.append(used < HELP_COLUMN ? HELP_COLUMN - used : 1, ' ');
    for (const char* at = text; *at != '\0'; ++at) {
        out += *at;
        // Only a line feed with text after it is followed by the indent, so a help text that ends
        // in one leaves no trailing blanks.
        if (*at == '\n' && at[1] != '\0') {
            out.append(HELP_COLUMN, ' ');
        }
    }
    // The padding has put at least one blank into `out`, so back() is valid even for an empty
    // text. Every entry thus ends in exactly the line feed the next one starts after.
    if (out.back() != '\n') {
        out += '\n';
    }
}

// text cut at blanks into lines of at most `width` characters; the lines after the first
// begin with `indent` blanks.
std::string wrapped(const std::string& text, std::size_t first_width, std::size_t width,
                    std::size_t indent) {
    // Greedy filling: `used` counts the characters on the current line without its indent, so a
    // later line can reach indent + width columns.
    std::string out;
    std::size_t line_width = first_width;
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        end = end == std::string::npos ? text.size() : end;
        const std::size_t word = end - at;
        // The 1 is the blank that would join the word to the line. With 55 used of 60, a word of 4
        // fits (55 + 1 + 4 = 60) and one of 5 goes to the next line. At `used` 0 no break is made,
        // so a word longer than the line stands whole on its own line.
        if (used > 0 && used + 1 + word > line_width) {
            out += '\n';
            out.append(indent, ' ');
            used = 0;
            line_width = width;
        } else if (used > 0) {
            out += ' ';
            ++used;
        }
        out.append(text, at, word);
        used += word;
        // Steps over the blank; after the last word this is size + 1, which ends the loop.
        at = end + 1;
    }
    return out;
}

// The help of --frame: one entry per row of the frame table.
std::string frame_help() {
    std::string text = "the axes of X, Y, Z and of the rates:";
    for (std::size_t k = 0; k < frame_count(); ++k) {
        const Frame frame = frame_at(k);
        std::string entry = std::string(frame_name(frame)) + ": " + frame_description(frame);
        // Row 0 of the frame table is labelled the default whatever it holds, so reordering that
        // table changes what the help claims.
        if (k == 0) {
            entry += " (default)";
        }
        // Continuation lines of an entry are indented two more columns.
        text += '\n';
        // The first line may take 60 characters, later ones 58 after their 2 blanks. append_help
        // then puts 19 columns before each, so that no wrapped line passes column 79.
        text += wrapped(entry, 79 - HELP_COLUMN, 79 - HELP_COLUMN - 2, 2);
    }
    return text;
}

// The span where the theory's error is known, from the constants the warning uses.
std::string accuracy_help() {
    const std::string text =
        std::string("Accuracy: the theory's error is known for ") + ACCURACY_SPAN_NAME + " (JD " +
        julian_day_text(ACCURACY_SPAN_FIRST_JD) + " to " + julian_day_text(ACCURACY_SPAN_LAST_JD) +
        "): at most " + accuracy_figure_text(frame_accuracy(Frame::classic).max_arcsec) +
        "\" (RMS " + accuracy_figure_text(frame_accuracy(Frame::classic).rms_arcsec) +
        "\") against ERFA. A table that leaves that span is printed all the same, with one "
        "warning on standard error naming its first date outside.";
    // wrapped() adds no final line feed, so it is added here; the text that follows in make_help
    // opens with another, which gives the blank line.
    return wrapped(text, 72, 72, 0) + "\n";
}

std::string make_help() {
    std::string text =
        "Usage: suncoord [OPTION]... --start=DATE --stop=DATE|--lines=N [--step=STEP]\n"
        "  or:  suncoord [OPTION]...\n"
        "  or:  suncoord [OPTION]... YEAR MONTH DAY LINES STEP\n"
        "  or:  suncoord [OPTION]... --jd=JD LINES STEP\n"
        "Print a table of the Sun's geocentric rectangular equatorial coordinates\n"
        "X, Y, Z (astronomical units), one line per instant after its Julian Day.\n"
        "\n"
        "From dates and times as clocks give them, hour by hour in UTC, as CSV\n"
        "with each line's date and time after its Julian Day:\n"
        "  suncoord --time=utc --start=2025-03-20T00:00Z --stop=2025-03-21T00:00Z \\\n"
        "           --step=1h --format=csv --date-column\n"
        "The dates of --start and --stop are ISO 8601 in the proleptic Gregorian\n"
        "calendar; the classic YEAR MONTH DAY keeps the Julian calendar before\n"
        "1582 October 15. --start mixes with no answers and no --jd.\n"
        "\n"
        "Without answers, ask five questions; with all five as arguments, print\n"
        "the table alone. The answers are:\n"
        "  YEAR   start year, an integer (astronomical: 0 is 1 BC)\n"
        "  MONTH  start month, 1 for January to 12 for December (the dialogue\n"
        "         also reads others: 13 is January of the next year)\n"
        "  DAY    start day of the month with a decimal fraction (1.5 is noon\n"
        "         of the first day)\n"
        "  LINES  number of table lines (arguments: 0 to 2147483647; the\n"
        "         dialogue reads at most 32767)\n"
        "  STEP   days between lines, with a decimal fraction (0 or negative\n"
        "         allowed)\n"
        "DAY and STEP may carry an exponent: 1.5e1, 1.5d1 and 1.5D1 are 15.\n"
        "Line i is for Julian Day JD0 + i * STEP; JD0 is that of the start date.\n"
        "\n"
        "Columns: the Julian Day in days (d), of Terrestrial Time (jd_tt), of\n"
        "Universal Time with --time=ut (jd_ut) or of UTC with --time=utc (jd_utc);\n"
        "with --date-column, after it, its date and time in ISO 8601 (date_tt,\n"
        "date_ut, date_utc); x, y, z in astronomical units (AU); with --velocity\n"
        "their rates vx, vy, vz in AU per day (AU/d).\n"
        "\n"
        "Options:\n";
    // Kept in a local because the loop passes its c_str() on; the string has to outlive every
    // append_help call.
    const std::string frames = frame_help();
    for (const OptionRow& row : OPTION_TABLE) {
        // Each entry's left part is built apart from `text`, so that its size is the column
        // reached, which append_help needs for the padding.
        std::string names = "  ";
        if (row.short_name != 0) {
            names += '-';
            names += row.short_name;
            names += ", ";
        }
        names += row.name;
        if (row.value_name != nullptr) {
            names += '=';
            names += row.value_name;
        }
        text += names;
        // A row with a null help gets the frame list, whichever option it is; in the table only
        // --frame has one.
        append_help(text, names.size(), row.help != nullptr ? row.help : frames.c_str());
    }
    // "--" has no row in OPTION_TABLE, so its entry is written and aligned by hand; a change of
    // HELP_COLUMN must be repeated here.
    text +=
        "  --               end of options: all that follows are answers\n"
        "\n";
    text += accuracy_help();
    text +=
        "\n"
        "Exit status:\n"
        "  0  the table is complete (or help or version shown)\n"
        "  1  the output could not be written, the answers could not be read,\n"
        "     or memory ran out\n"
        "  2  the command line was not accepted\n";
    return text;
}

}  // namespace

const OptionRow* find_long_option(const std::string& name) {
    // The whole name has to match, dashes included: "--form" does not find --format. The pointer
    // returned is into the constant table, so it stays valid and is not to be freed.
    for (const OptionRow& row : OPTION_TABLE) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

const OptionRow* find_short_option(const char* arg) {
    // Accepts exactly a dash and one character, so "-hq" is not split into -h and -q. The tests
    // run left to right, and arg[2] is read only once arg[1] is known not to be the terminating
    // NUL.
    if (arg[0] != '-' || arg[1] == '\0' || arg[2] != '\0') {
        return nullptr;
    }
    for (const OptionRow& row : OPTION_TABLE) {
        if (row.short_name != 0 && row.short_name == arg[1]) {
            return &row;
        }
    }
    return nullptr;
}

const char* help_text() {
    // Built at the first call and kept, so later calls return the same pointer, valid until static
    // objects are destroyed at exit.
    static const std::string text = make_help();
    return text.c_str();
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
