// SPDX-License-Identifier: MIT
// A value that a message names, made safe to show: whatever bytes an argument holds, the
// message stays one line of printable text.
#ifndef SUNCOORD_PROGRAM_REQUEST_QUOTE_HPP
#define SUNCOORD_PROGRAM_REQUEST_QUOTE_HPP

#include <cstddef>
#include <string>
#include <string_view>

namespace suncoord::program {

// Characters of a value shown before it is cut.
inline constexpr std::size_t QUOTED_VALUE_MAX = 60;

// The value between single quotes. Printable ASCII and valid UTF-8 stay as they are;
// a backslash is "\\" and a single quote "\'"; line feed, carriage return and tab are
// "\n", "\r", "\t"; every other control byte, every byte of invalid UTF-8 and the bytes of
// the code points that change how text is shown (C1 controls, the line and paragraph
// separators, the bidirectional controls, the byte order mark) are "\xHH". When the
// escaped text is longer than QUOTED_VALUE_MAX characters, its first QUOTED_VALUE_MAX
// (never half an escape or half a character) are quoted, followed by "..." and the
// value's length in bytes: 'abc...'... (131000 bytes).
std::string quoted(std::string_view value);

}  // namespace suncoord::program

#endif
