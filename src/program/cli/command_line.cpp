// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/cli/command_line.hpp"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "program/cli/options.hpp"
#include "program/request/parse.hpp"
#include "program/request/quote.hpp"
#include "suncoord/engine/engine.hpp"
#include "suncoord/format/decimal_reading.hpp"

namespace suncoord::program {

namespace {

// Turns argv into a CommandLine: an action, the option values and the texts of a table request, or
// one usage error. parse_command_line walks the arguments once, collecting plain answers in a list
// and passing each option row to apply_option, which records it in the given bits and stores its
// value. Only after the walk does it choose between the dated form (--start and its companions),
// the --jd form, five plain answers, or no answers, since that choice needs the full set of
// options. The forms that describe a table end in read_request, which parses the collected texts
// together.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// An argument that stands for an answer although it begins with '-': a '-' followed by
// what C's strtod reads as a number in the C locale ("-5", "-.5", "-1e5", "-0x1p3",
// "-inf", "-nan"), so that it is checked as the answer it is meant to be.
bool is_negative_number(const char* arg) {
    // The number reader gets the text after the '-', and strtod rules accept leading blanks and a
    // sign of their own. Without these tests "--5" or "- 5" would pass as a number. A lone "-" is
    // refused here too, and the caller handles it.
    if (arg[0] != '-' || arg[1] == '\0' || arg[1] == '-' || arg[1] == '+' || is_blank(arg[1])) {
        return false;
    }
    double value = 0.0;
    // Only whether something was read matters; the value is dropped, and the answer is parsed
    // later from its text.
    return detail::read_c_number(arg + 1, value) != 0;
}

CommandLine usage_error(const std::string& message) {
    // Starts from a fresh CommandLine, so whatever earlier arguments had set is not carried into
    // the error result.
    CommandLine line;
    line.action = Action::usage_error;
    line.error = message;
    return line;
}

// The value of a field, checked where its option stands, so that the first fault in the
// order of the arguments is the one named; the text is kept for parse_request.
bool check_field(Field field, const char* value, const char*& text, std::string& fault) {
    if (const std::optional<Fault> refused = check_answer(field, value)) {
        fault = fault_message(*refused, Wording::command_line);
        return false;
    }
    // Keeps the pointer, not a copy, so the argv strings must outlive the use of the stored text.
    text = value;
    return true;
}

// The request of the texts, or the usage error of its first fault.
void read_request(CommandLine& line) {
    const Parsed<TableRequest> parsed = parse_request(line.text);
    if (!parsed) {
        // Changes the line in place, so unlike usage_error the options gathered so far stay in it.
        line.action = Action::usage_error;
        line.error = fault_message(*parsed.fault, Wording::command_line);
        return;
    }
    line.span = parsed.value.span;
    line.options = parsed.value.options;
    line.action = Action::table;
}

// Applies one option of the table, with its value (nullptr for one that takes none);
// fault names what is wrong.
bool apply_option(const OptionRow& option, const char* value, CommandLine& line,
                  std::string& fault) {
    const std::string name = option.name;
    // One bit per OptionId, so each id must stay below 32. The bit tells an option that was given
    // from one left at its default, and repeating an option sets the same bit while the later
    // value replaces the earlier.
    line.given |= std::uint32_t{1} << static_cast<unsigned>(option.id);
    switch (option.id) {
        case OptionId::help:
            line.action = Action::help;
            return true;
        case OptionId::version:
            line.action = Action::version;
            return true;
        case OptionId::quiet:
            line.quiet = true;
            return true;
        case OptionId::progress:
            line.progress = true;
            return true;
        case OptionId::velocity:
            line.text.velocity = true;
            return true;
        case OptionId::date_column:
            line.text.date_column = true;
            return true;
        case OptionId::encoding:
            if (!encoding_from_name(value, line.encoding)) {
                std::string names;
                for (const EncodingName& known : ENCODING_NAMES) {
                    // The separator is empty before the first name, so the list reads "a, b" with
                    // no leading comma.
                    names += names.empty() ? "" : ", ";
                    names += known.name;
                }
                fault = "unknown encoding " + quoted(value) + " (use " + names + ")";
                return false;
            }
            return true;
        case OptionId::format:
            return check_field(Field::format, value, line.text.format, fault);
        case OptionId::frame:
            return check_field(Field::frame, value, line.text.frame, fault);
        case OptionId::time:
            return check_field(Field::time, value, line.text.time, fault);
        case OptionId::start:
            // The start, stop, lines and step texts are stored unchecked; any of them selects the
            // dated form, where read_request parses them together.
            line.text.start = value;
            return true;
        case OptionId::stop:
            line.text.stop = value;
            return true;
        case OptionId::lines:
            line.text.lines = value;
            return true;
        case OptionId::step:
            line.text.step = value;
            return true;
        case OptionId::jd:
            return check_field(Field::jd, value, line.text.jd, fault);
        case OptionId::jobs: {
            std::int64_t jobs = 0;
            // The range is enforced before the cast to int below: 0 is refused, and so is anything
            // above MAX_JOBS.
            if (!parse_strict_integer(value, 1, detail::MAX_JOBS, jobs)) {
                fault = "invalid --jobs " + quoted(value) + ": a whole number from 1 to " +
                        std::to_string(detail::MAX_JOBS) + " is needed";
                return false;
            }
            line.jobs = static_cast<int>(jobs);
            return true;
        }
    }
    // Reached only by an id that no case handles, because every case returns.
    fault = "option " + quoted(name) + " is not known";
    return false;
}

}  // namespace

bool CommandLine::option_given(OptionId id) const {
    // The shift binds tighter than the '&', so this reads (given >> id) & 1: with given 0b1000, id
    // 3 yields 1 and id 2 yields 0.
    return (given >> static_cast<unsigned>(id) & 1u) != 0;
}

bool CommandLine::output_options_given() const {
    for (const OptionRow& row : OPTION_TABLE) {
        if (row.output && option_given(row.id)) {
            return true;
        }
    }
    return false;
}

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine line;
    std::vector<const char*> answers;
    bool options_ended = false;
    for (int k = 1; k < argc; ++k) {
        const char* arg = argv[k];
        // An empty argument and a lone "-" count as answers, as does everything after the first
        // "--", even a second "--".
        if (options_ended || arg[0] != '-' || arg[1] == '\0' || is_negative_number(arg)) {
            answers.push_back(arg);
            continue;
        }
        if (std::strcmp(arg, "--") == 0) {
            options_ended = true;
            continue;
        }
        // --name=VALUE, --name VALUE, --name, or a short option.
        const char* equals = std::strchr(arg, '=');
        // Cuts at the first '=', so "--stop=a=b" has the name "--stop" and the value "a=b".
        const std::string name = equals != nullptr ? std::string(arg, equals) : std::string(arg);
        const OptionRow* option = find_short_option(arg);
        if (option == nullptr && arg[1] == '-') {
            option = find_long_option(name);
        }
        if (option == nullptr) {
            return usage_error("unknown option " + quoted(arg));
        }
        const char* value = nullptr;
        if (option->value_name == nullptr) {
            if (equals != nullptr) {
                return usage_error("option " + quoted(name) + " takes no value");
            }
        } else if (equals != nullptr) {
            // "--name=" yields an empty text rather than a missing value, so the next argument is
            // not consumed.
            value = equals + 1;
        } else if (k + 1 < argc) {
            // Takes the next argument whatever it looks like, even one beginning with '-', and
            // advances k so that it is not read again as an option or answer.
            value = argv[++k];
        } else {
            return usage_error("option " + quoted(name) + " needs a value");
        }
        std::string fault;
        if (!apply_option(*option, value, line, fault)) {
            return usage_error(fault);
        }
        // Stops at once, so later arguments are never examined, while a fault in an earlier one
        // has already been returned.
        if (line.action == Action::help || line.action == Action::version) {
            return line;
        }
    }
    // Each option's value was checked where it stands: what is left is the date column's.
    if (const Parsed<TableOptions> options = parse_options(line.text); !options) {
        return usage_error(fault_message(*options.fault, Wording::command_line));
    }
    const bool dated = line.option_given(OptionId::start) || line.option_given(OptionId::stop) ||
                       line.option_given(OptionId::lines) || line.option_given(OptionId::step);
    if (dated) {
        // --stop, --lines or --step alone also lands here and is refused for lack of --start.
        if (!line.option_given(OptionId::start)) {
            return usage_error(fault_message(Fault{Field::start, FaultKind::needs_start, ""},
                                             Wording::command_line));
        }
        if (line.option_given(OptionId::jd)) {
            Fault both{Field::start, FaultKind::both_given, ""};
            both.other = Field::jd;
            return usage_error(fault_message(both, Wording::command_line));
        }
        if (!answers.empty()) {
            return usage_error("--start and the answers YEAR MONTH DAY LINES STEP are both given");
        }
        read_request(line);
        return line;
    }
    if (line.option_given(OptionId::jd)) {
        // --jd replaces the three date answers, leaving only LINES and STEP.
        if (answers.size() != 2) {
            return usage_error(std::to_string(answers.size()) + " answer" +
                               (answers.size() == 1 ? "" : "s") +
                               " given after --jd: LINES STEP are two");
        }
        line.text.lines = answers[0];
        line.text.step = answers[1];
        read_request(line);
        return line;
    }
    if (answers.empty()) {
        // The value is taken without a test because the same texts parsed successfully above and
        // have not changed since. The action keeps its initial setting.
        line.options = parse_options(line.text).value;
        return line;
    }
    if (answers.size() != 5) {
        return usage_error(std::to_string(answers.size()) + " answer" +
                           (answers.size() == 1 ? "" : "s") +
                           " given: YEAR MONTH DAY LINES STEP are five");
    }
    line.text.year = answers[0];
    line.text.month = answers[1];
    line.text.day = answers[2];
    line.text.lines = answers[3];
    line.text.step = answers[4];
    read_request(line);
    return line;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
