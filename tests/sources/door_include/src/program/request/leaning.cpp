// SPDX-License-Identifier: MIT
// Not built: a request source that includes a door's header, which
// request_includes_test.sh must refuse.
#include "suncoord/unfused.hpp"

#include "program/request/parse.hpp"

#include "program/dialogue/answers.hpp"

#include "suncoord/unfused_end.hpp"
