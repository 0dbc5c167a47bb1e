// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/dialogue/typed_answers.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace suncoord::program {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

unsigned byte_at(const char* text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// A full-width character: its bytes in one encoding and its ASCII counterpart.
struct FullWidth {
    unsigned char bytes[3];
    std::size_t length;
    char ascii;
};

// The ten digits, then '+', '-' (two code points in UTF-8), '.' and the ideographic
// full stop.
constexpr FullWidth UTF8_CHARACTERS[] = {
    {{0xEF, 0xBC, 0x90}, 3, '0'}, {{0xEF, 0xBC, 0x91}, 3, '1'}, {{0xEF, 0xBC, 0x92}, 3, '2'},
    {{0xEF, 0xBC, 0x93}, 3, '3'}, {{0xEF, 0xBC, 0x94}, 3, '4'}, {{0xEF, 0xBC, 0x95}, 3, '5'},
    {{0xEF, 0xBC, 0x96}, 3, '6'}, {{0xEF, 0xBC, 0x97}, 3, '7'}, {{0xEF, 0xBC, 0x98}, 3, '8'},
    {{0xEF, 0xBC, 0x99}, 3, '9'}, {{0xEF, 0xBC, 0x8B}, 3, '+'}, {{0xEF, 0xBC, 0x8D}, 3, '-'},
    {{0xE2, 0x88, 0x92}, 3, '-'}, {{0xEF, 0xBC, 0x8E}, 3, '.'}, {{0xE3, 0x80, 0x82}, 3, '.'},
};
constexpr FullWidth EUC_JP_CHARACTERS[] = {
    {{0xA3, 0xB0}, 2, '0'}, {{0xA3, 0xB1}, 2, '1'}, {{0xA3, 0xB2}, 2, '2'},
    {{0xA3, 0xB3}, 2, '3'}, {{0xA3, 0xB4}, 2, '4'}, {{0xA3, 0xB5}, 2, '5'},
    {{0xA3, 0xB6}, 2, '6'}, {{0xA3, 0xB7}, 2, '7'}, {{0xA3, 0xB8}, 2, '8'},
    {{0xA3, 0xB9}, 2, '9'}, {{0xA1, 0xDC}, 2, '+'}, {{0xA1, 0xDD}, 2, '-'},
    {{0xA1, 0xA5}, 2, '.'}, {{0xA1, 0xA3}, 2, '.'},
};
constexpr FullWidth SHIFT_JIS_CHARACTERS[] = {
    {{0x82, 0x4F}, 2, '0'}, {{0x82, 0x50}, 2, '1'}, {{0x82, 0x51}, 2, '2'},
    {{0x82, 0x52}, 2, '3'}, {{0x82, 0x53}, 2, '4'}, {{0x82, 0x54}, 2, '5'},
    {{0x82, 0x55}, 2, '6'}, {{0x82, 0x56}, 2, '7'}, {{0x82, 0x57}, 2, '8'},
    {{0x82, 0x58}, 2, '9'}, {{0x81, 0x7B}, 2, '+'}, {{0x81, 0x7C}, 2, '-'},
    {{0x81, 0x44}, 2, '.'}, {{0x81, 0x42}, 2, '.'},
};

// Bytes of the character that begins at text[i] in the encoding (1 for ASCII and for a
// byte that begins no character; never past the NUL).
std::size_t character_length(const char* text, std::size_t i, PromptEncoding encoding) {
    const unsigned lead = byte_at(text, i);
    std::size_t length = 1;
    switch (encoding) {
        case PromptEncoding::utf8:
            // A lead byte and its continuation bytes 0x80..0xBF; a byte that is not
            // followed by them stands alone.
            if (lead >= 0xC2 && lead <= 0xDF) {
                length = 2;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                length = 3;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                length = 4;
            }
            for (std::size_t k = 1; k < length; ++k) {
                const unsigned trail = byte_at(text, i + k);
                if (trail < 0x80 || trail > 0xBF) {
                    return 1;  // a NUL is not a trail byte: nothing is read past it
                }
            }
            return length;
        case PromptEncoding::euc_jp:
            if (lead == 0x8F) {
                length = 3;  // JIS X 0212
            } else if (lead == 0x8E || (lead >= 0xA1 && lead <= 0xFE)) {
                length = 2;  // half-width katakana, JIS X 0208
            }
            break;
        case PromptEncoding::shift_jis:
            if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
                length = 2;
            }
            break;
    }
    std::size_t available = 0;
    while (available < length && text[i + available] != '\0') {
        ++available;
    }
    return available;
}

// The ASCII counterpart of the full-width character at text[i], and its length in
// `length`; 0 when there is none there.
char full_width_at(const char* text, std::size_t i, PromptEncoding encoding,
                   std::size_t& length) {
    const FullWidth* table = UTF8_CHARACTERS;
    std::size_t count = std::size(UTF8_CHARACTERS);
    if (encoding == PromptEncoding::euc_jp) {
        table = EUC_JP_CHARACTERS;
        count = std::size(EUC_JP_CHARACTERS);
    } else if (encoding == PromptEncoding::shift_jis) {
        table = SHIFT_JIS_CHARACTERS;
        count = std::size(SHIFT_JIS_CHARACTERS);
    }
    for (std::size_t k = 0; k < count; ++k) {
        const FullWidth& c = table[k];
        std::size_t j = 0;
        while (j < c.length && byte_at(text, i + j) == c.bytes[j]) {
            ++j;  // a NUL never matches, so nothing is read past it
        }
        if (j == c.length) {
            length = c.length;
            return c.ascii;
        }
    }
    return 0;
}

const char* question_name(Question question) {
    switch (question) {
        case Question::start_year:
            return "start year";
        case Question::start_month:
            return "start month";
        case Question::start_day:
            return "start day";
        case Question::line_count:
            return "line count";
        case Question::step:
            return "step";
    }
    return "answer";
}

// The text quoted, control characters as '?'.
std::string quoted(const char* begin, std::size_t length) {
    std::string out = "\"";
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned c = static_cast<unsigned char>(begin[i]);
        out += c < 0x20 || c == 0x7F ? '?' : begin[i];
    }
    return out + "\"";
}

// What the dialogue makes of an answer.
struct Reading {
    bool number = false;      // the answer begins with a number
    std::size_t end = 0;      // where the number ends in the normalised text
    std::string value;        // the value read
    bool wrapped = false;     // an integer not within 16 bits, kept modulo 65536
    bool too_large = false;   // a real read as infinity
    bool too_small = false;   // a real with a nonzero digit read as 0
    bool no_table = false;    // a line count of 0 or less
};

// The integer reading of parse_integer_answer.
Reading read_integer(const char* text) {
    Reading reading;
    std::size_t i = 0;
    while (is_blank(text[i])) {
        ++i;
    }
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    const std::size_t digits = i;
    std::int64_t magnitude = 0;  // the number as typed, held at 100000 once above 16 bits
    while (is_digit(text[i])) {
        magnitude = magnitude * 10 + (text[i] - '0');
        magnitude = magnitude > 100000 ? 100000 : magnitude;
        ++i;
    }
    const std::int16_t value = parse_integer_answer(text);
    reading.value = std::to_string(value);
    reading.number = i > digits;
    reading.end = reading.number ? i : 0;
    reading.wrapped = (negative ? -magnitude : magnitude) != value;
    reading.no_table = value <= 0;
    return reading;
}

// The real reading of parse_real_answer.
Reading read_real(const char* text) {
    Reading reading;
    const std::size_t end = real_answer_length(text);
    const double value = parse_real_answer(text);
    reading.number = end > 0;
    reading.end = end;
    std::size_t begin = 0;
    while (is_blank(text[begin])) {
        ++begin;
    }
    bool nonzero_digit = false;
    for (std::size_t i = begin; i < end && text[i] != 'e' && text[i] != 'E' && text[i] != 'd' &&
                                text[i] != 'D';
         ++i) {
        nonzero_digit = nonzero_digit || (text[i] >= '1' && text[i] <= '9');
    }
    if (std::isinf(value)) {
        reading.too_large = true;
        reading.value = value < 0.0 ? "-infinity" : "infinity";
    } else if (value == 0.0 && nonzero_digit) {
        reading.too_small = true;
        reading.value = std::signbit(value) ? "-0" : "0";
    } else {
        reading.value = reading.number ? std::string(text + begin, end - begin) : "0";
    }
    return reading;
}

}  // namespace

std::size_t whole_characters(const char* line, std::size_t cut, PromptEncoding encoding) {
    std::size_t i = 0;
    while (line[i] != '\0') {
        const std::size_t next = i + character_length(line, i, encoding);
        if (next > cut) {
            return i;
        }
        i = next;
    }
    return i;
}

NormalisedAnswer normalise_answer(const char* typed, PromptEncoding encoding) {
    NormalisedAnswer answer{};
    std::size_t in = 0;
    std::size_t out = 0;
    while (typed[in] != '\0' && out < ANSWER_BUFFER_SIZE - 1) {
        std::size_t length = 0;
        const char ascii = full_width_at(typed, in, encoding, length);
        if (ascii != 0) {
            answer.origin[out] = in;
            answer.text[out++] = ascii;
            in += length;
            continue;
        }
        const std::size_t character = character_length(typed, in, encoding);
        for (std::size_t k = 0; k < character && out < ANSWER_BUFFER_SIZE - 1; ++k) {
            answer.origin[out] = in;
            answer.text[out++] = typed[in++];
        }
    }
    answer.origin[out] = in;
    answer.text[out] = '\0';
    return answer;
}

std::string describe_answer(Question question, const char* typed,
                            const NormalisedAnswer& answer) {
    const bool integer = question == Question::start_year ||
                         question == Question::start_month || question == Question::line_count;
    const Reading reading = integer ? read_integer(answer.text) : read_real(answer.text);
    const bool count = question == Question::line_count;

    // The characters after the number, as typed, without trailing blanks.
    const std::size_t typed_length = std::strlen(typed);
    std::size_t ignored_begin = answer.origin[reading.end];
    std::size_t ignored_end = typed_length;
    while (ignored_end > ignored_begin && is_blank(typed[ignored_end - 1])) {
        --ignored_end;
    }
    const bool ignored = reading.number && ignored_end > ignored_begin;

    std::string reasons;
    const auto add = [&reasons](const std::string& reason) {
        reasons += reasons.empty() ? reason : "; " + reason;
    };
    if (!reading.number) {
        add("no number");
    }
    if (reading.wrapped && reading.number) {
        add("kept in 16 bits, modulo 65536");
    }
    if (reading.too_large) {
        add("too large");
    }
    if (reading.too_small) {
        add("too small");
    }
    if (ignored) {
        add(quoted(typed + ignored_begin, ignored_end - ignored_begin) + " ignored");
    }
    const bool no_table = count && reading.no_table;
    if (reasons.empty() && !no_table) {
        return "";
    }
    std::string line = std::string("suncoord: ") + question_name(question) + " " +
                       quoted(typed, typed_length);
    if (!reasons.empty()) {
        line += " read as " + reading.value + " (" + reasons + ")";
    }
    if (no_table) {
        line += ": no table";
    }
    return line + "\n";
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
