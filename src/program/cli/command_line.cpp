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

namespace suncoord {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// An argument that stands for an answer although it begins with '-': a '-' followed by
// what C's strtod reads as a number in the C locale ("-5", "-.5", "-1e5", "-0x1p3",
// "-inf", "-nan"), so that it is checked as the answer it is meant to be.
bool is_negative_number(const char* arg) {
    if (arg[0] != '-' || arg[1] == '\0' || arg[1] == '-' || arg[1] == '+' || is_blank(arg[1])) {
        return false;
    }
    double value = 0.0;
    return read_c_number(arg + 1, value) != 0;
}

CommandLine usage_error(const std::string& message) {
    CommandLine line;
    line.action = Action::usage_error;
    line.error = message;
    return line;
}

// A value the parser read, or false with its fault worded for the command line.
template <typename T>
bool take(const Parsed<T>& parsed, T& value, std::string& fault) {
    if (!parsed) {
        fault = fault_message(*parsed.fault, Wording::command_line);
        return false;
    }
    value = parsed.value;
    return true;
}

// LINES and STEP, checked strictly; names the one that is not valid.
bool read_lines_and_step(const char* lines, const char* step, CommandLine& line) {
    return take(parse_count(lines), line.span.count, line.error) &&
           take(parse_step(step), line.span.step, line.error);
}

// The five answers, checked strictly; names the one that is not valid.
bool read_answers(const std::vector<const char*>& answers, CommandLine& line) {
    TableStart start;
    if (!take(parse_year(answers[0]), start.year, line.error) ||
        !take(parse_month(answers[1]), start.month, line.error) ||
        !take(parse_day(answers[2]), start.day, line.error) ||
        !read_lines_and_step(answers[3], answers[4], line)) {
        return false;
    }
    line.span.start = start;
    return true;
}

// Applies one option of the table, with its value (nullptr for one that takes none);
// fault names what is wrong.
bool apply_option(const OptionRow& option, const char* value, CommandLine& line,
                  std::string& fault) {
    const std::string name = option.name;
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
            line.options.velocity = true;
            return true;
        case OptionId::date_column:
            line.options.date_column = true;
            return true;
        case OptionId::encoding:
            if (!encoding_from_name(value, line.encoding)) {
                std::string names;
                for (const EncodingName& known : ENCODING_NAMES) {
                    names += names.empty() ? "" : ", ";
                    names += known.name;
                }
                fault = "unknown encoding " + quoted(value) + " (use " + names + ")";
                return false;
            }
            return true;
        case OptionId::format:
            return take(parse_format(value), line.options.format, fault);
        case OptionId::frame:
            return take(parse_frame(value), line.options.frame, fault);
        case OptionId::time:
            line.dated.time = value;
            return take(parse_time_scale(value), line.options.scale, fault);
        case OptionId::start:
            line.dated.start = value;
            return true;
        case OptionId::stop:
            line.dated.stop = value;
            return true;
        case OptionId::lines:
            line.dated.lines = value;
            return true;
        case OptionId::step:
            line.dated.step = value;
            return true;
        case OptionId::jd: {
            double jd = 0.0;
            if (!take(parse_julian_day(value), jd, fault)) {
                return false;
            }
            line.span.start = TableStart::at_julian_day(jd);
            return true;
        }
        case OptionId::jobs: {
            std::int64_t jobs = 0;
            if (!parse_strict_integer(value, 1, MAX_JOBS, jobs)) {
                fault = "invalid --jobs " + quoted(value) + ": a whole number from 1 to " +
                        std::to_string(MAX_JOBS) + " is needed";
                return false;
            }
            line.jobs = static_cast<int>(jobs);
            return true;
        }
    }
    fault = "option " + quoted(name) + " is not known";
    return false;
}

}  // namespace

bool CommandLine::option_given(OptionId id) const {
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
    bool jd_given = false;
    std::vector<const char*> answers;
    bool options_ended = false;
    for (int k = 1; k < argc; ++k) {
        const char* arg = argv[k];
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
            value = equals + 1;
        } else if (k + 1 < argc) {
            value = argv[++k];
        } else {
            return usage_error("option " + quoted(name) + " needs a value");
        }
        std::string fault;
        if (!apply_option(*option, value, line, fault)) {
            return usage_error(fault);
        }
        if (option->id == OptionId::jd) {
            jd_given = true;
        }
        if (line.action == Action::help || line.action == Action::version) {
            return line;
        }
    }
    if (const std::optional<Fault> fault = check_date_column(line.options)) {
        return usage_error(fault_message(*fault, Wording::command_line));
    }
    const bool dated = line.option_given(OptionId::start) || line.option_given(OptionId::stop) ||
                       line.option_given(OptionId::lines) || line.option_given(OptionId::step);
    if (dated) {
        if (!line.option_given(OptionId::start)) {
            return usage_error(fault_message(Fault{Field::start, FaultKind::needs_start, ""},
                                             Wording::command_line));
        }
        if (jd_given) {
            return usage_error("--start and --jd are both given");
        }
        if (!answers.empty()) {
            return usage_error("--start and the answers YEAR MONTH DAY LINES STEP are both given");
        }
        const Parsed<DatedSpan> parsed = parse_dated_span(line.dated);
        if (!parsed) {
            return usage_error(fault_message(*parsed.fault, Wording::command_line));
        }
        line.span = parsed.value.span;
        line.options.scale = parsed.value.scale;
        line.action = Action::table;
        return line;
    }
    if (jd_given) {
        if (answers.size() != 2) {
            return usage_error(std::to_string(answers.size()) + " answer" +
                               (answers.size() == 1 ? "" : "s") +
                               " given after --jd: LINES STEP are two");
        }
        if (!read_lines_and_step(answers[0], answers[1], line)) {
            line.action = Action::usage_error;
            return line;
        }
        line.action = Action::table;
        return line;
    }
    if (answers.empty()) {
        return line;
    }
    if (answers.size() != 5) {
        return usage_error(std::to_string(answers.size()) + " answer" +
                           (answers.size() == 1 ? "" : "s") +
                           " given: YEAR MONTH DAY LINES STEP are five");
    }
    if (!read_answers(answers, line)) {
        line.action = Action::usage_error;
        return line;
    }
    line.action = Action::table;
    return line;
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
