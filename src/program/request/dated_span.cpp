// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/request/dated_span.hpp"

#include <cmath>
#include <cstring>
#include <string>

namespace suncoord::program {

namespace {

// Turns ISO 8601 dates and steps with units into the start, step and line count of a table.
// parse_dated_span drives the rest: it reads the instants as calendar fields, settles the one time
// scale they share, and only then has iso_julian_day place them, because the length of a UTC day
// depends on that choice. With a stop date it derives the line count from the two Julian Days. The
// first Fault met ends the work.
constexpr const char* MONTH_NAMES[12] = {"January", "February", "March",     "April",
                                         "May",     "June",     "July",      "August",
                                         "September", "October", "November", "December"};

constexpr double SECONDS_PER_DAY = 86400.0;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// `count` digits at text + at, as a number; false when one is not a digit.
bool digits(const char* text, std::size_t at, std::size_t count, int& value) {
    // The scan ends at the first character that is not a digit, the terminator included, so a text
    // cut short is not read past its end.
    value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (!is_digit(text[at + k])) {
            return false;
        }
        value = value * 10 + (text[at + k] - '0');
    }
    return true;
}

Fault fault_of(Field field, const char* text, const std::string& detail) {
    return Fault{field, FaultKind::iso_date, text, detail};
}

const char* const FORM = "a date YYYY-MM-DD, or YYYY-MM-DDThh:mm[:ss[.s]] with an optional Z, "
                         "is needed";

std::string year_text(std::int64_t year) { return std::to_string(year); }

// Floor division of a by b > 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    // Plain division truncates towards zero, which would miscount leap days before year 0: for -1
    // / 4 this gives -((1 + 3) / 4) = -1, not 0.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

// The month must already be known to be 1 to 12, as it indexes the table. The remainder tests hold
// for negative years too: -4 is leap, 1900 is not, 2000 is.
int gregorian_month_length(std::int64_t year, int month) {
    constexpr int LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : LENGTHS[month - 1];
}

double gregorian_julian_day(std::int64_t year, int month, int day) {
    // Days from 0000 March 1: years counted from March, so that February ends each.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t m = month <= 2 ? month + 9 : month - 3;  // 0 = March
    // (153 * m + 2) / 5 is the count of days before month m: 0, 31, 61, 92 from March on. For
    // 2000-01-01, y = 1999 and m = 10 give 729635 + 499 - 19 + 4 + 306 + 0 = 730425, and so JD
    // 2451544.5.
    const std::int64_t days = 365 * y + floor_div(y, 4) - floor_div(y, 100) + floor_div(y, 400) +
                              (153 * m + 2) / 5 + (day - 1);
    // 0000 March 1.0 (proleptic Gregorian) is JD 1721119.5.
    return static_cast<double>(days) + 1721119.5;
}

// Moves the cursor `at` through the text from left to right, checks shape before ranges, and fills
// a local copy so that instant is unchanged on a fault.
std::optional<Fault> parse_iso_instant(Field field, const char* text, IsoInstant& instant) {
    IsoInstant read;
    std::size_t at = 0;
    std::size_t year_digits = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        at = 1;
    }
    // Counting before converting lets the limit of nine digits be tested first, so the sum below
    // cannot overflow.
    while (is_digit(text[at + year_digits])) {
        ++year_digits;
    }
    const bool signed_year = at == 1;
    // An unsigned year has exactly four digits: 10000-01-01 is refused, +10000-01-01 is read.
    if (year_digits < 4 || (!signed_year && year_digits != 4) || year_digits > 9 ||
        text[at + year_digits] != '-') {
        return fault_of(field, text, FORM);
    }
    std::int64_t year = 0;
    for (std::size_t k = 0; k < year_digits; ++k) {
        year = year * 10 + (text[at + k] - '0');
    }
    read.year = negative ? -year : year;
    at += year_digits + 1;
    if (!digits(text, at, 2, read.month) || text[at + 2] != '-' ||
        !digits(text, at + 3, 2, read.day)) {
        return fault_of(field, text, FORM);
    }
    at += 5;
    if (text[at] == 'T') {
        if (!digits(text, at + 1, 2, read.hour) || text[at + 3] != ':' ||
            !digits(text, at + 4, 2, read.minute)) {
            return fault_of(field, text, FORM);
        }
        at += 6;
        if (text[at] == ':') {
            int whole = 0;
            if (!digits(text, at + 1, 2, whole)) {
                return fault_of(field, text, FORM);
            }
            at += 3;
            // The seconds are rebuilt as one text with a point, so that whole and fraction are
            // rounded once, together: 07,25 becomes 7.25.
            std::string second = std::to_string(whole);
            if (text[at] == '.' || text[at] == ',') {
                second += '.';
                ++at;
                if (!is_digit(text[at])) {
                    return fault_of(field, text, FORM);
                }
                while (is_digit(text[at])) {
                    second += text[at++];
                }
            }
            if (!parse_strict_real(second.c_str(), read.second)) {
                return fault_of(field, text, FORM);
            }
        }
    }
    if (text[at] == 'Z') {
        read.utc = true;
        ++at;
    }
    // Anything left over is refused, an offset such as +01:00 included.
    if (text[at] != '\0') {
        return fault_of(field, text, FORM);
    }
    // The month is tested first, since the month length and MONTH_NAMES are both indexed by it.
    if (read.month < 1 || read.month > 12) {
        return fault_of(field, text, "the month must be 01 to 12");
    }
    const int length = gregorian_month_length(read.year, read.month);
    if (read.day < 1 || read.day > length) {
        return fault_of(field, text,
                        std::string(MONTH_NAMES[read.month - 1]) + " " + year_text(read.year) +
                            " has " + std::to_string(length) + " days");
    }
    if (read.hour > 23) {
        return fault_of(field, text, "the hour must be 00 to 23");
    }
    if (read.minute > 59) {
        return fault_of(field, text, "the minute must be 00 to 59");
    }
    // 60 to just under 61 passes here for the sake of leap seconds; judging them needs the time
    // scale, which iso_julian_day is given.
    if (!(read.second < 61.0)) {
        return fault_of(field, text, "the second must be below 61");
    }
    instant = read;
    return std::nullopt;
}

// Adds the time of day to the Julian Day of 0 h as a fraction of that day's own length. The
// instant must have passed parse_iso_instant, as its month indexes MONTH_NAMES; jd is unchanged on
// a fault.
std::optional<Fault> iso_julian_day(Field field, const char* text, const IsoInstant& instant,
                                    TimeScale scale, double& jd) {
    const double jd0 = gregorian_julian_day(instant.year, instant.month, instant.day);
    const double seconds = (static_cast<double>(instant.hour) * 3600.0 +
                            static_cast<double>(instant.minute) * 60.0) +
                           instant.second;
    double length = SECONDS_PER_DAY;
    if (scale == TimeScale::utc) {
        length = utc_day_length(jd0);
    }
    if (instant.second >= 60.0) {
        const std::string date = year_text(instant.year) + " " + MONTH_NAMES[instant.month - 1] +
                                 " " + std::to_string(instant.day);
        if (scale != TimeScale::utc) {
            return fault_of(field, text, "a second of 60 is a leap second, of UTC alone");
        }
        // 23:59:60 is 86400 seconds into the day: below the 86401 of a day with a leap second, but
        // not below 86400.
        if (!(seconds < length)) {
            return fault_of(field, text,
                            length > SECONDS_PER_DAY && instant.hour == 23 && instant.minute == 59
                                ? "the leap second of " + date + " ends at 23:59:61"
                                : date + " has no leap second");
        }
    }
    // Dividing by the day's own length keeps 23:59:60 inside its day: 86400 / 86401 is below 1.
    jd = jd0 + seconds / length;
    return std::nullopt;
}

// Tries the whole text as a bare number first, which is why the d of 1.5d1 is an exponent mark; in
// 1d no digits follow the mark, so that text goes on to the units. 90min gives 90 / (86400 / 60) =
// 0.0625 days.
Parsed<double> parse_step_with_unit(const char* text) {
    double value = 0.0;
    if (parse_strict_real(text, value)) {
        return Parsed<double>{value, std::nullopt};
    }
    struct Unit {
        const char* suffix;
        double seconds;
    };
    constexpr Unit UNITS[] = {{"min", 60.0}, {"d", SECONDS_PER_DAY}, {"h", 3600.0}, {"s", 1.0}};
    const std::size_t length = std::strlen(text);
    for (const Unit& unit : UNITS) {
        const std::size_t suffix = std::strlen(unit.suffix);
        // Something must stand before the unit, so a lone d is refused and the pointer stays
        // within the text.
        if (length > suffix && std::strcmp(text + length - suffix, unit.suffix) == 0) {
            const std::string number(text, length - suffix);
            if (parse_strict_real(number.c_str(), value)) {
                // Days as given; other units divided once, by their count in a day.
                const double days = unit.seconds == SECONDS_PER_DAY
                                        ? value
                                        : value / (SECONDS_PER_DAY / unit.seconds);
                if (std::isfinite(days)) {
                    return Parsed<double>{days, std::nullopt};
                }
            }
            break;
        }
    }
    return Parsed<double>{0.0, Fault{Field::span_step, FaultKind::iso_date, text,
                                     "a number with a unit d, h, min or s (a bare number is "
                                     "days) is needed"}};
}

// The order of the tests decides which fault is told when several apply. Both instants stay
// calendar fields until the scale is known, as a Z on either one sets it for both.
Parsed<DatedSpan> parse_dated_span(const DatedSpanText& text) {
    const auto refused = [](Fault fault) { return Parsed<DatedSpan>{DatedSpan{}, fault}; };
    DatedSpan result;
    if (text.start == nullptr) {
        return refused(Fault{Field::start, FaultKind::needs_start, "", ""});
    }
    IsoInstant start;
    IsoInstant stop;
    if (std::optional<Fault> fault = parse_iso_instant(Field::start, text.start, start)) {
        return refused(*fault);
    }
    if (text.stop != nullptr) {
        if (std::optional<Fault> fault = parse_iso_instant(Field::stop, text.stop, stop)) {
            return refused(*fault);
        }
    }
    if (text.lines != nullptr && text.stop != nullptr) {
        return refused(Fault{Field::span_lines, FaultKind::lines_and_stop, "", ""});
    }
    if (text.lines == nullptr && text.stop == nullptr) {
        return refused(Fault{Field::start, FaultKind::needs_stop_or_lines, "", ""});
    }
    std::int64_t count = 0;
    if (text.lines != nullptr) {
        const FieldRow& row = field_row(Field::span_lines);
        if (!parse_strict_integer(text.lines, row.min, row.max, count)) {
            return refused(Fault{Field::span_lines, FaultKind::whole_number, text.lines, ""});
        }
    }
    double step = 1.0;
    if (text.step != nullptr) {
        const Parsed<double> parsed = parse_step_with_unit(text.step);
        if (!parsed) {
            return refused(*parsed.fault);
        }
        // A zero or negative step still passes here: with lines it stands, with a stop it is
        // refused below.
        step = parsed.value;
    }
    // The scale: --time as given, else UTC after a Z, else TT; a Z with tt or ut is refused.
    const bool zulu = start.utc || (text.stop != nullptr && stop.utc);
    if (text.time != nullptr) {
        const Parsed<TimeScale> scale = parse_time_scale(text.time);
        if (!scale) {
            return refused(*scale.fault);
        }
        result.scale = scale.value;
        if (zulu && result.scale != TimeScale::utc) {
            const bool on_start = start.utc;
            return refused(Fault{on_start ? Field::start : Field::stop, FaultKind::zulu_refused,
                                 on_start ? text.start : text.stop, text.time});
        }
    } else {
        result.scale = zulu ? TimeScale::utc : TimeScale::tt;
    }
    double jd0 = 0.0;
    if (std::optional<Fault> fault =
            iso_julian_day(Field::start, text.start, start, result.scale, jd0)) {
        return refused(*fault);
    }
    result.span.start = TableStart::at_julian_day(jd0);
    result.span.step = step;
    result.span.count = count;
    if (text.stop != nullptr) {
        double jd1 = 0.0;
        if (std::optional<Fault> fault =
                iso_julian_day(Field::stop, text.stop, stop, result.scale, jd1)) {
            return refused(*fault);
        }
        if (jd1 < jd0) {
            return refused(Fault{Field::stop, FaultKind::stop_before_start, "", ""});
        }
        // text.step is not null inside this branch, since the default step of 1 is positive.
        if (!(step > 0.0)) {
            return refused(Fault{Field::span_step, FaultKind::iso_date, text.step,
                                 "a positive step is needed with a stop date"});
        }
        // The lines whose Julian Day, as the table forms it, is at most the stop's.
        const double estimate = std::floor((jd1 - jd0) / step);
        const double most = static_cast<double>(field_row(Field::span_lines).max);
        // Tested before the cast, as a tiny step can make the quotient infinite or too large for
        // an integer; it also keeps last + 1 within the row's maximum.
        if (!(estimate < most)) {
            return refused(Fault{Field::stop, FaultKind::iso_date, text.stop,
                                 "more than 2147483647 lines from the start"});
        }
        const TableDates dates{jd0, step, 0};
        std::int64_t last = static_cast<std::int64_t>(estimate);
        while (last > 0 && table_julian_day(dates, last) > jd1) {
            --last;
        }
        while (last + 1 < static_cast<std::int64_t>(most) &&
               table_julian_day(dates, last + 1) <= jd1) {
            ++last;
        }
        // Lines are numbered from 0: ten days at a step of 1 give last = 10 and so 11 lines.
        result.span.count = last + 1;
    }
    return Parsed<DatedSpan>{result, std::nullopt};
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
