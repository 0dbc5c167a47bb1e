// SPDX-License-Identifier: MIT
#include "suncoord/frames/ecliptic.hpp"

namespace suncoord {

Vector3 ecliptic_j2000_from_classic(Vector3 v) {
    const double c = COS_J2000_OBLIQUITY;
    const double s = SIN_J2000_OBLIQUITY;
    return Vector3{v.x, (c * v.y) + (s * v.z), (c * v.z) - (s * v.y)};
}

}  // namespace suncoord
