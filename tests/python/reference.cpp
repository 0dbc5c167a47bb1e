// SPDX-License-Identifier: MIT
// The C++ library's own values for the Python tests: for each Julian Day read
// from standard input (one per line, any form strtod reads, hexadecimal
// included), one line of hexadecimal doubles (%a), blank-separated:
//   jd
//   for each frame of frame_at(0 .. frame_count() - 1): the position (AU) and
//     the velocity (AU/day) of the scalar routines at jd, as TT
//   delta_t(jd) (s), julian_day_tt_from_ut(jd) (days)
//   for each frame: the position and velocity at julian_day_tt_from_ut(jd)
#include <cstdio>
#include <cstdlib>

#include "suncoord/suncoord.hpp"

namespace {

void put(double value) { std::printf(" %a", value); }

void put_frames(double jd_tt) {
    for (std::size_t k = 0; k < suncoord::frame_count(); ++k) {
        const suncoord::Frame frame = suncoord::frame_at(k);
        const suncoord::Vector3 p = suncoord::sun_coordinates(jd_tt, frame);
        const suncoord::Vector3 v = suncoord::sun_velocity(jd_tt, frame);
        put(p.x);
        put(p.y);
        put(p.z);
        put(v.x);
        put(v.y);
        put(v.z);
    }
}

}  // namespace

int main() {
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        const double jd = std::strtod(line, nullptr);
        std::printf("%a", jd);
        put_frames(jd);
        const double tt = suncoord::julian_day_tt_from_ut(jd);
        put(suncoord::delta_t(jd));
        put(tt);
        put_frames(tt);
        std::printf("\n");
    }
    return std::ferror(stdout) != 0 ? 1 : 0;
}
