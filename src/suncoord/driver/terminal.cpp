/*
 * Asks the C runtime whether a stream is a terminal, and finds the prompt encoding by briefly
 * switching the process-wide LC_CTYPE on POSIX systems.
 */
#include "suncoord/driver/terminal.hpp"

#include <clocale>
#include <string>

#if defined(_WIN32)
#include <io.h>
#else
#include <langinfo.h>
#include <unistd.h>
#endif

namespace suncoord {

bool is_terminal(std::FILE* stream) {
#if defined(_WIN32)
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

PromptEncoding locale_prompt_encoding() {
#if defined(_WIN32)
    return PromptEncoding::utf8;
#else
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because the next setlocale call may overwrite the string current points to.
    const std::string saved = current != nullptr ? current : "C";
    if (std::setlocale(LC_CTYPE, "") == nullptr) {
        // A locale that is not installed: the C library keeps "C", ASCII.
        return PromptEncoding::utf8;
    }
    // Must come before the restore below: nl_langinfo answers for the locale in force.
    const PromptEncoding encoding = encoding_for_codeset(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, saved.c_str());
    return encoding;
#endif
}

}  // namespace suncoord
