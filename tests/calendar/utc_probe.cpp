// SPDX-License-Identifier: MIT
// Reads Julian Days in UTC, one per line as C's strtod reads them, and writes for each
// tt_minus_utc (s), julian_day_tt_from_utc (days) and utc_day_length (s) as hexadecimal
// doubles, for utc_against_erfa.py.
#include <cstdio>
#include <cstdlib>

#include "suncoord/time_scales.hpp"

int main() {
    char line[128];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        const double jd = std::strtod(line, nullptr);
        std::printf("%a %a %a\n", suncoord::tt_minus_utc(jd), suncoord::julian_day_tt_from_utc(jd),
                    suncoord::utc_day_length(jd));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
