// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "suncoord/version.hpp"

namespace suncoord {

// SUNCOORD_VERSION_STRING is taken when the library is built, not its caller.
const char* version() { return SUNCOORD_VERSION_STRING; }

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
