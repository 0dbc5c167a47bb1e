// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/frames/ecliptic.hpp"

#include "suncoord/math/correctly_rounded.hpp"

namespace suncoord::detail {

Vector3 ecliptic_j2000_from_classic(Vector3 v) {
    double s;
    double c;
    cr_sincos(J2000_OBLIQUITY, &s, &c);  // COS_J2000_OBLIQUITY, SIN_J2000_OBLIQUITY
    // The x axis stays fixed and lengths are kept up to rounding: (0, 1, 0) becomes (0, c, -s),
    // about (0, 0.917, -0.398).
    return Vector3{v.x, (c * v.y) + (s * v.z), (c * v.z) - (s * v.y)};
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
