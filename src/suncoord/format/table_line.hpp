// SPDX-License-Identifier: MIT
// The table line and the records: format.hpp.
#ifndef SUNCOORD_FORMAT_TABLE_LINE_HPP
#define SUNCOORD_FORMAT_TABLE_LINE_HPP

#include "suncoord/format.hpp"

namespace suncoord::detail {

// The printf format the table line reproduces.
inline constexpr const char* TABLE_LINE_FORMAT = " %12.1f %10.7f %10.7f %10.7f\n";

}  // namespace suncoord::detail

#endif
