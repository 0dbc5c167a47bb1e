// SPDX-License-Identifier: MIT
// Reads a time scale's name and a Julian Day a line ("utc 0x1.2c0a3p+21", as C's strtod
// reads it) and writes format_date_time's text for each, "-" when it is empty, for
// date_time_against_erfa.py.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "suncoord/format.hpp"
#include "suncoord/time_scales.hpp"

int main() {
    char line[128];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        char* space = std::strchr(line, ' ');
        if (space == nullptr) {
            return 2;
        }
        *space = '\0';
        suncoord::TimeScale scale = suncoord::TimeScale::tt;
        if (!suncoord::time_scale_from_name(line, &scale)) {
            return 2;
        }
        const double jd = std::strtod(space + 1, nullptr);
        char text[suncoord::DATE_TIME_TEXT_MAX_LENGTH + 1];
        const int length = suncoord::format_date_time(text, sizeof text, jd, scale);
        std::printf("%s\n", length > 0 ? text : "-");
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
