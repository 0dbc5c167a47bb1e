// SPDX-License-Identifier: MIT
// C streams over scratch files, for running the dialogue, the answer reader
// and the table engine inside the test process on any C library (no
// fmemopen, no open_memstream, and no std::tmpfile, which the Windows C
// runtime makes in the root directory of the drive).
#ifndef SUNCOORD_TESTS_SUPPORT_TEMP_STREAM_HPP
#define SUNCOORD_TESTS_SUPPORT_TEMP_STREAM_HPP

#include <cstdio>
#include <string>

#include "support/process.hpp"

namespace suncoord_test {

// A binary stream on a scratch file of its own that holds these bytes, open
// for reading and writing and positioned at its start; closed, and the file
// removed, with the object.
class TempStream {
public:
    explicit TempStream(const std::string& bytes = "") : file_(bytes), stream_(file_.open("r+b")) {}
    ~TempStream() {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        }
    }
    TempStream(const TempStream&) = delete;
    TempStream& operator=(const TempStream&) = delete;

    // The stream; nullptr if it could not be opened.
    std::FILE* get() const { return stream_; }

    // Every byte of the file so far; the stream is flushed first and left
    // positioned at the end.
    std::string text() const {
        std::string bytes;
        if (stream_ == nullptr || std::fflush(stream_) != 0 ||
            std::fseek(stream_, 0, SEEK_SET) != 0) {
            return bytes;
        }
        char buffer[1 << 16];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, stream_)) > 0) {
            bytes.append(buffer, got);
        }
        std::fseek(stream_, 0, SEEK_END);
        return bytes;
    }

private:
    ScratchFile file_;
    std::FILE* stream_;
};

}  // namespace suncoord_test

#endif
