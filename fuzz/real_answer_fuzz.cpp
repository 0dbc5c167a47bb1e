// SPDX-License-Identifier: MIT
// Real answers against strtod: the parser must give, bit for bit, what
// strtod gives for the prefix that the answer grammar accepts (exponent mark
// d or D written as e), and real_answer_length must end where that prefix
// ends. The grammar: white space, optional sign, digits with an optional
// decimal point (at least one digit), then an exponent mark e, E, d or D
// with an optional sign, taken only when at least one digit follows.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "program/request/numbers.hpp"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

struct Accepted {
    std::size_t end = 0;  // characters up to the end of the number, 0 if none
    std::string number;   // the number as strtod should read it
};

Accepted model_real_answer(const std::string& text) {
    // States of the scan; `end` is moved each time the text read so far
    // forms a complete number.
    enum class State { blanks, sign, whole, fraction_start, fraction, mark, exponent_sign, exponent };
    State state = State::blanks;
    Accepted accepted;
    std::string number;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        bool taken = true;
        switch (state) {
        case State::blanks:
            if (std::strchr(" \t\n\v\f\r", c) != nullptr) {
                continue;
            }
            if (c == '+' || c == '-') {
                state = State::sign;
            } else if (digit(c)) {
                state = State::whole;
            } else if (c == '.') {
                state = State::fraction_start;
            } else {
                taken = false;
            }
            break;
        case State::sign:
            if (digit(c)) {
                state = State::whole;
            } else if (c == '.') {
                state = State::fraction_start;
            } else {
                taken = false;
            }
            break;
        case State::whole:
            if (c == '.') {
                state = State::fraction;
            } else if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
                state = State::mark;
            } else {
                taken = digit(c);
            }
            break;
        case State::fraction_start:
            if (digit(c)) {
                state = State::fraction;
            } else {
                taken = false;
            }
            break;
        case State::fraction:
            if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
                state = State::mark;
            } else {
                taken = digit(c);
            }
            break;
        case State::mark:
            if (c == '+' || c == '-') {
                state = State::exponent_sign;
            } else if (digit(c)) {
                state = State::exponent;
            } else {
                taken = false;
            }
            break;
        case State::exponent_sign:
            if (digit(c)) {
                state = State::exponent;
            } else {
                taken = false;
            }
            break;
        case State::exponent:
            taken = digit(c);
            break;
        }
        if (!taken) {
            break;
        }
        number.push_back(state == State::mark ? 'e' : c);
        if (state == State::whole || state == State::fraction || state == State::exponent) {
            accepted.end = i + 1;
            accepted.number = number;
        }
    }
    return accepted;
}

[[noreturn]] void fail(const std::string& text, const char* what) {
    std::fprintf(stderr, "real answer \"%s\": %s\n", text.c_str(), what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The answer is a C string: it ends at the first NUL.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));

    const Accepted accepted = model_real_answer(text);
    double expected = 0.0;
    if (accepted.end != 0) {
        char* stop = nullptr;
        expected = std::strtod(accepted.number.c_str(), &stop);
        if (stop != accepted.number.c_str() + accepted.number.size()) {
            fail(text, "strtod does not read the whole accepted number");
        }
    }
    const double actual = suncoord::program::parse_real_answer(text.c_str());
    if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(actual)) {
        std::fprintf(stderr, "expected %a, got %a\n", expected, actual);
        fail(text, "value differs from strtod");
    }
    if (suncoord::program::real_answer_length(text.c_str()) != accepted.end) {
        fail(text, "length differs from the accepted prefix");
    }
    return 0;
}
