/*
 * Turns a parsed command line into one run of the program and an exit status. run_main picks the
 * path from the action: a usage message, a fixed text, a table from the arguments, or the
 * dialogue. The first three return directly from the switch, and only the dialogue goes on to look
 * at the output device and choose how its prompts are encoded and written. The table path and the
 * dialogue take their options through the same table_output_of, so both understand them alike.
 */
#include "suncoord/driver/program.hpp"

#include <cerrno>

#include "suncoord/calendar/julian_day.hpp"
#include "suncoord/driver/command_line.hpp"
#include "suncoord/driver/dialogue.hpp"
#include "suncoord/driver/table.hpp"
#include "suncoord/driver/terminal.hpp"

#ifndef SUNCOORD_VERSION
#error "SUNCOORD_VERSION must name the project version"
#endif

namespace suncoord {

// Adjacent literals join into one string of static storage, so the caller never frees it. The
// option names, defaults, ranges and exit statuses are plain text here, tied to the code by
// nothing the compiler checks, so a change to the parser or to a status has to be repeated in this
// text.
const char* help_text() {
    return "Usage: suncoord [OPTION]...\n"
           "  or:  suncoord [OPTION]... YEAR MONTH DAY LINES STEP\n"
           "  or:  suncoord [OPTION]... --jd=JD LINES STEP\n"
           "Print a table of the Sun's geocentric rectangular equatorial coordinates\n"
           "X, Y, Z (astronomical units), one line per instant after its Julian Day.\n"
           "\n"
           "Without answers, ask five questions; with all five as arguments, print\n"
           "the table alone. The answers are:\n"
           "  YEAR   start year, an integer (astronomical: 0 is 1 BC)\n"
           "  MONTH  start month, an integer (1 for January to 12 for December)\n"
           "  DAY    start day of the month with a decimal fraction (1.5 is noon\n"
           "         of the first day)\n"
           "  LINES  number of table lines (arguments: 0 to 2147483647; the\n"
           "         dialogue reads at most 32767)\n"
           "  STEP   days between lines, with a decimal fraction (0 or negative\n"
           "         allowed)\n"
           "DAY and STEP may carry an exponent: 1.5e1, 1.5d1 and 1.5D1 are 15.\n"
           "Line i is for Julian Day JD0 + i * STEP; JD0 is that of the start date.\n"
           "\n"
           "Options:\n"
           "  --jd=JD          start at Julian Day JD instead of YEAR MONTH DAY\n"
           "  --format=FORMAT  table (the classic line, default), csv (a header\n"
           "                   line, then jd,x,y,z rows) or json (JSON Lines);\n"
           "                   csv and json write every number exactly\n"
           "  --frame=FRAME    classic (B1950.0 turned by the fixed rotation, close\n"
           "                   to J2000.0; default), b1950 (mean equator and\n"
           "                   equinox of B1950.0) or date (those of date)\n"
           "  --velocity       add dX/dt, dY/dt, dZ/dt in AU per day\n"
           "  --time=SCALE     tt (default): the Julian Days are Terrestrial Time;\n"
           "                   ut: the start and the Julian Day column are UT, and\n"
           "                   the theory is evaluated at UT + Delta T\n"
           "  --jobs=N         compute on N threads (default: every usable core);\n"
           "                   the output is the same for every N\n"
           "  --encoding=NAME  write the questions in NAME: shift_jis, utf-8 or\n"
           "                   euc-jp (default: the locale's character set at a\n"
           "                   terminal, shift_jis into a file or a pipe)\n"
           "  -h, --help       display this help and exit\n"
           "  -V, --version    output version information and exit\n"
           "  --               end of options: all that follows are answers\n"
           "\n"
           "Exit status:\n"
           "  0  the table is complete (or help or version shown)\n"
           "  1  the output could not be written\n"
           "  2  the command line was not accepted\n";
}

namespace {

int usage_failure(std::FILE* err, const CommandLine& line) {
    // The message goes to err only, which keeps out empty for a program reading the table from a
    // pipe. The parser's text is passed as an argument rather than as the format, so a percent
    // sign in it prints unchanged.
    std::fprintf(err, "suncoord: %s\nTry 'suncoord --help' for more information.\n",
                 line.error.c_str());
    return EXIT_USAGE;
}

int print_text(std::FILE* out, std::FILE* err, const char* text) {
    // errno starts at 0 so that a failure which sets only the stream's flag is not reported with a
    // stale reason. The flush is part of the test because a short text can fit whole in the
    // buffer, where fputs succeeds and a full disk shows up only when the bytes leave.
    errno = 0;
    if (std::fputs(text, out) < 0 || std::fflush(out) != 0 || std::ferror(out)) {
        return report_write_failure(err, errno);
    }
    return EXIT_OK;
}

// The table's options from the command line; jd0 and step still to set.
TableOutput table_output_of(const CommandLine& line) {
    // The initializers follow the field order of TableOutput: jd0, step, format, frame, velocity,
    // time. The two zeros are placeholders that print_table and run_dialogue overwrite before any
    // line is formatted.
    return TableOutput{0.0, 0.0, line.format, line.frame, line.velocity, line.time};
}

int print_table(std::FILE* out, std::FILE* err, const CommandLine& line) {
    TableOutput table = table_output_of(line);
    // With --jd the start is used as given and line.start is not read; otherwise the calendar date
    // supplies it. Either way jd0 is in the scale that --time names, since the conversion to TT
    // happens later, line by line.
    table.jd0 = line.jd_given ? line.jd0 : julian_day_from_date(line.start);
    table.step = line.step;
    errno = 0;
    // The order matters: the flush runs only after all lines were accepted, so errno still belongs
    // to the first failure when it is reported. A jobs value of 0 passes through and means one
    // thread per usable core.
    const bool ok = write_table_output(out, table, line.line_count, static_cast<int>(line.jobs)) &&
                    std::fflush(out) == 0 && !std::ferror(out);
    return ok ? EXIT_OK : report_write_failure(err, errno);
}

}  // namespace

int run_main(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err) {
    const CommandLine line = parse_command_line(argc, argv);
    switch (line.action) {
        case Action::usage_error:
            return usage_failure(err, line);
        case Action::help:
            return print_text(out, err, help_text());
        case Action::version:
            // The version is joined to its neighbours at compile time, so SUNCOORD_VERSION must
            // expand to a string literal.
            return print_text(out, err, "suncoord " SUNCOORD_VERSION "\n");
        case Action::table:
            return print_table(out, err, line);
        case Action::dialogue:
            break;
    }
    const PromptDevice device = prompt_device(out);
    const PromptStyle style =
        choose_prompt_style(line.encoding_given, line.encoding, device, locale_prompt_encoding);
    // device.terminal becomes end_line_at_end_of_input, so the closing line feed is added only at
    // a terminal and redirected output gets no extra byte.
    DialogueSettings settings{prompts_in(style.encoding), device.terminal, table_output_of(line),
                              static_cast<int>(line.jobs)};
    if (style.console) {
        // Outside a console, write_prompt keeps the default from DialogueSettings,
        // write_prompt_bytes.
        settings.write_prompt = style.utf16 ? write_console_utf16 : write_console_bytes;
    }
    return run_dialogue(in, out, err, settings);
}

}  // namespace suncoord
