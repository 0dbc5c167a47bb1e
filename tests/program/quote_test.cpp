// SPDX-License-Identifier: MIT
// A value quoted for a message: real UTF-8 of every length kept as typed, the bytes that
// would act on the terminal or are not UTF-8 escaped, the cut after 60 characters.
#include <gtest/gtest.h>

#include <string>

#include "program/request/quote.hpp"

namespace {

std::string repeated(const std::string& unit, int times) {
    std::string s;
    for (int k = 0; k < times; ++k) {
        s += unit;
    }
    return s;
}

// body between single quotes, then after.
std::string in_quotes(const std::string& body, const char* after = "") {
    std::string s(1, '\'');
    s.append(body);
    s.push_back('\'');
    s.append(after);
    return s;
}

TEST(QuotedValue, RealUtf8KeptOtherBytesEscaped) {
    struct Case {
        const char* what;
        std::string value;
        std::string shown;
    };
    const Case cases[] = {
        // Two bytes: U+0080 to U+07FF, lead bytes 0xc2 to 0xdf.
        {"Latin-1 letter", "caf\xc3\xa9", "'caf\xc3\xa9'"},
        {"diaeresis and sharp s", "na\xc3\xafve Stra\xc3\x9f" "e", "'na\xc3\xafve Stra\xc3\x9f" "e'"},
        {"Greek", "\xce\xbb=550nm", "'\xce\xbb=550nm'"},
        {"Cyrillic", "\xd0\xbc\xd0\xb8\xd1\x80", "'\xd0\xbc\xd0\xb8\xd1\x80'"},
        {"Hebrew letter", "\xd7\x90", "'\xd7\x90'"},
        {"U+00A0, the first after the C1 controls", "1\xc2\xa0" "0", "'1\xc2\xa0" "0'"},
        {"U+07FF, the last of two bytes", "\xdf\xbf", "'\xdf\xbf'"},
        {"U+0080, a C1 control", "\xc2\x80", "'\\xc2\\x80'"},
        {"U+009B, CSI", "\xc2\x9b" "31m", "'\\xc2\\x9b31m'"},
        {"overlong '/'", "\xc0\xaf", "'\\xc0\\xaf'"},
        {"overlong U+007F", "\xc1\xbf", "'\\xc1\\xbf'"},
        {"lead byte at the end", "ab\xc3", "'ab\\xc3'"},
        {"lead byte before ASCII", "\xc3(", "'\\xc3('"},
        {"trail byte alone", "\xa9", "'\\xa9'"},
        // Three and four bytes.
        {"CJK", "1990\xe5\xb9\xb4", "'1990\xe5\xb9\xb4'"},
        {"U+0800, the first of three bytes", "\xe0\xa0\x80", "'\xe0\xa0\x80'"},
        {"emoji", "\xf0\x9f\x98\x80", "'\xf0\x9f\x98\x80'"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
        {"right-to-left mark", "\xe2\x80\x8f", "'\\xe2\\x80\\x8f'"},
        // The cut counts characters, not bytes.
        {"60 two-byte characters, whole", repeated("\xc3\xa9", 60),
         in_quotes(repeated("\xc3\xa9", 60))},
        {"61 two-byte characters, cut", repeated("\xc3\xa9", 61),
         in_quotes(repeated("\xc3\xa9", 60), "... (122 bytes)")},
        {"escapes count each character", repeated("\xc2\x80", 8),
         in_quotes(repeated("\\xc2\\x80", 7), "... (16 bytes)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown, suncoord::program::quoted(c.value));
    }
}

}  // namespace
