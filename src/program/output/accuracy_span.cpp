// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/output/accuracy_span.hpp"

#include <cmath>
#include <cstddef>

#include "suncoord/calendar.hpp"
#include "suncoord/format.hpp"
#include "suncoord/format/decimal.hpp"

namespace suncoord::program {

namespace {

// Finds where a table leaves the accuracy span and words the warnings its dates call for. Both
// warnings derive the dates from the request with table_dates and take Julian Days from
// table_julian_day, and each is empty when it does not apply. warn_outside_accuracy_span joins
// them and writes the result in one call. The helpers that turn days and figures into text keep no
// state between calls.
constexpr const char* MONTH_NAMES[12] = {"January", "February", "March",     "April",
                                         "May",     "June",     "July",      "August",
                                         "September", "October", "November", "December"};

// The first Julian Day of the Gregorian calendar, 1582 October 15.0.
constexpr double FIRST_GREGORIAN_JD = 2299160.5;

}  // namespace

bool first_line_outside_span(const TableDates& table, std::int64_t* line) {
    if (table.count <= 0) {
        return false;
    }
    if (!within_accuracy_span(table_julian_day(table, 0))) {
        *line = 0;
        return true;
    }
    std::int64_t inside = 0;
    std::int64_t outside = table.count - 1;
    // With both ends inside, so is every line between. A table of one line also ends here, since
    // outside is then 0.
    if (within_accuracy_span(table_julian_day(table, outside))) {
        return false;
    }
    // The Julian Days are monotonic in the line (each rounding is), so the lines within
    // the span are those before one line; it lies between `inside` and `outside`.
    while (outside - inside > 1) {
        // With 10 lines of which 0 to 5 are inside, the middles are 4, 6 and 5, and the search
        // ends with inside 5 and outside 6. Halving the difference avoids the overflow that adding
        // two large indexes could cause.
        const std::int64_t middle = inside + (outside - inside) / 2;
        if (within_accuracy_span(table_julian_day(table, middle))) {
            inside = middle;
        } else {
            outside = middle;
        }
    }
    *line = outside;
    return true;
}

std::string julian_day_text(double jd) {
    char text[64];
    const int length = format_julian_day(text, sizeof text, jd);
    // A negative length cast to std::size_t would become a huge count, so 0 or less gives empty
    // text.
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string calendar_date_text(double jd) {
    const CalendarDate date = date_from_julian_day(jd);
    // The month must be checked before it indexes MONTH_NAMES below.
    if (!std::isfinite(jd) || !std::isfinite(date.day) || date.month < 1 || date.month > 12) {
        return "no calendar date";
    }
    // The day to 5 decimals, whatever the locale; trailing zeros go, one decimal stays.
    char day[detail::fixed_decimal_max_length(5) + 1];
    std::size_t end = static_cast<std::size_t>(detail::write_fixed_decimal(day, date.day, 5) - day);
    // "2.50000" becomes "2.5" and "2.00000" becomes "2.0": the zero right after the point stops
    // the loop.
    while (end > 2 && day[end - 1] == '0' && day[end - 2] != '.') {
        --end;
    }
    day[end] = '\0';
    std::string text = std::to_string(date.year) + " " + MONTH_NAMES[date.month - 1] + " " + day;
    if (jd < FIRST_GREGORIAN_JD) {
        text += ", Julian calendar";
    }
    return text;
}

std::string accuracy_figure_text(double figure) {
    // The fewest significant digits that read back, whatever the locale.
    char text[detail::SHORTEST_DECIMAL_MAX_LENGTH];
    char* end = text;
    // 17 significant digits are enough for any finite double to read back. For 0.62, one digit
    // gives 0.6, which fails, and two digits succeed.
    for (int digits = 1; digits <= 17; ++digits) {
        end = detail::write_general_decimal(text, figure, digits);
        if (detail::decimal_reads_back(text, end, figure)) {
            break;
        }
    }
    return std::string(text, end);
}

std::string outside_accuracy_span_text(double jd, Frame frame) {
    return std::string("JD ") + julian_day_text(jd) + " (" + calendar_date_text(jd) +
           ") is outside " + ACCURACY_SPAN_NAME + " (JD " +
           julian_day_text(ACCURACY_SPAN_FIRST_JD) + " to " +
           julian_day_text(ACCURACY_SPAN_LAST_JD) +
           "), where the theory's error is known (at most " +
           accuracy_figure_text(frame_accuracy(frame).max_arcsec) + "\")";
}

std::string accuracy_span_warning(const TableRequest& request) {
    const TableDates table = table_dates(request.span);
    std::int64_t line = 0;
    if (!first_line_outside_span(table, &line)) {
        return "";
    }
    return "suncoord: warning: " +
           outside_accuracy_span_text(table_julian_day(table, line), request.options.frame) +
           "; the table is printed all the same\n";
}

std::string utc_before_1960_warning(const TableRequest& request) {
    const TableDates table = table_dates(request.span);
    if (request.options.scale != TimeScale::utc || table.count <= 0) {
        return "";
    }
    const double first = table_julian_day(table, 0);
    const double last = table_julian_day(table, table.count - 1);
    // The step may run backwards. As the days are monotonic, the earliest is at one end or the
    // other.
    const double earliest = last < first ? last : first;
    // The negated comparison also returns here when earliest is NaN.
    if (!(earliest < utc_start_julian_day())) {
        return "";
    }
    return "suncoord: warning: JD " + julian_day_text(earliest) + " (" +
           calendar_date_text(earliest) +
           ") is before 1960 January 1, when UTC began; UTC is taken as UT1 there\n";
}

bool warn_outside_accuracy_span(const TableRequest& request, std::FILE* err) {
    const std::string warning = accuracy_span_warning(request) + utc_before_1960_warning(request);
    if (warning.empty()) {
        return false;
    }
    std::fputs(warning.c_str(), err);
    // Flushed so that the warning appears at once even if err is buffered.
    std::fflush(err);
    return true;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
