// SPDX-License-Identifier: MIT
// Plain models of how the dialogue reads its answers, for the fuzz targets
// to check the program against.
#ifndef SUNCOORD_FUZZ_ANSWER_MODELS_HPP
#define SUNCOORD_FUZZ_ANSWER_MODELS_HPP

#include <array>
#include <cstddef>
#include <string>

namespace suncoord_fuzz {

// An integer answer: white space (blank, tab, line feed, vertical tab, form
// feed, carriage return), one optional sign, decimal digits taken modulo
// 65536, negated at the end; read as a 16-bit signed value.
inline long model_integer_answer(const std::string& text) {
    const std::string blanks = " \t\n\v\f\r";
    std::size_t i = text.find_first_not_of(blanks);
    if (i == std::string::npos) {
        return 0;
    }
    long sign = 1;
    if (text[i] == '-' || text[i] == '+') {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    long value = 0;  // the digits so far, modulo 65536, in 0..65535
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = (value * 10 + (text[i] - '0')) % 65536;
    }
    value = (sign * value + 65536) % 65536;
    return value >= 32768 ? value - 65536 : value;
}

// The five answers in the input: one line each, up to its line feed; of a
// line only its first 79 characters, and of those only the ones before a
// NUL. Lines that the input does not have give empty answers.
inline std::array<std::string, 5> model_answers(const std::string& input) {
    std::array<std::string, 5> answers;
    std::size_t at = 0;
    for (std::string& answer : answers) {
        if (at >= input.size()) {
            break;
        }
        std::size_t end = input.find('\n', at);
        end = end == std::string::npos ? input.size() : end;
        answer = input.substr(at, end - at).substr(0, 79);
        answer = answer.substr(0, answer.find('\0'));
        at = end + 1;
    }
    return answers;
}

}  // namespace suncoord_fuzz

#endif
