// C streams over temporary files, for running the dialogue and the answer
// reader inside the test process: std::tmpfile is all they need, so they
// work with any C library (no fmemopen or open_memstream).
#ifndef SUNCOORD_TESTS_SUPPORT_TEMP_STREAM_HPP
#define SUNCOORD_TESTS_SUPPORT_TEMP_STREAM_HPP

#include <cstdio>
#include <string>

namespace suncoord_test {

// A temporary file that holds these bytes, open for reading and writing and
// positioned at its start; nullptr if it cannot be made. Close with fclose.
inline std::FILE* stream_with(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        return nullptr;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

// Every byte written to the stream so far; it is left positioned at its end.
inline std::string stream_text(std::FILE* file) {
    std::string text;
    if (std::fflush(file) != 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        return text;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    return text;
}

}  // namespace suncoord_test

#endif
