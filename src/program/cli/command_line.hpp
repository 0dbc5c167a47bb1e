// SPDX-License-Identifier: MIT
// The command line: options, and the five answers given as arguments.
#ifndef SUNCOORD_PROGRAM_CLI_COMMAND_LINE_HPP
#define SUNCOORD_PROGRAM_CLI_COMMAND_LINE_HPP

#include <cstdint>
#include <string>

#include "program/dialogue/prompts.hpp"
#include "program/output/table_description.hpp"

namespace suncoord {

// What the command line asks the program to do.
enum class Action {
    dialogue,     // no answers given: ask the five questions
    table,        // YEAR MONTH DAY LINES STEP given: print the table alone
    help,         // --help
    version,      // --version
    usage_error,  // anything the program cannot accept; see `error`
};


struct CommandLine {
    Action action = Action::dialogue;
    TableDescription table;                 // table: complete; dialogue: the options, the dates
                                     // to come from the answers
    bool output_options_given = false;  // --format, --frame, --velocity or --time given
    bool encoding_given = false;     // --encoding was given
    bool quiet = false;              // --quiet: no warnings and no notes on standard error
    PromptEncoding encoding = PromptEncoding::shift_jis;
    int jobs = 0;                    // --jobs; 0: one per usable core
    bool progress = false;           // --progress: the progress line whatever the devices
    std::string error;               // usage_error: one line naming the fault
};

// Reads argv[1] .. argv[argc - 1]. Options come first or among the answers;
// "--" ends them, and an argument that is '-' followed by what C's strtod
// reads as a number ("-5", "-.5", "-1e5", "-0x1p3", "-inf", "-nan") is an
// answer, not an option. MONTH is 1 to 12. The first fault in the order of the arguments
// (options first, then YEAR, MONTH, DAY, LINES, STEP) is the one named, its
// value quoted (quoted()), so that the error is one line.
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
