// The program as its command line makes it: the dialogue, the table from
// the arguments, the help or the version.
#ifndef SUNCOORD_DRIVER_PROGRAM_HPP
#define SUNCOORD_DRIVER_PROGRAM_HPP

#include <cstdio>

namespace suncoord {

// Exit statuses.
inline constexpr int EXIT_OK = 0;            // a complete table, --help, --version
inline constexpr int EXIT_WRITE_FAILED = 1;  // the output could not be written
inline constexpr int EXIT_USAGE = 2;         // the command line was not accepted

// Runs the program for argv on in, out and err and returns its exit status.
// Without arguments it holds the dialogue: when out is a terminal, the
// prompts are in the locale's character set (on a Windows console, UTF-16
// unless its code page is 932) and input that ends early ends the prompt
// line; otherwise the prompts are the Shift-JIS bytes (choose_prompt_style).
int run_main(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace suncoord

#endif
