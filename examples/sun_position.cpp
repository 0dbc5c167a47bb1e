// SPDX-License-Identifier: MIT
// sun_position: the Sun's X, Y, Z for one calendar date.
//
//   sun_position YEAR MONTH DAY
//
// YEAR in astronomical numbering (0 is 1 BC), MONTH 1 to 12, DAY the day of
// the month with a fraction (1.5 is noon of the first). Prints one line in
// the table format of suncoord: Julian Day, then X, Y, Z in AU.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <suncoord/suncoord.hpp>

namespace {

// The whole of text as an integer in [low, high]; false if it is not one.
bool parse_integer(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && value >= low && value <= high;
}

// The whole of text as a number; false if it is not one.
bool parse_real(const char* text, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno == 0;
}

}  // namespace

int main(int argc, char** argv) {
    long year = 0;
    long month = 0;
    double day = 0.0;
    if (argc != 4 || !parse_integer(argv[1], INT16_MIN, INT16_MAX, year) ||
        !parse_integer(argv[2], 1, 12, month) || !parse_real(argv[3], day)) {
        std::fprintf(stderr, "usage: sun_position YEAR MONTH DAY (for instance 1990 1 1.5)\n");
        return 2;
    }

    const suncoord::CalendarDate date{static_cast<int>(year), static_cast<int>(month), day};
    const double jd = suncoord::julian_day_from_date(date);          // days
    const suncoord::Vector3 sun = suncoord::sun_coordinates(jd, suncoord::Frame::classic);  // AU

    // Room for the longest line of the table format.
    std::vector<char> line(
        suncoord::record_max_length(suncoord::RecordFormat::table, false) + 1);
    const int length =
        suncoord::format_record(line.data(), line.size(), suncoord::RecordFormat::table,
                                suncoord::TimeScale::tt, jd, sun, nullptr);
    if (length < 0 || static_cast<std::size_t>(length) >= line.size() ||
        std::fputs(line.data(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::perror("sun_position: cannot write the output");
        return 1;
    }
    return 0;
}
