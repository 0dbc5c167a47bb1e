// SPDX-License-Identifier: MIT
// The program as its command line makes it: the dialogue, the table from
// the arguments, the help or the version.
#ifndef SUNCOORD_PROGRAM_PROGRAM_HPP
#define SUNCOORD_PROGRAM_PROGRAM_HPP

#include <cstdio>

namespace suncoord::program {

// Exit statuses.
inline constexpr int EXIT_OK = 0;             // a complete table, --help, --version
inline constexpr int EXIT_WRITE_FAILED = 1;   // the output could not be written
inline constexpr int EXIT_READ_FAILED = 1;    // the answers could not be read
inline constexpr int EXIT_OUT_OF_MEMORY = 1;  // an allocation failed
inline constexpr int EXIT_USAGE = 2;          // the command line was not accepted

// Runs the program for argv on in, out and err and returns its exit status.
// Without arguments it holds the dialogue: when out is a terminal, the
// prompts are in the locale's character set (on a Windows console, UTF-16
// unless its code page is 932) and input that ends early ends the prompt
// line; otherwise the prompts are the Shift-JIS bytes (choose_prompt_style).
// An allocation that fails (std::bad_alloc) ends it with "suncoord: out of memory" on err
// and status 1; what was written to out stays as it was. out is left open: see
// close_output.
int run_main(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err);

// The end of the program for the status run_main returned: out flushed and closed, and
// the result checked as coreutils' close_stdout does. After status 0 a failure (a write
// error that shows only now, as on NFS) is said on err as a failed write and gives 1; a
// descriptor that was never open (EBADF) with nothing to write is no failure. Another
// status has been reported already and is returned as it is.
int close_output(std::FILE* out, std::FILE* err, int status);

// Says on err that memory ran out and returns the status for it, 1.
int report_out_of_memory(std::FILE* err);

}  // namespace suncoord::program

#endif
