// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/request/parse.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "program/request/dated_span.hpp"
#include "program/request/formats.hpp"
#include "program/request/numbers.hpp"
#include "program/request/quote.hpp"
#include "suncoord/format/decimal_reading.hpp"

namespace suncoord::program {

namespace {

// Turns the text fields of a request into typed values, checks requests that arrive already typed,
// and words the faults of both. Number ranges come from FIELD_TABLE through field_row, so the
// parsers, validate and the messages share the same bounds. parse_request reads the options first,
// then either hands the span to parse_dated_span or reads the classic form, a Julian Day or a
// year, month and day, and stops at the first fault. A fault carries its field, kind and offending
// text; fault_message makes the sentence from them later, in the wording of the caller's door.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The strict parsers need this to refuse leading white space, which the lenient reader behind
// parse_strict_real skips and counts as part of the number.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The names a field accepts, in their tables' order, for its message.
std::string names_of(Field field) {
    std::string names;
    const auto add = [&names](const char* name) {
        names += names.empty() ? "" : ", ";
        names += name;
    };
    if (field == Field::format) {
        for (const FormatName& row : FORMAT_NAMES) {
            add(row.name);
        }
    } else if (field == Field::frame) {
        for (std::size_t k = 0; k < frame_count(); ++k) {
            add(frame_name(frame_at(k)));
        }
    } else if (field == Field::time) {
        for (std::size_t k = 0; k < time_scale_count(); ++k) {
            add(time_scale_name(time_scale_at(k)));
        }
    }
    // Empty for a field other than these three.
    return names;
}

// T{} merely fills the value's place beside the fault; callers test the Parsed before they use the
// value.
template <typename T>
Parsed<T> refused(Field field, FaultKind kind, const char* text) {
    return Parsed<T>{T{}, Fault{field, kind, text}};
}

// The kind changes no rule, just the message: "an integer" or "a whole number" in front of the
// same bounds.
Parsed<std::int64_t> parse_integer_field(Field field, FaultKind kind, const char* text) {
    const FieldRow& row = field_row(field);
    std::int64_t value = 0;
    if (!parse_strict_integer(text, row.min, row.max, value)) {
        return refused<std::int64_t>(field, kind, text);
    }
    return Parsed<std::int64_t>{value, std::nullopt};
}

// A real field; a text that C's strtod reads whole as an infinity or a NaN (or a number
// beyond the range) is said to be not finite, any other refused text to be no decimal
// number.
Parsed<double> parse_real_field(Field field, const char* text) {
    double value = 0.0;
    if (parse_strict_real(text, value)) {
        return Parsed<double>{value, std::nullopt};
    }
    double read = 0.0;
    // This second reading cannot rescue the text, it only picks the message: 1e999 is a number but
    // not finite, while 12abc is not read to its end and so is no decimal number.
    const std::size_t length = detail::read_c_number(text, read);
    const bool number = length != 0 && !is_blank(text[0]) && text[length] == '\0';
    return refused<double>(field, number && !std::isfinite(read) ? FaultKind::not_finite
                                                                 : FaultKind::not_decimal,
                           text);
}

// A number as a fault quotes it: an integer in decimal; a real number that is not finite
// as "inf", "-inf" or "nan" (finite ones are never refused).
std::string integer_text(std::int64_t value) { return std::to_string(value); }

// NaN must be tested first: it compares false with 0 and would otherwise be named "inf".
std::string real_text(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    return value < 0.0 ? "-inf" : "inf";
}

// The counterpart of parse_integer_field for a value that is already a number: the same row gives
// the limits, both inclusive, and the number is turned back into text for the fault to quote.
std::optional<Fault> check_integer(Field field, FaultKind kind, std::int64_t value) {
    const FieldRow& row = field_row(field);
    if (value < row.min || value > row.max) {
        return Fault{field, kind, integer_text(value)};
    }
    return std::nullopt;
}

std::optional<Fault> check_real(Field field, double value) {
    if (!std::isfinite(value)) {
        return Fault{field, FaultKind::not_finite, real_text(value)};
    }
    return std::nullopt;
}

}  // namespace

// Shared by parse_options and validate, so text and typed requests obey one rule. The fault's
// value is the format's name, which the message needs, not the text of the column option.
std::optional<Fault> check_date_column(const TableOptions& options) {
    if (options.date_column && options.format == OutputFormat::table) {
        return Fault{Field::date_column, FaultKind::date_column_refused,
                     format_name(options.format)};
    }
    return std::nullopt;
}

// Falls back to the first row for a field without one, so callers get a valid reference and need
// no test.
const FieldRow& field_row(Field field) {
    for (const FieldRow& row : FIELD_TABLE) {
        if (row.field == field) {
            return row;
        }
    }
    return FIELD_TABLE[0];
}

// The prefix naming the field and quoting the value is built for each fault, but the kinds about a
// clash or a missing field return a sentence of their own. A new kind needs a case here, or it
// ends in the list of accepted names at the bottom.
std::string fault_message(const Fault& fault, Wording wording) {
    const FieldRow& row = field_row(fault.field);
    const std::string what = wording == Wording::command_line ? row.argument : row.name;
    const std::string start = "invalid " + what + " " + quoted(fault.value);
    switch (fault.kind) {
        case FaultKind::integer:
        case FaultKind::whole_number:
            // The bounds told are those of the row that the check itself used, so message and rule
            // cannot drift apart.
            return start + ": " +
                   (fault.kind == FaultKind::integer ? "an integer" : "a whole number") +
                   " from " + std::to_string(row.min) + " to " + std::to_string(row.max) +
                   " is needed";
        case FaultKind::not_finite:
            return start + ": " + what + " must be a finite number";
        case FaultKind::not_decimal:
            return start + ": a finite decimal number is needed";
        case FaultKind::unknown_name:
            break;
        case FaultKind::date_column_refused: {
            // The formats that have the column: every one but the classic line.
            std::string others;
            // Built from the table, so that a new format appears here by itself; with the present
            // rows it gives "csv, json, ecsv".
            for (const FormatName& format : FORMAT_NAMES) {
                if (format.format != OutputFormat::table) {
                    others += others.empty() ? "" : ", ";
                    others += format.name;
                }
            }
            return what + " is refused with " +
                   (wording == Wording::command_line
                        ? std::string(field_row(Field::format).argument) + "=" + fault.value
                        : std::string(field_row(Field::format).name) + " " +
                              quoted(fault.value)) +
                   " (use " + others + ")";
        }
        // The detail is already a full explanation, written where the fault was found; steps with
        // a unit use this kind as well as dates.
        case FaultKind::iso_date:
            return start + ": " + fault.detail;
        // Here the value is the date that bears the Z, and the detail is the time scale's name as
        // it was given.
        case FaultKind::zulu_refused:
            return start + ": a Z (UTC) is refused with " +
                   (wording == Wording::command_line ? "--time=" + fault.detail
                                                     : "time " + quoted(fault.detail));
        // These kinds concern which fields are given or how they relate, so their messages name
        // fields and quote no value.
        case FaultKind::stop_before_start:
        case FaultKind::lines_and_stop:
        case FaultKind::needs_stop_or_lines:
        case FaultKind::needs_start:
        case FaultKind::missing:
        case FaultKind::both_given: {
            const auto named = [wording](Field f) {
                return std::string(wording == Wording::command_line ? field_row(f).argument
                                                                    : field_row(f).name);
            };
            if (fault.kind == FaultKind::missing) {
                return named(fault.field) + " is needed";
            }
            if (fault.kind == FaultKind::both_given) {
                return named(fault.field) + " and " + named(fault.other) + " are both given";
            }
            if (fault.kind == FaultKind::stop_before_start) {
                return named(Field::stop) + " is before " + named(Field::start);
            }
            if (fault.kind == FaultKind::lines_and_stop) {
                return named(Field::span_lines) + " and " + named(Field::stop) +
                       " are both given";
            }
            if (fault.kind == FaultKind::needs_stop_or_lines) {
                return named(Field::start) + " needs " + named(Field::stop) + " or " +
                       named(Field::span_lines);
            }
            // needs_start is the one kind of this group not returned above.
            return named(Field::stop) + ", " + named(Field::span_lines) + " and " +
                   named(Field::span_step) + " need " + named(Field::start);
        }
    }
    // Reached by unknown_name through its break: an unknown format xml is told to use table, csv,
    // json, ecsv.
    return start + " (use " + names_of(fault.field) + ")";
}

std::string field_names(Field field) { return names_of(field); }

Parsed<std::int64_t> parse_year(const char* text) {
    return parse_integer_field(Field::year, FaultKind::integer, text);
}

Parsed<std::int64_t> parse_month(const char* text) {
    return parse_integer_field(Field::month, FaultKind::integer, text);
}

Parsed<double> parse_day(const char* text) { return parse_real_field(Field::day, text); }

// Serves the classic form, whose bounds are the row of Field::lines; a dated span reads its count
// against the row of Field::span_lines.
Parsed<std::int64_t> parse_count(const char* text) {
    return parse_integer_field(Field::lines, FaultKind::whole_number, text);
}

// Plain days without a unit: 6h is refused here, though parse_step_with_unit reads it as 0.25.
Parsed<double> parse_step(const char* text) { return parse_real_field(Field::step, text); }

Parsed<double> parse_julian_day(const char* text) { return parse_real_field(Field::jd, text); }

// The name must not be null, as format_from_name compares it with strcmp; callers test for a field
// not given first.
Parsed<OutputFormat> parse_format(const char* name) {
    OutputFormat format = OutputFormat::table;
    if (!format_from_name(name, &format)) {
        return refused<OutputFormat>(Field::format, FaultKind::unknown_name, name);
    }
    return Parsed<OutputFormat>{format, std::nullopt};
}

Parsed<Frame> parse_frame(const char* name) {
    Frame frame = Frame::classic;
    if (!frame_from_name(name, &frame)) {
        return refused<Frame>(Field::frame, FaultKind::unknown_name, name);
    }
    return Parsed<Frame>{frame, std::nullopt};
}

Parsed<TimeScale> parse_time_scale(const char* name) {
    TimeScale scale = TimeScale::tt;
    if (!time_scale_from_name(name, &scale)) {
        return refused<TimeScale>(Field::time, FaultKind::unknown_name, name);
    }
    return Parsed<TimeScale>{scale, std::nullopt};
}

// Runs the parser of one field and keeps just its fault, so a single answer is judged by the same
// rules as in a whole request. Rules between fields, such as a stop before the start or lines
// given with a stop, are not tested here.
std::optional<Fault> check_answer(Field field, const char* text) {
    switch (field) {
        case Field::year:
            return parse_year(text).fault;
        case Field::month:
            return parse_month(text).fault;
        case Field::day:
            return parse_day(text).fault;
        case Field::lines:
            return parse_count(text).fault;
        case Field::step:
            return parse_step(text).fault;
        case Field::jd:
            return parse_julian_day(text).fault;
        case Field::format:
            return parse_format(text).fault;
        case Field::frame:
            return parse_frame(text).fault;
        case Field::time:
            return parse_time_scale(text).fault;
        case Field::start:
        case Field::stop: {
            // The reading is thrown away. A second of 60 passes at this point, since judging it
            // takes the time scale.
            IsoInstant instant;
            return parse_iso_instant(field, text, instant);
        }
        case Field::span_lines: {
            std::int64_t count = 0;
            const FieldRow& row = field_row(field);
            if (!parse_strict_integer(text, row.min, row.max, count)) {
                return Fault{field, FaultKind::whole_number, text};
            }
            return std::nullopt;
        }
        case Field::span_step:
            return parse_step_with_unit(text).fault;
        // A flag, with no text to parse; its rule depends on the format and is kept in
        // check_date_column.
        case Field::date_column:
            break;
    }
    return std::nullopt;
}

// A field that is null keeps the default of TableOptions. The fields are read in the order format,
// frame, time, and the chain of || stops at the first that fails, with its fault already stored by
// take.
Parsed<TableOptions> parse_options(const RequestText& text) {
    Parsed<TableOptions> parsed;
    TableOptions& options = parsed.value;
    const auto take = [&parsed](const auto& field, auto& value) {
        if (!field) {
            parsed.fault = field.fault;
            return false;
        }
        value = field.value;
        return true;
    };
    if ((text.format != nullptr && !take(parse_format(text.format), options.format)) ||
        (text.frame != nullptr && !take(parse_frame(text.frame), options.frame)) ||
        (text.time != nullptr && !take(parse_time_scale(text.time), options.scale))) {
        return parsed;
    }
    options.velocity = text.velocity;
    options.date_column = text.date_column;
    // Must follow the assignments above, as the rule compares the column flag with the chosen
    // format.
    parsed.fault = check_date_column(options);
    return parsed;
}

Parsed<TableRequest> parse_request(const RequestText& text) {
    Parsed<TableRequest> parsed;
    const auto refused = [&parsed](Fault fault) {
        parsed.fault = std::move(fault);
        return parsed;
    };
    // Read ahead of the span, so a bad option is told before anything wrong with the start.
    const Parsed<TableOptions> options = parse_options(text);
    if (!options) {
        return refused(*options.fault);
    }
    parsed.value.options = options.value;
    // A reference into the result: what is read below lands in parsed directly.
    TableSpan& span = parsed.value.span;
    // A start of one kind: the first field of another kind given with it is refused.
    const auto date_given = [&text]() -> std::optional<Field> {
        // The order year, month, day fixes which field is named when several are given.
        if (text.year != nullptr) {
            return Field::year;
        }
        if (text.month != nullptr) {
            return Field::month;
        }
        if (text.day != nullptr) {
            return Field::day;
        }
        return std::nullopt;
    };
    const auto both = [](Field field, Field other) {
        Fault fault{field, FaultKind::both_given, ""};
        fault.other = other;
        return fault;
    };
    // A stop alone also selects the dated form, where parse_dated_span answers that a start is
    // needed.
    if (text.start != nullptr || text.stop != nullptr) {
        if (text.jd != nullptr) {
            return refused(both(Field::start, Field::jd));
        }
        if (const std::optional<Field> date = date_given()) {
            return refused(both(Field::start, *date));
        }
        // lines and step go along as raw text because this form has other rules for them: the step
        // may bear a unit or be left out, and a stop can replace the lines.
        const Parsed<DatedSpan> dated =
            parse_dated_span(DatedSpanText{text.start, text.stop, text.lines, text.step, text.time});
        if (!dated) {
            return refused(*dated.fault);
        }
        span = dated.value.span;
        // Replaces the scale from parse_options, which cannot know of a Z: with a start ending in
        // Z and no time given, it held the default, and this makes it UTC.
        parsed.value.options.scale = dated.value.scale;
        return parsed;
    }
    // A field of the classic form, needed, read by its parser.
    const auto read = [&parsed](Field field, const char* value, auto parse, auto& out) {
        // The classic form has no defaults, so a null field is a fault of its own kind, told
        // without a value.
        if (value == nullptr) {
            parsed.fault = Fault{field, FaultKind::missing, ""};
            return false;
        }
        const auto field_value = parse(value);
        if (!field_value) {
            parsed.fault = field_value.fault;
            return false;
        }
        out = field_value.value;
        return true;
    };
    // The Julian Day and the calendar date are two ways to give one start, so any date field
    // beside it is refused even before the day itself is read.
    if (text.jd != nullptr) {
        if (const std::optional<Field> date = date_given()) {
            return refused(both(Field::jd, *date));
        }
        double jd = 0.0;
        if (!read(Field::jd, text.jd, parse_julian_day, jd)) {
            return parsed;
        }
        span.start = TableStart::at_julian_day(jd);
    } else if (!read(Field::year, text.year, parse_year, span.start.year) ||
               !read(Field::month, text.month, parse_month, span.start.month) ||
               !read(Field::day, text.day, parse_day, span.start.day)) {
        return parsed;
    }
    // Needed with either kind of start, and read after it, so a fault of the start is told first.
    if (!read(Field::lines, text.lines, parse_count, span.count) ||
        !read(Field::step, text.step, parse_step, span.step)) {
        return parsed;
    }
    return parsed;
}

// For a request filled with values rather than read from text. Each test is skipped once a fault
// is set, so the first one found is returned: the date, lines, step, Julian Day, then the options.
std::optional<Fault> validate(const TableRequest& request) {
    const TableSpan& span = request.span;
    std::optional<Fault> fault;
    // Only the form of start in use is checked; the fields of the other form are ignored.
    if (span.start.is_date) {
        fault = check_integer(Field::year, FaultKind::integer, span.start.year);
        if (!fault) {
            fault = check_integer(Field::month, FaultKind::integer, span.start.month);
        }
        if (!fault) {
            fault = check_real(Field::day, span.start.day);
        }
    }
    if (!fault) {
        fault = check_integer(Field::lines, FaultKind::whole_number, span.count);
    }
    if (!fault) {
        fault = check_real(Field::step, span.step);
    }
    if (!fault && !span.start.is_date) {
        fault = check_real(Field::jd, span.start.julian_day);
    }
    // An option outside its enumeration: a value that its table's row does not name.
    const TableOptions& options = request.options;
    Frame frame = Frame::classic;
    TimeScale scale = TimeScale::tt;
    if (!fault && !is_output_format(options.format)) {
        fault = Fault{Field::format, FaultKind::unknown_name,
                      integer_text(static_cast<int>(options.format))};
    }
    // The value goes to its name and back. Whatever name a stray value is given, it has to come
    // back as the same value to pass, so one that no row holds is caught by the comparison.
    if (!fault &&
        (!frame_from_name(frame_name(options.frame), &frame) || frame != options.frame)) {
        fault = Fault{Field::frame, FaultKind::unknown_name,
                      integer_text(static_cast<int>(options.frame))};
    }
    if (!fault &&
        (!time_scale_from_name(time_scale_name(options.scale), &scale) || scale != options.scale)) {
        fault = Fault{Field::time, FaultKind::unknown_name,
                      integer_text(static_cast<int>(options.scale))};
    }
    // Comes last, when the format is known to be one of the table's and its name can be quoted.
    if (!fault) {
        fault = check_date_column(options);
    }
    return fault;
}

// Accepts an optional sign and then digits to the very end, with no white space; value is written
// only on success.
bool parse_strict_integer(const char* text, std::int64_t min, std::int64_t max,
                          std::int64_t& value) {
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') {
        ++i;
    }
    // At least one digit is needed, so an empty text or a lone sign is refused.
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
        // With a limit of 12, 9999 grows to 9 and then 99, and stays there, still above the limit
        // and so refused. The loop runs on to check the remaining characters. The magnitude can
        // reach ten times the limit plus 9, so a row's bounds must leave that much room in 64
        // bits.
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (text[i] - '0');
        }
    }
    if (magnitude > limit) {
        return false;
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    // The limit guards one side only: with a minimum of 1, the text 0 is not above the maximum and
    // is refused here.
    if (result < min || result > max) {
        return false;
    }
    value = result;
    return true;
}

// Strictness is laid over the lenient reader: the number it finds must span the whole text, and
// value is written only on success.
bool parse_strict_real(const char* text, double& value) {
    // Both cases would slip through the length test below: an empty text has length 0 on both
    // sides and would read as 0.0, and leading blanks are counted in the number's length.
    if (text[0] == '\0' || is_blank(text[0])) {
        return false;
    }
    if (real_answer_length(text) != std::strlen(text)) {
        return false;
    }
    const double result = parse_real_answer(text);
    // A number too large for a double, such as 1e999, reads as infinity and is refused; one too
    // small is accepted as rounded, even to 0.
    if (!std::isfinite(result)) {
        return false;
    }
    value = result;
    return true;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
