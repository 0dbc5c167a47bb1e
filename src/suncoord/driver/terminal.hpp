// What the program needs to know of the terminal it may be talking to, and
// how the prompts reach it.
#ifndef SUNCOORD_DRIVER_TERMINAL_HPP
#define SUNCOORD_DRIVER_TERMINAL_HPP

#include <cstddef>
#include <cstdio>

#include "suncoord/driver/prompts.hpp"

namespace suncoord {

// True when stream is a terminal, not a file or a pipe: on POSIX systems
// isatty; on Windows a console (GetConsoleMode succeeds on the stream's
// handle), not NUL or another character device.
bool is_terminal(std::FILE* stream);

// The character set of the user's locale (LC_ALL, LC_CTYPE or LANG, as the
// C library resolves them) as a prompt encoding. The program's own locale
// is left as it was.
PromptEncoding locale_prompt_encoding();

// What the prompts are written to.
struct PromptDevice {
    bool terminal;       // a terminal or a console, not a file or a pipe
    bool console;        // a Windows console, which takes UTF-16 text
    unsigned code_page;  // the console's output code page (GetConsoleOutputCP), else 0
};

// The device of stream, as is_terminal tells it apart.
PromptDevice prompt_device(std::FILE* stream);

// How the prompts are written.
struct PromptStyle {
    PromptEncoding encoding;  // the prompts of this character set
    bool console;             // straight to the Windows console, not through the
                              // C stream (which is flushed first), so that no C
                              // runtime converts them on the way
    bool utf16;               // console: the UTF-8 prompts as UTF-16
                              // (write_console_utf16), else their bytes
                              // (write_console_bytes)
};

// The code page of a Windows console that shows the original bytes.
inline constexpr unsigned SHIFT_JIS_CODE_PAGE = 932;

// The choice of the prompts. --encoding given: the bytes of that character
// set, whatever the device. A Windows console: the original bytes when its
// code page is 932, which shows them as they are, else the text as UTF-16,
// which a console shows whatever its code page. Another terminal: the
// locale's character set (locale() is called only then). A file or a pipe:
// the original Shift-JIS bytes.
PromptStyle choose_prompt_style(bool encoding_given, PromptEncoding given,
                                const PromptDevice& device, PromptEncoding (*locale)());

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

}  // namespace suncoord

#endif
