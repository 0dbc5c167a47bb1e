// SPDX-License-Identifier: MIT
// What the program needs to know of the terminal it may be talking to, and how text
// reaches it.
#ifndef SUNCOORD_PROGRAM_PLATFORM_TERMINAL_HPP
#define SUNCOORD_PROGRAM_PLATFORM_TERMINAL_HPP

#include <cstddef>
#include <cstdio>

#include <string>

namespace suncoord::program {

// True when stream is a terminal, not a file or a pipe: on POSIX systems
// isatty; on Windows a console (GetConsoleMode succeeds on the stream's
// handle), not NUL or another character device.
bool is_terminal(std::FILE* stream);

// The name of the character set of the user's locale (LC_ALL, LC_CTYPE or LANG, as the
// C library resolves them, nl_langinfo(CODESET)): "UTF-8", "EUC-JP", "ANSI_X3.4-1968"...;
// "UTF-8" on Windows and where the locale is not installed. The program's own locale is
// left as it was.
std::string locale_codeset();

// The text's bytes through out, flushed. Whether they were written is what the stream's
// error flag says too, not only the calls' results: a C runtime may report a failed
// write only there.
bool write_prompt_bytes(std::FILE* out, const char* text);

// What the prompts are written to.
struct PromptDevice {
    bool terminal;       // a terminal or a console, not a file or a pipe
    bool console;        // a Windows console, which takes UTF-16 text
    unsigned code_page;  // the console's output code page (GetConsoleOutputCP), else 0
};

// The device of stream, as is_terminal tells it apart.
PromptDevice prompt_device(std::FILE* stream);

// Write a prompt straight to the Windows console of out, out flushed first
// so that what it holds comes before: the UTF-8 prompt as UTF-16
// (WriteConsoleW), or the prompt's bytes (WriteFile), which the console
// reads in its code page. False when the prompt could not be written.
// Where out is no Windows console, the prompt's bytes through out, as
// write_prompt_bytes.
bool write_console_utf16(std::FILE* out, const char* prompt);
bool write_console_bytes(std::FILE* out, const char* prompt);

#if defined(_WIN32)
// The UTF-16 text of the UTF-8 text (MultiByteToWideChar) in out, which has
// room for `room` units: the number of units, 0 when it does not convert
// or fit. No terminating NUL.
std::size_t console_text(const char* utf8, wchar_t* out, std::size_t room);
#endif

}  // namespace suncoord::program

#endif
