// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/frames/final_rotation.hpp"

namespace suncoord::detail {

Vector3 final_rotation(Vector3 v) {
    // The grouping matters, since another order of the sums can round differently. The vector (1,
    // 0, 0) gives the first column, about (0.99993, 0.01118, 0.00486).
    return Vector3{
        (0.9999257180268404 * v.x + (-0.0111782838886141) * v.y) + (-0.0048584357372842) * v.z,
        (0.0111782838782385 * v.x + 0.9999375206641666 * v.y) + (-2.71576311202e-05) * v.z,
        (0.0048584357611567 * v.x + (-2.71533600777e-05) * v.y) + 0.9999881973626737 * v.z};
}

}  // namespace suncoord::detail

#include "suncoord/unfused_end.hpp"
