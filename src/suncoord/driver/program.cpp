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

const char* help_text() {
    return "Usage: suncoord [OPTION]...\n"
           "  or:  suncoord [OPTION]... YEAR MONTH DAY LINES STEP\n"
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
           "  --encoding=NAME  write the questions in NAME: shift_jis, utf-8 or\n"
           "                   euc-jp (default: the locale's character set at a\n"
           "                   terminal, shift_jis into a file or a pipe)\n"
           "  -h, --help       display this help and exit\n"
           "  -V, --version    output version information and exit\n"
           "  --               end of options (a negative YEAR may follow)\n"
           "\n"
           "Exit status:\n"
           "  0  the table is complete (or help or version shown)\n"
           "  1  the output could not be written\n"
           "  2  the command line was not accepted\n";
}

namespace {

int usage_failure(std::FILE* err, const CommandLine& line) {
    std::fprintf(err, "suncoord: %s\nTry 'suncoord --help' for more information.\n",
                 line.error.c_str());
    return EXIT_USAGE;
}

int print_text(std::FILE* out, std::FILE* err, const char* text) {
    errno = 0;
    if (std::fputs(text, out) < 0 || std::fflush(out) != 0 || std::ferror(out)) {
        return report_write_failure(err, errno);
    }
    return EXIT_OK;
}

int print_table(std::FILE* out, std::FILE* err, const CommandLine& line) {
    errno = 0;
    const bool ok = (line.line_count <= 0 ||
                     write_table_lines(out, julian_day_from_date(line.start), line.line_count,
                                       line.step)) &&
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
            return print_text(out, err, "suncoord " SUNCOORD_VERSION "\n");
        case Action::table:
            return print_table(out, err, line);
        case Action::dialogue:
            break;
    }
    const bool terminal = is_terminal(out);
    PromptEncoding encoding = PromptEncoding::shift_jis;
    if (line.encoding_given) {
        encoding = line.encoding;
    } else if (terminal) {
        encoding = locale_prompt_encoding();
    }
    return run_dialogue(in, out, err, DialogueSettings{prompts_in(encoding), terminal});
}

}  // namespace suncoord
