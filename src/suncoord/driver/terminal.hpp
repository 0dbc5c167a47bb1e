// What the program needs to know of the terminal it may be talking to.
#ifndef SUNCOORD_DRIVER_TERMINAL_HPP
#define SUNCOORD_DRIVER_TERMINAL_HPP

#include <cstdio>

#include "suncoord/driver/prompts.hpp"

namespace suncoord {

// True when stream is a terminal (a console), not a file or a pipe.
bool is_terminal(std::FILE* stream);

// The character set of the user's locale (LC_ALL, LC_CTYPE or LANG, as the
// C library resolves them) as a prompt encoding. The program's own locale
// is left as it was.
PromptEncoding locale_prompt_encoding();

}  // namespace suncoord

#endif
