/*
 * Turns the program's arguments into one CommandLine record, or into a usage error with its
 * message. parse_command_line walks argv once: options are applied to the record as they are met,
 * while the remaining arguments are collected in order as answers. The answers are interpreted
 * only after the walk, because --jd may stand anywhere among them and changes how many are
 * expected. The readers below return false with a message on the first bad value, and
 * parse_command_line turns that into the usage_error action.
 */
#include "suncoord/driver/command_line.hpp"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "suncoord/driver/answers.hpp"

namespace suncoord {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An argument that stands for an answer although it begins with '-'.
bool is_negative_number(const char* arg) {
    // "-5" and "-.5" count as answers, while "-x" goes on to the option tests. Only the start is
    // looked at: "-5x" is also an answer and is refused later by the strict parsers. Reading
    // arg[1] is in bounds because arg[0] is not the terminator.
    return arg[0] == '-' && (is_digit(arg[1]) || arg[1] == '.');
}

// Starts from a fresh record, so options already read are not carried into the result.
CommandLine usage_error(const std::string& message) {
    CommandLine line;
    line.action = Action::usage_error;
    line.error = message;
    return line;
}

// LINES and STEP, checked strictly; names the one that is not valid.
bool read_lines_and_step(const char* lines, const char* step, CommandLine& line) {
    // On failure only line.error is set; the caller must set the action. A bad STEP leaves the
    // line_count already stored.
    if (!parse_strict_integer(lines, 0, 2147483647, line.line_count)) {
        line.error = std::string("invalid LINES '") + lines +
                     "': a whole number from 0 to 2147483647 is needed";
        return false;
    }
    if (!parse_strict_real(step, line.step)) {
        line.error = std::string("invalid STEP '") + step + "': a finite decimal number is needed";
        return false;
    }
    return true;
}

// The five answers, checked strictly; names the one that is not valid.
bool read_answers(const std::vector<const char*>& answers, CommandLine& line) {
    // The parser writes 64-bit values, so year and month go through locals. The range check to 16
    // bits makes the casts at the end lossless. The month is not held to 1 to 12 here.
    std::int64_t year = 0;
    std::int64_t month = 0;
    if (!parse_strict_integer(answers[0], -32768, 32767, year)) {
        line.error = std::string("invalid YEAR '") + answers[0] +
                     "': an integer from -32768 to 32767 is needed";
        return false;
    }
    if (!parse_strict_integer(answers[1], -32768, 32767, month)) {
        line.error = std::string("invalid MONTH '") + answers[1] +
                     "': an integer from -32768 to 32767 is needed";
        return false;
    }
    if (!parse_strict_real(answers[2], line.start.day)) {
        line.error = std::string("invalid DAY '") + answers[2] +
                     "': a finite decimal number is needed";
        return false;
    }
    if (!read_lines_and_step(answers[3], answers[4], line)) {
        return false;
    }
    line.start.year = static_cast<std::int16_t>(year);
    line.start.month = static_cast<std::int16_t>(month);
    return true;
}

// Must agree with read_option, whose last branch has no name test: a name added here without its
// own branch there would be parsed as --jobs.
bool takes_value(const std::string& name) {
    return name == "--encoding" || name == "--format" || name == "--frame" || name == "--time" ||
           name == "--jd" || name == "--jobs";
}

// One of the names a choice accepts, or a message listing them.
template <typename Choice, std::size_t N>
bool read_choice(const std::string& option, const char* value,
                 const std::pair<const char*, Choice> (&choices)[N], Choice& choice,
                 std::string& fault) {
    // The list grows as the rows are passed over, so it is complete exactly when nothing matched
    // and the message needs it, for example "tt, ut".
    std::string names;
    for (const auto& [choice_name, choice_value] : choices) {
        if (std::strcmp(value, choice_name) == 0) {
            choice = choice_value;
            return true;
        }
        names += names.empty() ? "" : ", ";
        names += choice_name;
    }
    fault = "invalid " + option + " '" + value + "' (use " + names + ")";
    return false;
}

// The value of an option that takes one; fault names what is wrong.
bool read_option(const std::string& name, const char* value, CommandLine& line,
                 std::string& fault) {
    if (name == "--encoding") {
        if (!encoding_from_name(value, line.encoding)) {
            fault = std::string("unknown encoding '") + value + "' (use shift_jis, utf-8 or euc-jp)";
            return false;
        }
        line.encoding_given = true;
        return true;
    }
    if (name == "--format") {
        static constexpr std::pair<const char*, OutputFormat> formats[] = {
            {"table", OutputFormat::table}, {"csv", OutputFormat::csv}, {"json", OutputFormat::json}};
        return read_choice(name, value, formats, line.format, fault);
    }
    if (name == "--frame") {
        static constexpr std::pair<const char*, Frame> frames[] = {
            {"classic", Frame::classic}, {"b1950", Frame::b1950}, {"date", Frame::date}};
        return read_choice(name, value, frames, line.frame, fault);
    }
    if (name == "--time") {
        static constexpr std::pair<const char*, TimeScale> scales[] = {{"tt", TimeScale::tt},
                                                                       {"ut", TimeScale::ut}};
        return read_choice(name, value, scales, line.time, fault);
    }
    if (name == "--jd") {
        if (!parse_strict_real(value, line.jd0)) {
            fault = std::string("invalid --jd '") + value + "': a finite decimal number is needed";
            return false;
        }
        line.jd_given = true;
        return true;
    }
    // Only --jobs is left here, since the caller lets through just the names takes_value accepts.
    std::int64_t jobs = 0;
    if (!parse_strict_integer(value, 1, MAX_JOBS, jobs)) {
        fault = std::string("invalid --jobs '") + value + "': a whole number from 1 to " +
                std::to_string(MAX_JOBS) + " is needed";
        return false;
    }
    line.jobs = static_cast<unsigned>(jobs);
    return true;
}

}  // namespace

// Accepts an optional sign and then decimal digits up to the end of the text; value is written
// only on success. The range must leave room for ten times its limit plus 9 in 64 bits.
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
        // With max 32767, "999999" grows to 99999 and then stays there, still above the limit. The
        // loop runs on so that a later non-digit is noticed.
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (text[i] - '0');
        }
    }
    if (magnitude > limit) {
        return false;
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    // The magnitude test covers only the bound on the side of the sign. This one catches the
    // other, such as "0" when min is 1.
    if (result < min || result > max) {
        return false;
    }
    value = result;
    return true;
}

// Leading white space and empty text are refused before the answer routines see them; value is
// written only on success.
bool parse_strict_real(const char* text, double& value) {
    if (text[0] == '\0' || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' ||
        text[0] == '\v' || text[0] == '\f' || text[0] == '\r') {
        return false;
    }
    // The number must span the whole text, so anything left over after it is refused.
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
    std::vector<const char*> answers;
    bool options_ended = false;
    for (int k = 1; k < argc; ++k) {
        const char* arg = argv[k];
        // A lone "-" is an answer. After "--" everything is, even a second "--" or an option name.
        if (options_ended || arg[0] != '-' || arg[1] == '\0' || is_negative_number(arg)) {
            answers.push_back(arg);
            continue;
        }
        if (std::strcmp(arg, "--") == 0) {
            options_ended = true;
            continue;
        }
        // Returns at once, so later arguments are not examined; a fault in an earlier one has
        // already been returned.
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            line.action = Action::help;
            return line;
        }
        if (std::strcmp(arg, "-V") == 0 || std::strcmp(arg, "--version") == 0) {
            line.action = Action::version;
            return line;
        }
        // Options with a value: --name=VALUE or --name VALUE.
        const char* equals = std::strchr(arg, '=');
        // Splits at the first '=': "--format=csv" gives "--format" and "csv", and "--format="
        // gives an empty value.
        const std::string name = equals != nullptr ? std::string(arg, equals) : std::string(arg);
        // Plain --help and --version have already returned, so those two get here only with an
        // '='.
        if (name == "--help" || name == "--version" || name == "--velocity") {
            if (equals != nullptr) {
                return usage_error("option '" + name + "' takes no value");
            }
        }
        if (name == "--velocity") {
            line.velocity = true;
            continue;
        }
        if (!takes_value(name)) {
            return usage_error(std::string("unknown option '") + arg + "'");
        }
        const char* value = nullptr;
        if (equals != nullptr) {
            value = equals + 1;
        } else if (k + 1 < argc) {
            // The next argument is taken whatever it looks like, so "--jd -5" works and "--format
            // --help" fails as an invalid format. The increment keeps it from being read again as
            // an argument.
            value = argv[++k];
        } else {
            return usage_error("option '" + name + "' needs a value");
        }
        std::string fault;
        if (!read_option(name, value, line, fault)) {
            return usage_error(fault);
        }
    }
    // --jd replaces YEAR MONTH DAY, leaving only LINES and STEP.
    if (line.jd_given) {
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
    // Without answers the action keeps its default from CommandLine, and the options read so far
    // go with it.
    if (answers.empty()) {
        return line;
    }
    if (answers.size() != 5) {
        return usage_error(std::to_string(answers.size()) + " answer" +
                           (answers.size() == 1 ? "" : "s") +
                           " given: YEAR MONTH DAY LINES STEP are five");
    }
    // The message is already in the record, so only the action is set; building a new one with
    // usage_error would need the text passed again.
    if (!read_answers(answers, line)) {
        line.action = Action::usage_error;
        return line;
    }
    line.action = Action::table;
    return line;
}

}  // namespace suncoord
