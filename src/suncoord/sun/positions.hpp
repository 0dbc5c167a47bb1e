// SPDX-License-Identifier: MIT
// The Sun's position for many Julian Days at once: the public array forms.
#ifndef SUNCOORD_SUN_POSITIONS_HPP
#define SUNCOORD_SUN_POSITIONS_HPP

#include "suncoord/positions.hpp"

#endif
