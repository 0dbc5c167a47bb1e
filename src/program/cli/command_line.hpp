// SPDX-License-Identifier: MIT
// The command line: options, and the five answers given as arguments.
#ifndef SUNCOORD_PROGRAM_CLI_COMMAND_LINE_HPP
#define SUNCOORD_PROGRAM_CLI_COMMAND_LINE_HPP

#include <cstdint>
#include <string>

#include "program/dialogue/prompts.hpp"
#include "program/cli/options.hpp"
#include "program/request/parse.hpp"
#include "program/request/table_request.hpp"

namespace suncoord::program {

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
    TableOptions options;             // how the table is written, whichever action
    TableSpan span;                   // table: its lines; dialogue: the answers give them
    std::uint32_t given = 0;          // the options given: bit k for OptionId k
    bool quiet = false;               // --quiet: no warnings and no notes on standard error
    PromptEncoding encoding = PromptEncoding::shift_jis;
    int jobs = 0;                     // --jobs; 0: one per usable core
    bool progress = false;            // --progress: the progress line whatever the devices
    std::string error;                // usage_error: one line naming the fault
    RequestText text;                 // the options of the request and the answers as given

    // The table of the action `table`.
    TableRequest request() const { return TableRequest{span, options}; }
    // Whether the option was given.
    bool option_given(OptionId id) const;
    // Whether an option of the output (OptionRow::output: --format, --frame, --velocity,
    // --time) was given.
    bool output_options_given() const;
};

// Reads argv[1] .. argv[argc - 1]. Options come first or among the answers;
// "--" ends them, and an argument that is '-' followed by what C's strtod
// reads as a number ("-5", "-.5", "-1e5", "-0x1p3", "-inf", "-nan") is an
// answer, not an option. MONTH is 1 to 12. The first fault in the order of the arguments
// (options first, then YEAR, MONTH, DAY, LINES, STEP) is the one named, its
// value quoted (quoted()), so that the error is one line. An option of the table is
// checked by its field's parser where it stands; the request is read from the texts by
// parse_request, the options alone (for the dialogue) by parse_options, their faults
// worded as options (Wording::command_line).
CommandLine parse_command_line(int argc, const char* const* argv);

}  // namespace suncoord::program

#endif
