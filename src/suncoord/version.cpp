// SPDX-License-Identifier: MIT
#include "suncoord/version.hpp"

namespace suncoord {

const char* version() { return SUNCOORD_VERSION_STRING; }

}  // namespace suncoord
