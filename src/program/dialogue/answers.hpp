// SPDX-License-Identifier: MIT
// Reading and converting the answers of the dialogue.
#ifndef SUNCOORD_PROGRAM_DIALOGUE_ANSWERS_HPP
#define SUNCOORD_PROGRAM_DIALOGUE_ANSWERS_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace suncoord {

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

// Integer answer: white space, one optional '+' or '-', then decimal digits
// accumulated modulo 65536 and negated at the end for '-'. No digits give 0;
// anything after the digits is ignored.
std::int16_t parse_integer_answer(const char* text);

// Real answer: white space, optional sign, digits with an optional decimal
// point, an optional exponent (e, E, d or D, optional sign, digits); the
// accepted text is converted with correct rounding (out of range gives
// +-infinity or a correctly rounded tiny value). No number gives 0.0;
// conversion stops at the first character that does not fit.
double parse_real_answer(const char* text);

// Where the number that parse_real_answer reads ends: the count of
// characters of text up to its end, leading white space included; 0 when
// the text holds no number.
std::size_t real_answer_length(const char* text);

}  // namespace suncoord

#endif
