// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/platform/terminal.hpp"

#include <clocale>
#include <cstring>
#include <string>


#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <io.h>
#else
#include <langinfo.h>
#include <unistd.h>
#endif

namespace suncoord::program {

namespace {

#if defined(_WIN32)
// The console handle of stream, or nullptr when it is not a console.
HANDLE console_of(std::FILE* stream) {
    const int fd = _fileno(stream);
    // A stream with no file behind it has a negative descriptor, which must not reach
    // _get_osfhandle.
    if (fd < 0) {
        return nullptr;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    // GetConsoleMode is the actual test: it fails on files, pipes and NUL, which have valid
    // handles too.
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
        return nullptr;
    }
    return handle;
}
#endif

}  // namespace

bool is_terminal(std::FILE* stream) {
#if defined(_WIN32)
    return console_of(stream) != nullptr;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

// LC_CTYPE is switched for the whole process and then put back, so no other thread may depend on
// the locale during the call.
std::string locale_codeset() {
#if defined(_WIN32)
    return "UTF-8";
#else
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because the next setlocale call may overwrite the string that current points to.
    const std::string saved = current != nullptr ? current : "C";
    // A failed setlocale changes nothing, so this return has no locale to restore.
    if (std::setlocale(LC_CTYPE, "") == nullptr) {
        // A locale that is not installed: the C library keeps "C", ASCII.
        return "UTF-8";
    }
    // Taken while the user's locale is in force, and copied before the restore below, which may
    // invalidate the pointer.
    const std::string codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, saved.c_str());
    return codeset;
#endif
}

bool write_prompt_bytes(std::FILE* out, const char* text) {
    // The flush makes a prompt without a line feed appear before the program waits for an answer.
    return std::fputs(text, out) >= 0 && std::fflush(out) == 0 && !std::ferror(out);
}

PromptDevice prompt_device(std::FILE* stream) {
#if defined(_WIN32)
    if (console_of(stream) != nullptr) {
        return PromptDevice{true, true, GetConsoleOutputCP()};
    }
    return PromptDevice{false, false, 0};
#else
    return PromptDevice{is_terminal(stream), false, 0};
#endif
}

#if defined(_WIN32)

std::size_t console_text(const char* utf8, wchar_t* out, std::size_t room) {
    const std::size_t length = std::strlen(utf8);
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (length == 0) {
        return 0;
    }
    // The explicit length leaves the NUL out of the result, and MB_ERR_INVALID_CHARS makes
    // malformed UTF-8 fail instead of being converted with replacements. room must be above 0:
    // with 0 the call returns the size needed and writes nothing.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8,
                                          static_cast<int>(length), out, static_cast<int>(room));
    return units > 0 ? static_cast<std::size_t>(units) : 0;
}

bool write_console_utf16(std::FILE* out, const char* prompt) {
    if (std::fflush(out) != 0 || std::ferror(out)) {
        return false;
    }
    const HANDLE console = console_of(out);
    wchar_t text[256];
    const std::size_t units = console_text(prompt, text, sizeof text / sizeof text[0]);
    // A prompt that is empty, malformed or too long for the buffer goes out as bytes instead: 300
    // ASCII letters need 300 units, more than 256, so console_text returns 0.
    if (console == nullptr || units == 0) {
        return write_prompt_bytes(out, prompt);
    }
    DWORD written = 0;
    // A call that succeeds but writes fewer units than asked counts as a failure.
    return WriteConsoleW(console, text, static_cast<DWORD>(units), &written, nullptr) != 0 &&
           written == units;
}

bool write_console_bytes(std::FILE* out, const char* prompt) {
    // WriteFile bypasses the stream's buffer, so text still held there would otherwise appear
    // after the prompt.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        return false;
    }
    const HANDLE console = console_of(out);
    if (console == nullptr) {
        return write_prompt_bytes(out, prompt);
    }
    const auto length = static_cast<DWORD>(std::strlen(prompt));
    DWORD written = 0;
    return WriteFile(console, prompt, length, &written, nullptr) != 0 && written == length;
}

#else

// There is no UTF-16 console on these systems, so the prompt keeps its bytes and this function and
// the next act alike.
bool write_console_utf16(std::FILE* out, const char* prompt) {
    return write_prompt_bytes(out, prompt);
}

bool write_console_bytes(std::FILE* out, const char* prompt) {
    return write_prompt_bytes(out, prompt);
}

#endif

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
