// SPDX-License-Identifier: MIT
#include "program/cli/command_line.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "program/cli/options.hpp"
#include "program/cli/quote.hpp"
#include "program/dialogue/answers.hpp"
#include "suncoord/calendar.hpp"
#include "suncoord/engine/engine.hpp"
#include "suncoord/format/decimal_reading.hpp"

namespace suncoord {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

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

// What is wrong with a real argument that parse_strict_real refused.
std::string real_fault(const std::string& what, const char* text) {
    double value = 0.0;
    const std::size_t length = read_c_number(text, value);
    const bool number = length != 0 && !is_blank(text[0]) && text[length] == '\0';
    if (number && !std::isfinite(value)) {
        return "invalid " + what + " " + quoted(text) + ": " + what + " must be a finite number";
    }
    return "invalid " + what + " " + quoted(text) + ": a finite decimal number is needed";
}

CommandLine usage_error(const std::string& message) {
    CommandLine line;
    line.action = Action::usage_error;
    line.error = message;
    return line;
}

// LINES and STEP, checked strictly; names the one that is not valid.
bool read_lines_and_step(const char* lines, const char* step, CommandLine& line) {
    if (!parse_strict_integer(lines, 0, 2147483647, line.table.count)) {
        line.error = "invalid LINES " + quoted(lines) +
                     ": a whole number from 0 to 2147483647 is needed";
        return false;
    }
    if (!parse_strict_real(step, line.table.step)) {
        line.error = real_fault("STEP", step);
        return false;
    }
    return true;
}

// The five answers, checked strictly; names the one that is not valid.
bool read_answers(const std::vector<const char*>& answers, CommandLine& line) {
    std::int64_t year = 0;
    std::int64_t month = 0;
    double day = 0.0;
    if (!parse_strict_integer(answers[0], -32768, 32767, year)) {
        line.error = "invalid YEAR " + quoted(answers[0]) +
                     ": an integer from -32768 to 32767 is needed";
        return false;
    }
    // 1 to 12 only: the date formula takes no other month in every year.
    if (!parse_strict_integer(answers[1], 1, 12, month)) {
        line.error = "invalid MONTH " + quoted(answers[1]) + ": an integer from 1 to 12 is needed";
        return false;
    }
    if (!parse_strict_real(answers[2], day)) {
        line.error = real_fault("DAY", answers[2]);
        return false;
    }
    if (!read_lines_and_step(answers[3], answers[4], line)) {
        return false;
    }
    line.table.jd0 = julian_day_from_date(
        CalendarDate{static_cast<int>(year), static_cast<int>(month), day});
    return true;
}

// One of the names a choice accepts, or a message listing them.
template <typename Choice, std::size_t N>
bool read_choice(const std::string& option, const char* value,
                 const std::pair<const char*, Choice> (&choices)[N], Choice& choice,
                 std::string& fault) {
    std::string names;
    for (const auto& [choice_name, choice_value] : choices) {
        if (std::strcmp(value, choice_name) == 0) {
            choice = choice_value;
            return true;
        }
        names += names.empty() ? "" : ", ";
        names += choice_name;
    }
    fault = "invalid " + option + " " + quoted(value) + " (use " + names + ")";
    return false;
}

// The output formats by name.
constexpr std::pair<const char*, OutputFormat> FORMAT_NAMES[] = {
    {"table", OutputFormat::table}, {"csv", OutputFormat::csv}, {"json", OutputFormat::json},
    {"ecsv", OutputFormat::ecsv}};

// The frame of a name of the frame table, or a message listing them.
bool read_frame(const char* value, Frame& frame, std::string& fault) {
    if (frame_from_name(value, &frame)) {
        return true;
    }
    std::string names;
    for (std::size_t k = 0; k < frame_count(); ++k) {
        names += k == 0 ? "" : ", ";
        names += frame_name(frame_at(k));
    }
    fault = "invalid --frame " + quoted(value) + " (use " + names + ")";
    return false;
}

// The time scale of a name of the time-scale table, or a message listing them.
bool read_time_scale(const char* value, TimeScale& scale, std::string& fault) {
    if (time_scale_from_name(value, &scale)) {
        return true;
    }
    std::string names;
    for (std::size_t k = 0; k < time_scale_count(); ++k) {
        names += k == 0 ? "" : ", ";
        names += time_scale_name(time_scale_at(k));
    }
    fault = "invalid --time " + quoted(value) + " (use " + names + ")";
    return false;
}

// Applies one option of the table, with its value (nullptr for one that takes none);
// fault names what is wrong.
bool apply_option(const OptionRow& option, const char* value, CommandLine& line,
                  std::string& fault) {
    const std::string name = option.name;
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
            line.table.velocity = true;
            line.output_options_given = true;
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
            line.encoding_given = true;
            return true;
        case OptionId::format:
            line.output_options_given = true;
            return read_choice(name, value, FORMAT_NAMES, line.table.format, fault);
        case OptionId::frame:
            line.output_options_given = true;
            return read_frame(value, line.table.frame, fault);
        case OptionId::time:
            line.output_options_given = true;
            return read_time_scale(value, line.table.time, fault);
        case OptionId::jd:
            if (!parse_strict_real(value, line.table.jd0)) {
                fault = real_fault("--jd", value);
                return false;
            }
            return true;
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

bool parse_strict_integer(const char* text, std::int64_t min, std::int64_t max,
                          std::int64_t& value) {
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') {
        ++i;
    }
    if (!is_digit(text[i])) {
        return false;
    }
    // Magnitudes beyond the range stop growing, so nothing overflows.
    const std::int64_t limit = negative ? -min : max;
    std::int64_t magnitude = 0;
    for (; text[i] != '\0'; ++i) {
        if (!is_digit(text[i])) {
            return false;
        }
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (text[i] - '0');
        }
    }
    if (magnitude > limit) {
        return false;
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result < min || result > max) {
        return false;
    }
    value = result;
    return true;
}

bool parse_strict_real(const char* text, double& value) {
    if (text[0] == '\0' || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' ||
        text[0] == '\v' || text[0] == '\f' || text[0] == '\r') {
        return false;
    }
    if (real_answer_length(text) != std::strlen(text)) {
        return false;
    }
    const double result = parse_real_answer(text);
    if (!std::isfinite(result)) {
        return false;
    }
    value = result;
    return true;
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
