// The command line: options, and the five answers given as arguments.
#ifndef SUNCOORD_DRIVER_COMMAND_LINE_HPP
#define SUNCOORD_DRIVER_COMMAND_LINE_HPP

#include <cstdint>
#include <string>

#include "suncoord/calendar/julian_day.hpp"
#include "suncoord/driver/prompts.hpp"
#include "suncoord/frames/frame.hpp"
#include "suncoord/engine/engine.hpp"

namespace suncoord {

// What the command line asks the program to do.
enum class Action {
    dialogue,     // no answers given: ask the five questions
    table,        // YEAR MONTH DAY LINES STEP given: print the table alone
    help,         // --help
    version,      // --version
    usage_error,  // anything the program cannot accept; see `error`
};

// --format: the classic table line, CSV with a header, or JSON Lines.
enum class OutputFormat { table, csv, json };

// --time: the time scale of the start date, --jd and the Julian Day column.
enum class TimeScale { tt, ut };

struct CommandLine {
    Action action = Action::dialogue;
    bool encoding_given = false;                      // --encoding was given
    PromptEncoding encoding = PromptEncoding::shift_jis;
    OutputFormat format = OutputFormat::table;
    Frame frame = Frame::classic;                     // --frame
    bool velocity = false;                            // --velocity
    TimeScale time = TimeScale::tt;
    unsigned jobs = 0;                                // --jobs; 0: one per usable core
    bool jd_given = false;                            // --jd: LINES STEP follow
    double jd0 = 0.0;                                 // --jd, days
    CalendarDate start{};          // YEAR MONTH DAY
    std::int64_t line_count = 0;   // LINES, 0 to 2147483647
    double step = 0.0;             // STEP, days
    std::string error;             // usage_error: one line naming the fault
};


// Reads argv[1] .. argv[argc - 1]. Options come first or among the answers;
// "--" ends them, and an argument that begins with '-' and then a digit or
// a point is an answer (a negative number), not an option.
CommandLine parse_command_line(int argc, const char* const* argv);

// A whole argument as an integer: an optional sign, then decimal digits and
// nothing else, within [min, max]. False otherwise (value unchanged).
bool parse_strict_integer(const char* text, std::int64_t min, std::int64_t max,
                          std::int64_t& value);

// A whole argument as a real number of the dialogue's grammar (optional
// sign, digits with an optional point, an optional exponent introduced by
// e, E, d or D), nothing before or after it, and finite. False otherwise
// (value unchanged).
bool parse_strict_real(const char* text, double& value);

}  // namespace suncoord

#endif
