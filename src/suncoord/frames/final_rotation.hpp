// SPDX-License-Identifier: MIT
// The fixed rotation applied to B1950.0 vectors before they are printed.
#ifndef SUNCOORD_FRAMES_FINAL_ROTATION_HPP
#define SUNCOORD_FRAMES_FINAL_ROTATION_HPP

#include "suncoord/frames.hpp"

namespace suncoord::detail {

// v: vector on the mean equator and equinox of B1950.0 (AU). Returns F v
// (AU), F a constant rotation carrying B1950.0 forward by about half a
// tropical century; each component (first + second) + third product.
Vector3 final_rotation(Vector3 v);

}  // namespace suncoord::detail

#endif
