// SPDX-License-Identifier: MIT
// CSV rows and JSON records: format.hpp.
#ifndef SUNCOORD_FORMAT_RECORDS_HPP
#define SUNCOORD_FORMAT_RECORDS_HPP

#include "suncoord/format.hpp"

#endif
