// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/request/numbers.hpp"

#include <cstdint>

#include "suncoord/format/decimal_reading.hpp"

namespace suncoord::program {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_exponent_mark(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Bounds of the number accepted at the start of a real answer.
struct RealSpan {
    std::size_t begin;     // first character of the number (after white space)
    std::size_t end;       // one past its last character
    std::size_t exponent;  // position of the exponent mark, or end if none
};

RealSpan scan_real(const char* text) {
    std::size_t i = 0;
    while (is_blank(text[i])) {
        ++i;
    }
    const std::size_t begin = i;
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    std::size_t digits = 0;
    while (is_digit(text[i])) {
        ++i;
        ++digits;
    }
    if (text[i] == '.') {
        ++i;
        while (is_digit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return RealSpan{begin, begin, begin};
    }
    const std::size_t mantissa_end = i;
    if (is_exponent_mark(text[i])) {
        std::size_t j = i + 1;
        if (text[j] == '+' || text[j] == '-') {
            ++j;
        }
        if (is_digit(text[j])) {
            while (is_digit(text[j])) {
                ++j;
            }
            return RealSpan{begin, j, mantissa_end};
        }
    }
    return RealSpan{begin, mantissa_end, mantissa_end};
}

}  // namespace

std::int16_t parse_integer_answer(const char* text) {
    std::size_t i = 0;
    while (is_blank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    // Unsigned 16-bit arithmetic: the accumulation wraps modulo 65536.
    std::uint16_t value = 0;
    while (is_digit(text[i])) {
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(text[i] - '0'));
        ++i;
    }
    if (negative) {
        value = static_cast<std::uint16_t>(0u - value);
    }
    return static_cast<std::int16_t>(value);
}

std::size_t real_answer_length(const char* text) {
    const RealSpan span = scan_real(text);
    return span.end == span.begin ? 0 : span.end;
}

double parse_real_answer(const char* text) {
    const RealSpan span = scan_real(text);
    if (span.end == span.begin) {
        return 0.0;
    }
    // The accepted text read as its digits and its exponent (mark 'e', 'E', 'd' or 'D'),
    // correctly rounded whatever the locale; +-inf on overflow.
    std::size_t i = span.begin;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    const char* integer = text + i;
    while (is_digit(text[i])) {
        ++i;
    }
    const std::size_t integer_count = static_cast<std::size_t>(text + i - integer);
    const char* fraction = text + i;
    std::size_t fraction_count = 0;
    if (text[i] == '.') {
        fraction = text + i + 1;
        fraction_count = span.exponent - (i + 1);
    }
    std::int64_t exponent = 0;
    if (span.exponent < span.end) {
        std::size_t j = span.exponent + 1;
        const bool negative_exponent = text[j] == '-';
        if (text[j] == '+' || text[j] == '-') {
            ++j;
        }
        for (; j < span.end; ++j) {
            if (exponent < 100000000) {  // beyond it the result is 0 or inf anyway
                exponent = exponent * 10 + (text[j] - '0');
            }
        }
        if (negative_exponent) {
            exponent = -exponent;
        }
    }
    return detail::decimal_to_double(negative, integer, integer_count, fraction, fraction_count,
                             exponent);
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
