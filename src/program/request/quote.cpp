// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/request/quote.hpp"

#include <cstdint>

namespace suncoord::program {

namespace {

// Length of the valid UTF-8 sequence of two or more bytes at text[at], or 0: no overlong
// form, no surrogate, nothing beyond U+10FFFF.
std::size_t utf8_sequence(std::string_view text, std::size_t at, std::uint32_t& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t min = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        min = 0x80;
        code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        min = 0x800;
        code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        min = 0x10000;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() - at < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xc0u) != 0x80u) {
            return 0;
        }
        code = (code << 6) | (byte(k) & 0x3fu);
    }
    if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
        return 0;
    }
    return length;
}

// Code points that are valid UTF-8 but would act on the terminal or reorder the text.
bool changes_display(std::uint32_t code) {
    return (code >= 0x80 && code <= 0x9f) || code == 0x061c || code == 0x200e ||
           code == 0x200f || code == 0x2028 || code == 0x2029 ||
           (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069) ||
           code == 0xfeff;
}

void append_hex(std::string& out, unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0f];
}

}  // namespace

std::string quoted(std::string_view value) {
    // Each unit is one character as shown: a printable byte, one UTF-8 character, or one
    // escape; `shown` counts the characters on screen.
    std::string body;
    std::size_t shown = 0;
    bool cut = false;
    for (std::size_t at = 0; at < value.size();) {
        std::string unit;
        std::size_t width = 1;
        std::size_t used = 1;
        const auto c = static_cast<unsigned char>(value[at]);
        std::uint32_t code = 0;
        if (c == '\\' || c == '\'') {
            unit = std::string("\\") + static_cast<char>(c);
        } else if (c == '\n') {
            unit = "\\n";
        } else if (c == '\r') {
            unit = "\\r";
        } else if (c == '\t') {
            unit = "\\t";
        } else if (c >= 0x20 && c < 0x7f) {
            unit = std::string(1, static_cast<char>(c));
        } else if (c < 0x80) {
            append_hex(unit, c);
        } else if (const std::size_t length = utf8_sequence(value, at, code); length > 0) {
            used = length;
            if (changes_display(code)) {
                for (std::size_t k = 0; k < length; ++k) {
                    append_hex(unit, static_cast<unsigned char>(value[at + k]));
                }
            } else {
                unit = std::string(value.substr(at, length));
            }
        } else {
            append_hex(unit, c);
        }
        if (unit.size() > 1 && static_cast<unsigned char>(unit[0]) < 0x80) {
            width = unit.size();  // an escape: every character of it shows
        }
        if (shown + width > QUOTED_VALUE_MAX) {
            cut = true;
            break;
        }
        body += unit;
        shown += width;
        at += used;
    }
    std::string out = "'" + body + "'";
    if (cut) {
        out += "... (" + std::to_string(value.size()) + " bytes)";
    }
    return out;
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
