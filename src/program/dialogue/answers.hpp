// SPDX-License-Identifier: MIT
// Reading the answers of the dialogue, line by line; their numbers are read by the
// request's grammar (request/numbers.hpp).
#ifndef SUNCOORD_PROGRAM_DIALOGUE_ANSWERS_HPP
#define SUNCOORD_PROGRAM_DIALOGUE_ANSWERS_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "program/request/numbers.hpp"

namespace suncoord::program {

// Size of the answer buffer; an answer holds at most ANSWER_BUFFER_SIZE - 1
// bytes of its line.
inline constexpr std::size_t ANSWER_BUFFER_SIZE = 80;

// How reading an answer ended.
enum class AnswerRead {
    line,          // characters of a line were read (perhaps ended by the end of input)
    end_of_input,  // the input ended before any character of the line
    read_error,    // reading failed (ferror): errno says why
};

// Reads one input line into buffer as a NUL-terminated answer: the first 79
// bytes of the line without its line feed; the rest of a longer line is
// read and discarded (or kept in `rest`, when given), and a NUL byte ends the
// answer there. At end of input the answer is what was read so far (empty if
// nothing). On a read error the buffer holds what was read before it, and
// errno is that of the failed read.
AnswerRead read_answer(std::FILE* in, char (&buffer)[ANSWER_BUFFER_SIZE],
                       std::string* rest = nullptr);

}  // namespace suncoord::program

#endif
