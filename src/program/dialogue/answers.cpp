// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/dialogue/answers.hpp"

#include <cerrno>

#if !defined(_WIN32)
#include <poll.h>
#endif

namespace suncoord::program {

namespace {

// After a read that failed: true when it failed only because a non-blocking input had
// no data yet (EAGAIN), once data or the end of input has come, as a blocking read waits.
bool waited_for_input(std::FILE* in) {
#if defined(_WIN32)
    (void)in;
    return false;
#else
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
        return false;
    }
    pollfd ready{fileno(in), POLLIN, 0};
    while (poll(&ready, 1, -1) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    std::clearerr(in);
    return true;
#endif
}

}  // namespace

AnswerRead read_answer(std::FILE* in, char (&buffer)[ANSWER_BUFFER_SIZE], std::string* rest) {
    if (rest != nullptr) {
        rest->clear();
    }
    std::size_t length = 0;
    bool ended = false;  // a NUL has ended the answer
    bool any = false;
    int c;
    for (;;) {
        c = std::getc(in);
        if (c == EOF) {
            if (std::ferror(in) && waited_for_input(in)) {
                continue;
            }
            break;
        }
        any = true;
        if (c == '\n') {
            break;
        }
        if (c == '\0') {
            ended = true;
        }
        if (!ended && length < ANSWER_BUFFER_SIZE - 1) {
            buffer[length++] = static_cast<char>(c);
        } else if (!ended && rest != nullptr) {
            rest->push_back(static_cast<char>(c));
        }
    }
    const int error = errno;
    buffer[length] = '\0';
    if (c == EOF && std::ferror(in)) {
        errno = error;
        return AnswerRead::read_error;
    }
    return any ? AnswerRead::line : AnswerRead::end_of_input;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
